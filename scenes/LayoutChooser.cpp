// The second scene: five pages of layout cards.
#include "engine/Engine.h"
#include "scenes/Grid.h"
#include "scenes/Panels.h"
#include "scenes/Scenes.h"
#include "screens/CLayoutButton.h"
#include "screens/CModeMenu.h"
#include "screens/LayoutPacks.h"

#include <fmt/core.h>

namespace scenes {
namespace {

constexpr Vec2 LARGEST_CARD{452, 400};
constexpr float CARD_GAP = 26;
constexpr float PAGER_ROW = view::BANNER_ROOM + theme::BUTTON / 2;

/// How far below the gap between two rows a lock's price tag hangs from the strap across the page. Its
/// padlock reaches 62 above the tag's middle, and the row above shows its name and prize down to 18 above
/// its foot.
constexpr float SEAL_DROP = 36;

/// On a narrower view the arrows stand beside the page number, and leave the width to the cards.
bool hasSideArrows() {
    return canvasSize().x >= 1680;
}

/// From the top of the view to the middle of the title, which upright has a row of its own.
float titleRow() {
    return isUpright() ? 180 : theme::TOP_ROW;
}

/// Keeps a pair of wings just outside a centred text that changes.
class HugText : public engine::Component {
public:
    explicit HugText(const Label& text) : text_(text) {}

private:
    void start() override { update(); }

    void update() override {
        const auto& characters = text_.layout().characters;
        const float reach = 40 - (characters.empty() ? 0 : characters.front().pen.x);
        node().child(0).local.position.x = -reach;
        node().child(1).local.position.x = reach;
    }

