/*
 * Assembles the interface out of nested nodes, with box() placing a rectangle and picture() and
 * label() putting an atlas sprite or text on one. Buttons are a node that takes the pointer and,
 * as its first child, a face that carries the look and grows in answer; that order has to be kept.
 * The returned references point into the node tree, so they hold only as long as those nodes do.
 */
#include "scenes/Kit.h"

#include "board/settings.h"
#include "engine/Engine.h"
#include "screens/CameraAspectResolver.h"
#include "screens/ScaleOnEvent.h"

namespace scenes {
namespace {

// The shares of a round button's square that its disc and its icon take.
constexpr float DISC_SHARE = 78 / theme::BUTTON;
// A button of size theme::BUTTON gets a disc of 78 and an icon of 48; other sizes scale both
// alike.
constexpr float ICON_SHARE = 48 / theme::BUTTON;

/// Lets a panel swell to its size whenever it is shown.
class PopIn : public engine::Component {
    // Runs at each enabling, so a panel that is hidden and shown again swells again. The scale is
    // set back first, since after the last run it stands at 1 and there would be nothing to grow.
    void onEnable() override {
        node().local.scale = {0.95f, 0.95f, 1};
        engine::scaleTo(node(), engine::Vec3(1), {.time = 0.18f, .curve = engine::Ease::OutCubic});
    }
};

Color inkOn(Tone tone) {
    return tone == Tone::Bright ? theme::UMBER : theme::CREAM;
}

const char* barSprite(Tone tone) {
    return tone == Tone::Bright ? "bar_bright" : "bar_dark";
}

Node& disc(Node& control, Tone tone, float size) {
    const char* sprite = tone == Tone::Bright ? "button_bright" : "button_dark";
    return picture(control, "face", sprite, {}, Vec2(size * DISC_SHARE)).node();
}

Control makeButton(Node& node, Node& face) {
    return {node, face, makeControl(node).add<engine::Button>().onClick};
}

} // namespace

Node& makeCanvas(Node& node, theme::Order order) {
    // The camera is built with the same CANVAS_HEIGHT, so a canvas canvasSize().y units high
    // exactly fills its height. One factor serves both axes, which keeps the widgets undistorted.
    const float scale = settings::CANVAS_HEIGHT / canvasSize().y;
    node.local.scale = {scale, scale, 1};
    node.order = order;
    engine::AnchoredRect::place(node, canvasSize());
    return node;
}

Node& makeModal(Node& node, theme::Order order, float dimming) {
    makeCanvas(node, order).add<engine::HitArea>(engine::HitArea::Reach::Screen);
    backdrop(node, dimming);
    return node;
}

void backdrop(Node& parent, float dimming) {
    box(parent, "backdrop").add<engine::Backdrop>(uiSprite("veil")).color.a = dimming;
}

void camera(Node& scene) {
    Node& node = scene.addChild("Camera");
    node.add<engine::Camera>(settings::CANVAS_HEIGHT);
    node.add<CameraAspectResolver>();
}

Image& background(Node& parent) {
    Node& canvas = makeCanvas(parent.addChild("BG_Canvas"), theme::BACKGROUND);
    // The canvas covers only the camera's viewport, so dividing by the viewport's share of the
    // screen stretches the picture over the rest: 1080 units at a share of 0.9 become 1200.
    const Vec2 wholeScreen = canvasSize() / CameraAspectResolver::viewport().size();
    auto& image = box(canvas, "BG", {}, wholeScreen).add<Image>(nullptr, Image::Fit::Screen);
    box(canvas, "shade", {0, -90, TOP}, {canvasSize().x, 180}).add<engine::Shade>().color =
        engine::withAlpha(theme::NIGHT, 0.6f);
    return image;
}

engine::SpriteRef uiSprite(std::string_view name) {
    engine::SpriteRef sprite = engine::assets().sprite("sprites/uiAtlas", name);
    // A wrong name stops the building of the scene here, with the name in the message, instead of
    // leaving a blank widget.
    if (!sprite)
        throw std::runtime_error("sprites/uiAtlas has no picture named " + std::string(name));
    return sprite;
}

Node& box(Node& parent, std::string name, At at, Vec2 size) {
    return engine::AnchoredRect::place(parent.addChild(std::move(name)), size, {at.x, at.y}, at.anchor)
        .node();
}

Image& picture(Node& parent, std::string name, std::string_view sprite, At at, Vec2 size, Color tint) {
    auto& image = box(parent, std::move(name), at, size).add<Image>(uiSprite(sprite));
    image.color = tint;
    // Only a size of zero on both axes means the sprite's own size. The sprite must already be set
    // by then.
    if (size == Vec2(0))
        image.setNativeSize();
    return image;
}

Label& label(Node& parent, std::string name, const theme::TextStyle& style, At at, Vec2 size,
             std::string_view text) {
    auto& result = box(parent, std::move(name), at, size).add<Label>(style.format, text);
    result.color = style.color;
    result.footTint = style.footTint;
    return result;
}

void rule(Node& parent, At at, float width) {
    Node& line = picture(parent, "rule", "rule", at, {width, 2}).node();
    picture(line, "spark", "spark", {}, Vec2(18), theme::BRASS);
}

Node& wings(Node& parent, At at, float gap, float length) {
    Node& pair = box(parent, "wings", at);
    // The left wing has to be made first, because the chooser's HugText moves child 0 to the left
    // and child 1 to the right. With a length of 220 each line is centred 12 + 110 = 122 out and
    // runs from 12 to 232, clear of the spark, which reaches 8.
    for (const float side : {-1.f, 1.f}) {
        Node& wing = box(pair, "wing", {side * gap / 2, 0});
        picture(wing, "line", "rule_half", {side * (12 + length / 2), 0}, {length, 2}).node().local.angle =
            side < 0 ? 180 : 0;
        picture(wing, "spark", "spark", {}, Vec2(16), theme::BRASS);
    }
    return pair;
}

Label& counter(Node& parent, const std::string& name, std::string_view icon, At at, float width) {
    Node& pill = picture(parent, name, "pill", at, {width, theme::PILL_HEIGHT}).node();
    // The prefix decides the tint: "icon_" sprites are coloured brass, while others, such as
    // "coin", keep their own colours.
    picture(pill, "icon", icon, {42, 0, LEFT}, {}, icon.starts_with("icon_") ? theme::BRASS : engine::WHITE);
    return label(pill, "text_" + name, theme::NUMBER, {25, 0}, {width - 90, theme::PILL_HEIGHT});
}

Label& priceTag(Node& parent, At at) {
    // The lock is 88 wide and centred 102 left of the bar's middle, so it juts 18 past the bar's
    // end. The shift of 12 makes up for that: the whole runs from -134 to 140 about the given
    // place. The lock's top, 8 + 54 = 62 above the middle, is what the chooser's SEAL_DROP counts
    // on.
    Node& tag = picture(parent, "price", "bar_bright", {at.x + 12, at.y, at.anchor}, {256, 68}).node();
    Node& pill = picture(tag, "pill", "pill", {36, 0}, {170, 54}).node();
    picture(tag, "lock", "lock", {26, 8, LEFT}, Vec2(130, 160) * 0.68f);
    picture(pill, "coin", "coin", {29, 0, LEFT}, Vec2(38));
    return label(pill, "text_price", theme::NUMBER, {18, 0}, {100, 50});
}

Node& panel(Node& parent, Vec2 size, At at) {
    Node& node = picture(parent, "panel", "panel", at, size).node();
    node.add<PopIn>();
    return node;
}

Node& makeControl(Node& node) {
    node.add<engine::HitArea>();
    node.add<ScaleOnEvent>().scaleUp = true;
    return node;
}

Control roundButton(Node& parent, std::string name, std::string_view icon, At at, Tone tone, float size) {
    Node& node = box(parent, std::move(name), at, Vec2(size));
    node.add<Image>(); // Shows nothing, but lets the button be faded as a whole.
    Node& face = disc(node, tone, size);
    picture(face, "icon", icon, {}, Vec2(size * ICON_SHARE), inkOn(tone));
    return makeButton(node, face);
}

Control barButton(Node& parent, std::string name, std::string_view icon, At at, float width, Tone tone) {
    Node& node = box(parent, std::move(name), at, {width, theme::BUTTON});
    Node& face = picture(node, "face", barSprite(tone), {}, {width, theme::BAR_HEIGHT}).node();
    if (!icon.empty())
        picture(face, "icon", icon, {}, Vec2(56), inkOn(tone));
    return makeButton(node, face);
}

// Looks at direct children only: every label is recoloured, but a picture only if it is named
// "icon". The sprite comes from barSprite(), so a round button's face would turn into a bar.
void setTone(Node& face, Tone tone) {
    face.require<Image>().sprite = uiSprite(barSprite(tone));
    for (const auto& child : face.children()) {
        if (auto* text = child->get<Label>())
            text->color = inkOn(tone);
        else if (child->name == "icon")
            child->require<Image>().color = inkOn(tone);
    }
}

At topRight(int index) {
    // Button 0 is centred half a step inside the margin and button 1 one and a half steps, which
    // leaves 2 units between neighbours.
    return {-theme::MARGIN - (static_cast<float>(index) + 0.5f) * (theme::BUTTON + 2), -theme::TOP_ROW,
            TOP_RIGHT};
}

Control closeButton(Node& panel) {
    return roundButton(panel, "but_close", "icon_close", {-14, -14, TOP_RIGHT});
}

engine::Toggle& soundToggle(Node& parent, At at, float size) {
    Node& node = box(parent, "but_sound", at, Vec2(size));
    // Both states lie in one face, so that whichever is showing grows with it as the node's first
    // child.
    Node& face = box(node, "face", {}, Vec2(size));
    const auto state = [&](const char* icon, Tone tone) -> Node& {
        Node& shown = disc(face, tone, size);
        shown.name = tone == Tone::Bright ? "on" : "off";
        picture(shown, "icon", icon, {}, Vec2(size * ICON_SHARE), inkOn(tone));
        return shown;
    };
    Node& on = state("icon_sound_on", Tone::Bright);
    Node& off = state("icon_sound_off", Tone::Dark);
    return makeControl(node).add<engine::Toggle>(on, off);
}

Purse purse(Node& canvas) {
    constexpr float width = 210;
    Label& balance =
        counter(canvas, "coins", "coin", {theme::MARGIN + 10 + width / 2, -theme::TOP_ROW, TOP_LEFT}, width);
    // counter() hands back only the label, whose parent is the pill. The shop's button is made a
    // child of that pill too, centred 59 beyond its right end, so hiding the pill hides the
    // button.
    Node& pill = *balance.node().parent();
    return {pill.require<Image>(), pill.at("icon").require<Image>(), balance,
            roundButton(pill, "but_shop", "icon_shop", {59, 0, RIGHT}, Tone::Bright)};
}

} // namespace scenes
