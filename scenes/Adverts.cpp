// The look of the house advertisements. All three promote the layout packs.
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "scenes/Grid.h"
#include "scenes/Scenes.h"
#include "screens/CMain.h"
#include "screens/CameraAspectResolver.h"
#include "screens/LayoutPacks.h"
#include "screens/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace scenes {
namespace {

/// The first pack that the player has yet to buy, or the last if all are bought.
std::size_t promotedPack() {
    const auto& owned = CMain::s_aEnabledLayoutPack;
    // The search skips pack 0 and stops short of the last, so a miss yields end() - 1, which is
    // the last pack's own index and not one past it. With the flags true, true, false, false it
    // gives 2; with four that are true it gives 3.
    return static_cast<std::size_t>(std::find(owned.begin() + 1, owned.end() - 1, false) - owned.begin());
}

void packTitle(Node& parent, std::size_t pack, At at) {
    label(parent, "text_pack", theme::TITLE, at, {720, 70}, *LAYOUT_PACKS[pack].szTitle);
    rule(parent, {at.x, at.y - 54, at.anchor}, 520);
}

void price(Node& parent, std::size_t pack, At at) {
    // When no pack is left to buy, promotedPack() falls back on a bought one, which gets no tag.
    if (!CMain::s_aEnabledLayoutPack[pack])
        priceTag(parent, at).text = std::to_string(settings::LAYOUT_PACK_COST[pack]);
}

/// A layout's preview with its name beneath. The result's image fades the whole.
Image& exhibit(Node& parent, const PackedLayout& layout, At at, Vec2 size) {
    Node& node = box(parent, "exhibit", at, size);
    picture(node, "pool", "glow", {0, 24}, size * 1.15f, engine::withAlpha(theme::JADE, 0.28f));
    // In an exhibit of 404 by 292 the preview takes 388 by 236. Raised by 26, it leaves 2 free
    // above and 54 beneath for the name.
    box(node, "preview", {0, 26}, size - Vec2(16, 56))
        .add<Image>(engine::assets().sprite("sprites/levelPreviewAtlas", layout.szKey), Image::Fit::Contain);
    label(node, "name", theme::SHOWCASE_NAME, {0, 18, BOTTOM}, {size.x, 36}, engine::toUpper(*layout.szName));
    return node.add<Image>();
}

void animate(Node& node, engine::Animator::Pose pose) {
    auto& animator = node.add<engine::Animator>();
    animator.ignoresPause = true;
    animator.addState("Showcase", std::move(pose));
    animator.play("Showcase");
}

/// The layouts glide past, and each rests for a moment in the middle.
void carousel(Node& canvas, std::span<const PackedLayout> layouts, float seconds) {
    const auto count = static_cast<float>(layouts.size());
    const Vec2 stride = isUpright() ? Vec2(0, -430) : Vec2(canvasSize().x * 0.34f, 0);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        Image& item = exhibit(canvas, layouts[i], {}, {404, 292});
        // The pose runs after this function has returned, so it copies what it reads. Only the
        // image is held by reference, and that sits on the same node as the animator.
        animate(item.node(), [=, &item](Node& node, float t) {
            // The layouts share the time equally, and the turn stops at the last one. Six layouts
            // in 30 seconds get 5 each: the turn reaches 5 after 25 seconds and stays, so the last
            // layout rests until the end.
            const float turn = std::min(t / seconds * count, count - 1);
            // This is 0 for the first 0.6 of a turn, then eases up to 1 at its end, just as
            // floor(turn) steps up and the glide falls back to 0, so nothing jumps.
            const float glide =
                engine::ease(engine::Ease::InOutSine, std::max(0.f, glm::fract(turn) * 2.5f - 1.5f));
            // 0 is the middle, above 0 is still to come, below 0 has gone by. At turn 1.8 the
            // glide is 0.5, so layout 2 has offset 0.5: half a stride off, scaled to 1.175 and 0.7
            // opaque.
            const float offset = static_cast<float>(i) - std::floor(turn) - glide;
            const float away = std::min(std::abs(offset), 1.f);
            // A layout more than one stride away waits in its neighbour's place. It cannot be seen
            // there from an offset of 5/3 on, where its alpha reaches 0.
            node.local.position = {std::clamp(offset, -1.f, 1.f) * stride - Vec2(0, 10), away};
            node.local.scale = {Vec2(glm::mix(1.55f, 0.8f, away)), 1};
            item.color.a = std::max(0.f, 1 - std::abs(offset) * 0.6f);
        });
    }
}

