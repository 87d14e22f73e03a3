/*
 * Builds the modal panels as trees of nodes and hooks them to the screen components that run them.
 * Each builder takes a root from `modal`, adds the component to it and makes the body with
 * `panel`. It then stores pointers to the parts in the component's fields, and binds the clicks to
 * its methods or to the caller's notices. `CEndPanel` also looks parts up by name, so renaming a
 * node can break a screen that still compiles.
 */
#include "scenes/Panels.h"

#include "screens/CConfigPanel.h"
#include "screens/CConfirmPanel.h"
#include "screens/CEndPanel.h"
#include "screens/CMenuConfigPanel.h"
#include "screens/CShopPanel.h"

#include <fmt/core.h>

namespace scenes {
namespace {

constexpr Vec2 OPTIONS_SIZE{720, 420};
constexpr float OPTION_BUTTON = 150;
constexpr float OPTION_ROW = -58;

/// Fills a label from a field of `CLang` when it wakes. The first scene is built before the language is
/// known.
class Translated : public engine::Component {
public:
    // Keeps a reference to the view, not a copy, so that `awake` reads the text of the language
    // set by then. The argument must outlive the component: a string literal would make a
    // temporary and leave the reference dangling.
    explicit Translated(const std::string_view& field) : field_(field) {}

private:
    void awake() override { node().require<Label>().text = field_; }

