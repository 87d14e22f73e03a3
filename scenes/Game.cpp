// The third scene: the board with its heads-up display, and the templates of the tile and the score popup.
#include "board/CBonusScore.h"
#include "board/CGame.h"
#include "board/CInterface.h"
#include "engine/Engine.h"
#include "scenes/Panels.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

/// Draws a tile's own face again in gold, which leaves its ink as legible as it was.
class GildedFace : public engine::Graphic {
public:
    explicit GildedFace(const engine::SpriteRenderer& face) : face_(face) {}

    void draw(const engine::Painter& painter) const override {
        painter.stretch(*face_.sprite, painter.box(face_.size()), theme::SELECTED_TOP,
                        theme::SELECTED_BOTTOM);
    }

private:
    // The renderer on the tile's own node, the parent of the one that holds this graphic. Its
    // sprite and size are read at each draw, so the gold follows a face that changes.
    const engine::SpriteRenderer& face_;
};

/// The three counters stand left of the score, or upright in a row beneath it.
void counters(Node& canvas, CInterface& display) {
    constexpr float gap = 14;
    // A landscape canvas narrower than 1680 gets the tighter counters of 146, 190 and 140;
    // otherwise each is 16 wider.
    const float extra = canvasSize().x < 1680 && !isUpright() ? 0 : 16;
    const std::array widths{146 + extra, 190 + extra, 140 + extra};
    // The left edge of the next counter. Upright, the row is centred: widths of 162, 206 and 156
    // with two gaps of 14 run from -276 to 276.
    float x = isUpright() ? -(widths[0] + widths[1] + widths[2]) / 2 - gap : theme::MARGIN + extra / 2;

    // Each call moves x on by the width and the gap, so the order of the calls below is the order
    // on screen from left to right.
    const auto next = [&](const char* name, const char* icon, float width) {
        const At at =
            isUpright() ? At{x + width / 2, -148, TOP} : At{x + width / 2, -theme::TOP_ROW, TOP_LEFT};
        x += width + gap;
        return &counter(canvas, name, icon, at, width);
    };
    display._oTextCouples = next("couples", "icon_pairs", widths[0]);
    display._oTime = next("time", "icon_clock", widths[1]);
    display._oTextBonusTime = next("bonus", "icon_hourglass", widths[2]);
    display._oTextBonusTime->color = theme::MINT;
}

void score(Node& canvas, CInterface& display) {
    const At at{0, -theme::TOP_ROW, TOP};
    if (canvasSize().x >= 1800)
        wings(canvas, at, 352, 130);
    Node& plate = picture(canvas, "score", "plate", at, {300, 84}).node();
    picture(plate, "star", "star", {58, 0, LEFT});
    display._oTextScore = &label(plate, "text_score", theme::BIG_NUMBER, {26, 0}, {180, 70});
}

void buttons(Node& canvas, CInterface& display) {
    const Control hint = roundButton(canvas, "but_hint", "icon_hint", topRight(2), Tone::Bright);
    hint.onClick.bind({&display, &CInterface::onHint});
    display.hintBtn = &hint.node;

    // The tutorial's spotlight opens only round something that has a picture.
    auto& halo = hint.node.require<Image>();
    halo.sprite = uiSprite("glow");
    halo.color = theme::AMBER;

    roundButton(canvas, "but_options", "icon_options", topRight(1))
        .onClick.bind({&display, &CInterface::onConfig});
    roundButton(canvas, "but_exit", "icon_exit", topRight(0)).onClick.bind({&display, &CInterface::onExit});
}

} // namespace

void game(Node& scene) {
    camera(scene);
    Node& root = scene.addChild("Game");
    // The board and the display are added before the nodes that they point to, and their pointers
    // are filled in one by one as those are made. A new pointer member of either has to be set
    // here too.
    auto& board = root.add<CGame>();
    background(root);
    board._oBoardContainer = &root.addChild("BoardContainer");
    board._oBoardContainer->order = theme::BOARD;
    board._oBoardContainer->addChild("Board");

    Node& canvas = makeCanvas(root.addChild("Interface"), theme::CONTROLS);
    canvas.tag = "Interface";
    auto& display = canvas.add<CInterface>();
    counters(canvas, display);
    score(canvas, display);
    buttons(canvas, display);

    display.configPanel = &gameOptionsPanel(root);
    display.confirmPanel = &confirmPanel(root);
    board._oEndPanel = &endPanel(root);
}

void tile(Node& node) {
    const auto part = [](Node& child) {
        // The child's name is also the key of its sprite, so renaming a child changes what it
        // looks up, and at() throws for a name that the dictionary lacks.
        child.add<engine::SpriteRenderer>(CLayoutSettings::s_aSpriteDictionary.at(child.name));
    };
    // No sprite is given here. The gilded face below refers to this very component and
    // dereferences its sprite, so one must be set before the selection is first drawn.
    const auto& face = node.add<engine::SpriteRenderer>();
    node.add<engine::HitArea>();
    node.add<CTile>();
    part(node.addChild("shadow"));
    part(node.addChild("side"));

    // Made inactive. It carries both the gilded face and the sprite of its own name, so switching
    // this one node shows or hides the two together.
    Node& selection = node.addChild("selection", false);
    selection.add<GildedFace>(face);
    part(selection);
}

void scorePopup(Node& node) {
    node.add<CBonusScore>();
    Label& number = label(node, "text", theme::BIG_NUMBER, {}, {200, 70});
    number.outline = theme::UMBER;

    // As a child of the number, the shade fades with it.
    picture(number.node(), "shade", "glow", {}, {230, 124}, engine::withAlpha(theme::UMBER, 0.6f))
        .node()
        .local.position.z = 0.1f;

    // The sparks hang from a node of their own beside the number, so they can be moved or scaled
    // as a group without touching it.
    Node& sparks = box(node, "sparks");
    picture(sparks, "spark", "spark", {70, 30}, Vec2(24), theme::GILT);
    picture(sparks, "spark", "spark", {-70, -16}, Vec2(16), theme::GILT);
    picture(sparks, "spark", "spark", {-46, 38}, Vec2(11), theme::GILT);
}

} // namespace scenes