/// The banner names the packs still to be bought, and follows the player's purchases. Once all are
/// bought it names them all in its middle, with neither lock nor price.
class PackList final : public engine::Component {
public:
    PackList(Label& titles, Node& lock, Node& price) : titles_(titles), lock_(lock), price_(price) {}

private:
    // The comparison in update() is not enough for the start: shown_ begins as false throughout,
    // so if no flag were set it would find no change and the titles would stay empty.
    void awake() override { show(); }
    void update() override {
        if (shown_ != CMain::s_aEnabledLayoutPack)
            show();
    }

    void show() {
        shown_ = CMain::s_aEnabledLayoutPack;
        const bool allBought = std::all_of(shown_.begin() + 1, shown_.end(), std::identity());
        std::string& titles = titles_.text = "";
        for (std::size_t pack = 1; pack < LAYOUT_PACKS.size(); ++pack)
            if (allBought || !shown_[pack])
                titles.append(titles.empty() ? "" : "  ·  ").append(*LAYOUT_PACKS[pack].szTitle);
        lock_.setActive(!allBought);
        price_.setActive(!allBought);
        // While a price is shown at the right end, the titles sit 40 left of the middle to make
        // room for it.
        titles_.node().require<engine::AnchoredRect>().setAnchoredPosition({allBought ? 0 : -40, 0});
    }

    Label& titles_;
    Node& lock_;
    Node& price_;
    std::array<bool, settings::PACK_COUNT> shown_{};
};

} // namespace

void banner(Node& node) {
    constexpr Vec2 size{960, 44};
    const float room = view::bannerBand();
    const float scale = room / view::BANNER_ROOM;
    // Dividing by the viewport's height carries the edge from the canvas to the whole screen: a
    // canvas 1000 high in a viewport of 0.8 puts it at -625.
    const float screenBottom = -settings::CANVAS_HEIGHT / 2 / CameraAspectResolver::viewport().height;

    node.order = theme::BANNER;
    node.local.scale = {scale, scale, 1};
    engine::AnchoredRect::place(node, size, {0, screenBottom + room * 0.46f});
    node.add<Image>(uiSprite("pill"));

    Node& lock = picture(node, "lock", "icon_lock", {36, 0, LEFT}, Vec2(30), theme::BRASS).node();
    Label& titles = label(node, "text_packs", theme::CAPTION, {-40, 0}, {730, 36}, "");
    // As large as the bar itself, so that the RIGHT anchors inside measure from the bar's edge,
    // and PackList can hide coin and number with one switch.
    Node& price = box(node, "price", {}, size);
    picture(price, "coin", "coin", {-116, 0, RIGHT}, Vec2(28));
    label(price, "text_price", theme::SMALL_NUMBER, {-60, 0, RIGHT}, {62, 36},
          std::to_string(settings::LAYOUT_PACK_COST.back()));
    node.add<PackList>(titles, lock, price);
}

engine::Event<>& interstitial(Node& node) {
    const std::size_t pack = promotedPack();
    const auto layouts = LAYOUT_PACKS[pack].aLayouts;
    const Vec2 size = isUpright() ? Vec2(920, 1440) : Vec2(1280, 920);
    Node& body = panel(makeModal(node, theme::ADVERT, 0.92f), size);

    packTitle(body, pack, {0, -84, TOP});
    // The margins keep the title and the price clear of the exhibits: the grid gets 770 by 1100
    // when upright and 1130 by 580 otherwise.
    const Grid grid(layouts.size(), size - Vec2(150, 340), {380, 300}, 30);
    for (std::size_t i = 0; i < layouts.size(); ++i)
        exhibit(body, layouts[i], grid.place(i), grid.cell());
    price(body, pack, {0, 84, BOTTOM});
    return closeButton(body).onClick;
}

VideoParts video(Node& node, float seconds) {
    const std::size_t pack = promotedPack();
    makeModal(node, theme::ADVERT, 1);
    Node& light = box(node, "light");
    picture(light, "glow", "glow", {}, canvasSize() * 1.3f, engine::withAlpha(theme::JADE, 0.3f));
    animate(
        picture(light, "rays", "rays", {0, 20}, Vec2(1200), engine::withAlpha(theme::BRASS, 0.16f)).node(),
        [](Node& rays, float t) { rays.local.angle = -5 * t; });

    packTitle(node, pack, {0, isUpright() ? -190.f : -150.f, TOP});
    Node& stage = box(node, "carousel");
    // The carousel gives its layouts depths from 0 to 1, which this moves to between -2 and -1,
    // clear of 0.
    stage.local.position.z = -2;
    carousel(stage, LAYOUT_PACKS[pack].aLayouts, seconds);
    price(node, pack, {0, 150, BOTTOM});

    Label& countdown =
        counter(node, "countdown", "icon_hourglass", {theme::MARGIN + 80, -theme::TOP_ROW, TOP_LEFT}, 140);
    return {roundButton(node, "but_skip", "icon_skip", topRight(0)).onClick, countdown};
}

} // namespace scenes