    const std::string_view& field_;
};

Node& modal(Node& parent, std::string name, theme::Order order = theme::PANEL) {
    return makeModal(parent.addChild(std::move(name), false), order);
}

// The label comes back without a text, which the screen's component or a `Translated` fills in.
Label& heading(Node& body, const theme::TextStyle& style) {
    rule(body, {0, -140, TOP}, 440);
    return label(body, "text_title", style, {0, -88, TOP}, {480, 70});
}

/// The button that offers coins for a video, with an empty label for the amount.
Control videoButton(Node& parent, At at) {
    const Control button = barButton(parent, "but_video", "", at, 300, Tone::Bright);
    button.face.name = "Image";
    picture(button.face, "icon", "icon_video", {-84, 0}, Vec2(58), theme::UMBER);
    // `endPanel` reaches the amount from the face as `Image/amount`, so this name is part of that
    // path.
    Node& chip = picture(button.face, "Image", "pill", {52, 0}, {168, 60}).node();
    label(chip, "amount", theme::BUTTON_TEXT, {-22, 0}, {84, 56});
    picture(chip, "coin", "coin", {-32, 0, RIGHT}, Vec2(42));
    return button;
}

// The one string names both the node and its picture. `CEndPanel::init` finds the two crests under
// `title` by these names and shows one of them.
void crest(Node& title, const char* emblem, Color halo) {
    Node& node = box(title, emblem, {0, 10, TOP});
    picture(node, "shade", "glow", {0, -16}, {520, 260}, engine::withAlpha(theme::NIGHT, 0.8f));
    picture(node, "halo", "rays", {}, Vec2(440), halo);
    picture(node, "picture", emblem, {}, Vec2(260, 150) * 1.25f);
}

} // namespace

CConfirmPanel& confirmPanel(Node& parent) {
    Node& root = modal(parent, "ConfirmPanel");
    auto& confirm = root.add<CConfirmPanel>();
    Node& body = panel(root, {840, 500});
    confirm._oGeneralPanel = &body;
    confirm._oTitle = &heading(body, theme::HEADING);
    confirm._oExpl = &label(body, "text_question", theme::PROSE, {0, 16}, {660, 130});

    const Control no = barButton(body, "but_no", "icon_close", {-140, 112, BOTTOM}, 230, Tone::Dark);
    const Control yes = barButton(body, "but_yes", "icon_yes", {140, 112, BOTTOM}, 230, Tone::Bright);
    no.onClick.bind({&confirm, &CConfirmPanel::onNegate});
    yes.onClick.bind({&confirm, &CConfirmPanel::onConfirm});
    confirm._oNegateBut = &no.node;
    confirm._oConfirmBut = &yes.node;
    return confirm;
}

void shopPanel(Node& parent) {
    Node& root = modal(parent, "ShopPanel");
    auto& shop = root.add<CShopPanel>();
    Node& body = panel(root, {680, 620});
    shop._oShopPanel = &body;

    picture(body, "icon", "icon_shop", {0, -76, TOP}, Vec2(60), theme::BRASS);
    wings(body, {0, -78, TOP}, 110, 150);
    picture(body, "halo", "rays", {0, 86}, Vec2(330), engine::withAlpha(theme::AMBER, 0.5f));
    shop._oCoin = &picture(body, "coin", "coin_big", {0, 86}).node();
    shop._oCurCoins = &label(body, "text_balance", theme::BIG_NUMBER, {0, -44}, {480, 70});
    rule(body, {0, -108}, 440);

    videoButton(box(body, "storeRow", {0, 116, BOTTOM}), {}).onClick.bind({&shop, &CShopPanel::onButVideo});
    closeButton(body).onClick.bind({&shop, &CShopPanel::onExit});
}

MenuOptions menuOptionsPanel(Node& parent, const engine::Notice<bool>& onSound,
                             const engine::Notice<>& onMoreGames) {
    Node& root = modal(parent, "ConfigPanel");
    auto& options = root.add<CMenuConfigPanel>();
    Node& body = panel(root, OPTIONS_SIZE);
    options._oGeneralPanel = &body;
    options._oButFacebook = &box(body, "but_social");
    heading(body, theme::TITLE).node().add<Translated>(CLang::TEXT_OPTIONS);
    closeButton(body).onClick.bind({&options, &CMenuConfigPanel::onExit});

    // With a link the two buttons stand at -95 and 95; each is 150 wide, which leaves 40 between
    // them. Without one the sound toggle is alone and takes the middle.
    const bool linked = !settings::MORE_GAMES_LINK.empty();
    engine::Toggle& sound = soundToggle(body, {linked ? -95.f : 0, OPTION_ROW}, OPTION_BUTTON);
    sound.onValueChanged.bind(onSound);
    if (linked)
        roundButton(body, "but_more_games", "icon_more_games", {95, OPTION_ROW}, Tone::Dark, OPTION_BUTTON)
            .onClick.bind(onMoreGames);
    return {root, sound};
}

Node& gameOptionsPanel(Node& parent) {
    Node& root = modal(parent, "ConfigPanel");
    auto& options = root.add<CConfigPanel>();

    // The panel slides from -2 to 3. The rail's units put these below the view and in its middle.
    const float railUnit = canvasSize().y / 5;
    // A slider at y on the rail stands y - 3 units from the middle. On a canvas 1080 high a unit
    // is 216, so 3 gives 0 and -2 gives -1080. The panel's top is 210 above its middle, at -870,
    // still well below the view's edge at -540.
    Node& rail = box(root, "rail", {0, -3 * railUnit});
    rail.local.scale = {railUnit, railUnit, 1};
    Node& slider = box(rail, "slider", {0, 3});
    // Undoes the rail's scale, so that the panel inside is measured in canvas units again.
    slider.local.scale = 1.f / rail.local.scale;
    // The component moves the slider, whose y counts in rail units, and not the body inside it.
    options._oGeneralPanel = &slider;

    Node& body = panel(slider, OPTIONS_SIZE);
    options._oTitle = &heading(body, theme::TITLE);
    closeButton(body).onClick.bind({&options, &CConfigPanel::onExit});
    options._oAudioToggle = &soundToggle(body, {-180, OPTION_ROW}, OPTION_BUTTON);
    options._oAudioToggle->onValueChanged.bind({&options, &CConfigPanel::onAudioToggle});

    const auto shortcut = [&](const char* name, const char* icon, float x, void (CConfigPanel::*action)()) {
        engine::Event<>& click =
            roundButton(body, name, icon, {x, OPTION_ROW}, Tone::Dark, OPTION_BUTTON).onClick;
        // Both handlers belong to the one click: the board starts again, and the panel is hidden
        // at once, without the slide of `exitScene`. They hold the component's address and nothing
        // of this lambda, so they can run after the builder has returned.
        click.bind({&options, action});
        click.bind({&options, &CConfigPanel::onExit});
    };
    shortcut("but_restart", "icon_restart", 0, &CConfigPanel::onRestart);
    shortcut("but_shuffle", "icon_shuffle", 180, &CConfigPanel::onShuffle);
    return root;
}

Node& endPanel(Node& parent) {
    constexpr Vec2 size{880, 700};
    Node& root = modal(parent, "EndPanel", theme::END_PANEL);
    auto& end = root.add<CEndPanel>();
    // Lowered by 58 to leave room for the crest. On a canvas 1080 high the panel's top is at 350 -
    // 58 = 292, and the halo, 440 high and centred 10 above that, ends at 522, short of the edge
    // at 540.
    Node& body = panel(root, size, {0, -58});
    end._oGeneralPanel = &body;

    // As large as the body, so that offsets from `TOP` count from the panel's own top edge.
    Node& title = box(body, "title", {}, size);
    crest(title, "emblem_win", engine::withAlpha(theme::AMBER, 0.55f));
    crest(title, "emblem_loss", engine::withAlpha(theme::JADE, 0.3f));
    label(title, "text_congrats", theme::TITLE, {0, -134, TOP}, {720, 70});
    rule(body, {0, -188, TOP}, 520);
    end._oScoreText = &label(body, "text_final_score", theme::RESULT, {0, -246, TOP}, {700, 60});

    Node& summary = picture(body, "summary", "well", {0, -46}, {720, 176}).node();
    label(summary, "text_coins", theme::CAPTION, {-170, 50}, {320, 40});
    end._oCoin = &picture(summary, "coin", "coin_big", {-226, -22}, Vec2(80)).node();
    end._oCoinText = &label(summary, "text_earned", theme::BIG_NUMBER, {-118, -22}, {110, 70});
    const Control video = videoButton(summary, {172, 0});
    // Written once, when the panel is built, from the same constant that `CEndPanel::_showReward`
    // adds.
    video.face.at("Image/amount").require<Label>().text = fmt::format("+ {}", settings::VIDEO_COINS_EARNED);
    video.onClick.bind({&end, &CEndPanel::onButVideo});

    const auto way = [&](const char* name, const char* icon, float x, Tone tone,
                         void (CEndPanel::*action)()) {
        barButton(body, name, icon, {x, 118, BOTTOM}, 200, tone).onClick.bind({&end, action});
    };
    way("but_exit", "icon_exit", -230, Tone::Dark, &CEndPanel::onExit);
    way("but_restart", "icon_restart", 0, Tone::Dark, &CEndPanel::onRestart);
    way("but_shuffle", "icon_shuffle", 230, Tone::Bright, &CEndPanel::onShuffle);
    if (!settings::SHARE_LINK.empty())
        roundButton(body, "but_share", "icon_share", {-14, -14, TOP_RIGHT})
            .onClick.bind({&end, &CEndPanel::onShareBut});
    return root;
}

} // namespace scenes