    const Label& text_;
};

void difficultyMarks(Node& node, At first, int difficulty, Color color) {
    for (int i = 0; i < 3; ++i)
        picture(node, "mark", i <= difficulty ? "diamond_full" : "diamond_empty",
                {first.x + 21 * static_cast<float>(i), first.y, first.anchor}, Vec2(17), color);
}

void card(Node& page, const PackedLayout& layout, At at, Vec2 size, CModeMenu& chooser) {
    constexpr float foot = 104;
    constexpr float inset = 30;
    Node& node = picture(page, fmt::format("layout_{}", layout.szKey), "card", at, size).node();

    // The preview comes first, as the part that answers the pointer, but lies in front.
    const At previewAt{0, foot / 2 - 4};
    Node& preview = box(node, "preview", previewAt, {size.x - 2.4f * inset, size.y - foot - 42});
    preview.add<Image>(nullptr, Image::Fit::Contain);
    preview.local.position.z = -1;
    picture(node, "pool", "glow", previewAt, size * Vec2(1.05f, 0.9f), engine::withAlpha(theme::JADE, 0.3f));
    picture(node, "rule", "rule", {0, foot, BOTTOM}, {size.x - 40, 1.4f});
    label(node, "name", theme::CARD_NAME, {0, 75, BOTTOM}, {size.x - 2 * inset, 40});

    const Color color = theme::DIFFICULTY.at(static_cast<std::size_t>(layout.iDifficulty));
    const float levelWidth = size.x - 2 * inset - 160;
    difficultyMarks(node, {inset + 8, 36, BOTTOM_LEFT}, layout.iDifficulty, color);
    label(node, "difficulty", theme::CARD_LEVEL, {inset + 70 + levelWidth / 2, 36, BOTTOM_LEFT},
          {levelWidth, 30})
        .color = color;
    picture(node, "coin", "coin", {-inset - 62, 37, BOTTOM_RIGHT}, Vec2(32));
    label(node, "points", theme::SMALL_NUMBER, {-inset - 18, 36, BOTTOM_RIGHT}, {44, 36});

    node.add<CLayoutButton>();
    makeControl(node).add<engine::Button>().onClick.bind(
        {&chooser, &CModeMenu::gotoGame, fmt::format("{},{}", layout.szKey, layout.iDifficulty)});
}

void lockOverlay(Node& page, std::size_t pack, const Grid& grid, CModeMenu& chooser) {
    Node& node = box(page, fmt::format("lock_{}", pack), {}, grid.size());
    node.local.position.z = -2;

    // The padlock hangs on a strap that runs across the whole page, so that it reads as the pack's and not
    // as the lock of the card behind it.
    Node& seal = box(node, "seal", {0, grid.middleGap()});
    seal.local.position.z = -1;
    picture(seal, "shade", "glow", {0, -SEAL_DROP}, {620, 300}, engine::withAlpha(theme::NIGHT, 0.7f));
    picture(seal, "strap", "bar_bright", {}, {grid.size().x, 18});
    chooser.packPriceTexts[pack] = &priceTag(seal, {0, -SEAL_DROP});

    for (std::size_t i = 0; i < LAYOUT_PACKS[pack].aLayouts.size(); ++i)
        picture(node, "veil", "card", grid.place(i), grid.cell(), engine::withAlpha(engine::WHITE, 0.5f));

    makeControl(node).add<engine::Button>().onClick.bind(
        {&chooser, &CModeMenu::onLockPanel, static_cast<int>(pack)});
    chooser.lockMenus[pack] = &node;
}

Node& pages(Node& canvas, CModeMenu& chooser) {
    const float top = titleRow() + 112;
    const float bottom = PAGER_ROW + theme::BUTTON / 2 + 2;
    const Vec2 room = canvasSize() - Vec2(hasSideArrows() ? 300 : 80, top + bottom);
    Node& container = box(canvas, "Pages", {0, (bottom - top) / 2}, room);

    for (std::size_t pack = 0; pack < LAYOUT_PACKS.size(); ++pack) {
        const auto layouts = LAYOUT_PACKS[pack].aLayouts;
        const Grid grid(layouts.size(), room, LARGEST_CARD, CARD_GAP);
        Node& page = box(container, fmt::format("page_{}", pack), {}, grid.size());
        for (std::size_t i = 0; i < layouts.size(); ++i)
            card(page, layouts[i], grid.place(i), grid.cell(), chooser);
        lockOverlay(page, pack, grid, chooser);
    }
    return container;
}

void pager(Node& canvas, CModeMenu& chooser) {
    Node& pill = picture(canvas, "pager", "pill", {0, PAGER_ROW, BOTTOM}, {144, 56}).node();
    chooser._oCurPage = &label(pill, "text_page", theme::PAGE_NUMBER, {}, {110, 50});

    const auto arrow = [&](const char* direction, const char* icon, float side) {
        const At at = hasSideArrows() ? At{-side * 80, -10, {side, 0}} : At{side * 150, PAGER_ROW, BOTTOM};
        const Control button = roundButton(canvas, std::string("but_") + direction, icon, at, Tone::Bright,
                                           hasSideArrows() ? 118 : theme::BUTTON);
        button.onClick.bind({&chooser, &CModeMenu::onArrow, direction});
        return &button.node;
    };
    chooser._oLeftArrow = arrow("left", "icon_prev", -1);
    chooser._oRightArrow = arrow("right", "icon_next", 1);
}

void header(Node& canvas, CModeMenu& chooser) {
    const float titleWidth = isUpright() ? 960 : canvasSize().x - 760;
    chooser._oTitleText = &label(canvas, "text_title", theme::TITLE, {0, -titleRow(), TOP}, {titleWidth, 70});
    const At packAt{0, -titleRow() - 66, TOP};
    chooser._oTypeText = &label(canvas, "text_pack", theme::SUBTITLE, packAt, {480, 44});
    wings(canvas, packAt, 0, 220).add<HugText>(*chooser._oTypeText);

    const Purse coins = purse(canvas);
    coins.shop.onClick.bind({&chooser, &CModeMenu::onOpenShop});
    chooser.currentCoins = &coins.balance;

    // This second balance lags behind after a video, so it is never shown.
    chooser._oCurCoins = &label(canvas, "text_coins_at_entry", theme::NUMBER, {}, {});
    chooser._oCurCoins->node().setActive(false);

    roundButton(canvas, "but_options", "icon_options", topRight(1))
        .onClick.bind({&chooser, &CModeMenu::onButConfigRelease});
    roundButton(canvas, "but_exit", "icon_exit", topRight(0)).onClick.bind({&chooser, &CModeMenu::onExit});
}

} // namespace

void layoutChooser(Node& scene) {
    camera(scene);
    Node& root = scene.addChild("ModeMenu");
    auto& chooser = root.add<CModeMenu>();
    background(root).sprite = engine::assets().sprite("sprites/bg0");

    Node& canvas = makeCanvas(root.addChild("Canvas"), theme::CONTROLS);
    header(canvas, chooser);
    chooser._oLayoutButtonContainer = &pages(canvas, chooser);
    pager(canvas, chooser);

    const MenuOptions config =
        menuOptionsPanel(root, {&chooser, &CModeMenu::onAudioToggle}, {&chooser, &CModeMenu::onMoreGames});
    chooser._oConfigPanel = &config.node;
    chooser._oAudioToggle = &config.sound;
    chooser.confirmPanel = &confirmPanel(root);
    shopPanel(root);
}

} // namespace scenes
