// What must hold of every screen, in every language and on every shape of display.
#include "board/settings.h"
#include "engine/Label.h"
#include "screens/CLang.h"
#include "screens/ScaleOnEvent.h"
#include "tests/support/Player.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using test::Player;

// The shared part reaches from the larger low corner to the smaller high corner, so it is negative
// on an axis where the two lie apart. Both axes must exceed 0.01: rectangles from 0 to 10 and from
// 10 to 20 share 0 and count as apart, and rounding at a common edge is forgiven.
bool overlap(Rect a, Rect b) {
    const engine::Vec2 shared = glm::min(a.high(), b.high()) - glm::max(a.low(), b.low());
    return shared.x > 0.01f && shared.y > 0.01f;
}

/// The controls that can be pressed are on screen, apart, clear of the banner and a finger wide.
void checkControls(Player& player) {
    // Filled from back to front, so a later entry lies over the earlier ones. The two removals
    // below depend on that order.
    std::vector<std::pair<std::string, Rect>> controls;
    for (const engine::Placed& placed : player.engine().stage.backToFront()) {
        const auto* area = placed.node->get<engine::HitArea>();
        if (!area || placed.node->get<CTile>())
            continue;
        // An area that reaches over the whole screen takes the presses meant for what lies behind
        // it. The controls gathered so far are dropped, and only those in front of it are checked.
        if (area->reach == engine::HitArea::Reach::Screen) {
            controls.clear();
            continue;
        }
        EXPECT_TRUE(placed.node->get<ScaleOnEvent>()) << placed.node->path();
        // A lock covers the cards of its page on purpose, so the cards gathered before it must go
        // or the overlap check would fail.
        if (placed.node->name.starts_with("lock_"))
            std::erase_if(controls, [](const auto& control) { return control.first.starts_with("layout_"); });
        controls.emplace_back(placed.node->name, engine::screenRectOf(placed));
    }

    const Rect screen = engine::screenRect();
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        const auto& [name, rect] = *control;
        EXPECT_TRUE(screen.contains(rect.low()) && screen.contains(rect.high())) << name;
        // A sixteenth of the shorter side: 67.5 where that side is 1080.
        EXPECT_GE(std::min(rect.width, rect.height), std::min(screen.width, screen.height) / 16) << name;
        EXPECT_FALSE(overlap(rect, player.rectOf("Banner"))) << name;
        // Stopping at the control itself compares each pair once and no control with itself.
        for (auto other = controls.begin(); other != control; ++other)
            EXPECT_FALSE(overlap(rect, other->second)) << name << " and " << other->first;
    }
}

/// No text is shrunk beyond reading, and the fonts have every character.
void checkTexts(Player& player) {
    for (const engine::Label* label : player.engine().stage.scene().collect<engine::Label>())
        EXPECT_GE(label->layout().size, 13) << label->text;

    // Each font is opened at its first glyph and closed on return. The size of 12 does not matter,
    // as only the presence of characters is asked.
    std::map<engine::Font, platform::Owned<TTF_Font, TTF_CloseFont>> fonts;
    for (const auto& item : player.engine().draw()) {
        if (const auto* glyph = std::get_if<engine::Glyph>(&item)) {
            auto& font = fonts[glyph->font];
            if (!font)
                font.reset(TTF_OpenFont((platform::assetFolder() / "fonts" / glyph->font.file).c_str(), 12));
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), glyph->code))
                << engine::encodeUtf8({&glyph->code, 1});
        }
    }
}

// The save holds the price of exactly one pack, so that the lock pressed below can be bought, and
// no mark that the tutorial was seen, so that it opens over the first game.
void tour(glm::ivec2 size, std::string_view language) {
    Player player({{"MahjongBrimlow", 1}, {"enabledlayout_0", 1}, {"coins", 1000}},
                  {.size = size, .language = std::string(language)});
    // Checks the screen after each press; the trace adds size, language and the last press to a
    // failure.
    const auto visit = [&](std::initializer_list<std::string_view> presses) {
        for (const std::string_view name : presses) {
            SCOPED_TRACE(testing::Message()
                         << size.x << 'x' << size.y << ' ' << language << " after " << name);
            player.press(name);
            player.wait(0.2);
            checkControls(player);
            checkTexts(player);
        }
    };
    player.wait(1);
    // Each press needs the screen that the one before it left. Three times right leads from the
    // first page to the fourth, where lock_3 is bought; right and left again return to it for the
    // lighthouse card.
    visit({"but_options",       "but_close", "but_shop",  "but_video", "but_skip", "but_close", "but_play",
           "but_right",         "but_right", "but_right", "lock_3",    "but_yes",  "but_right", "but_left",
           "layout_lighthouse", "but_next",  "but_next",  "but_next",  "but_next", "but_next"});
    // Not visited: the tutorial is still sliding out after this press, so a second passes before
    // the checks resume.
    player.press("but_skip");
    player.wait(1);
    visit({"but_options", "but_close", "but_exit", "but_no"});
    player.playToTheEnd();
    // A build without a share page shows no button for it.
    if (!settings::SHARE_LINK.empty())
        visit({"but_share"});
    visit({"but_exit"});
}

TEST(Look, HoldsInEveryLanguage) {
    for (const std::string_view language : CLang::s_aLanguages)
        tour({1024, 768}, language);
}

TEST(Look, HoldsOnEveryShapeOfScreen) {
    // Covers wide, square and upright screens in one language; the test above covers the languages
    // at one size.
    for (const glm::ivec2 size :
         {glm::ivec2(1920, 1080), {1280, 800}, {3440, 1440}, {1000, 1000}, {1080, 1920}, {768, 1024}})
        tour(size, "german");
}

} // namespace
