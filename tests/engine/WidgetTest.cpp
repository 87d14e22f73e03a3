// The pointer, listeners, text and frames.
#include "engine/AnchoredRect.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/support/Bench.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using enum PointerEvent::Kind;

// Puts small node trees on a test bench, feeds them scripted pointer events and checks who heard
// them. Target counts the calls that reach it, and addTarget places it so that several overlap
// under MIDDLE and differ in order and depth alone. Events take effect when bench.frame runs, and
// a frame without events still looks again at what lies under the pointer. The other tests raise
// an Event directly, lay out text and read the engine's draw list.
constexpr Vec2 MIDDLE{960, 540};
constexpr Vec2 ELSEWHERE{5, 5};

struct Target : Component {
    void onPointerEnter() override { hovered = true; }
    void onPointerExit() override { hovered = false; }
    void onPointerDown() override { ++presses; }
    void onPointerUp() override { ++releases; }
    void onPointerClick() override { ++clicks; }

    bool hovered = false;
    int presses = 0;
    int releases = 0;
    int clicks = 0;
};

// Gives every target the same 100 by 100 rectangle, so a point less than 50 from the middle on
// both axes hits them all.
Target& addTarget(test::Bench& bench, int order = 0, float depth = 0) {
    Node& node = bench.node();
    node.order = order;
    node.local.position.z = depth;
    AnchoredRect::place(node, {100, 100});
    node.add<HitArea>();
    return node.add<Target>();
}

TEST(Pointer, GoesToTheFrontmostByOrderThenDepth) {
    test::Bench bench;
    const Target& front = addTarget(bench, 1, 1);
    const Target& deeper = addTarget(bench, 1, 2);
    // Were depth compared before order, -9 would put this one in front; between equal orders the
    // smaller depth wins.
    const Target& lowerOrder = addTarget(bench, 0, -9);
    bench.frame({{Down, MIDDLE}, {Up, MIDDLE}, {Down, MIDDLE}, {Up, MIDDLE}});
    EXPECT_EQ(front.clicks, 2);
    EXPECT_EQ(deeper.releases, 0);
    EXPECT_EQ(lowerOrder.releases, 0);
}

TEST(Pointer, FindsAndDrawsAnUnnamedObjectLikeAnyOther) {
    test::Bench bench;
    Node& unnamed = bench.node("").addChild("");
    AnchoredRect::place(unnamed, {100, 100});
    unnamed.add<Image>(
        std::make_shared<Sprite>(Sprite{"square", nullptr, {0, 0, 60, 60}, {0, 0, 60, 60}, {}, 1}));
    unnamed.add<HitArea>();
    const Target& target = unnamed.add<Target>();
    bench.frame({{Down, MIDDLE}, {Up, MIDDLE}});
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(bench.engine.draw().size(), 1);
}

TEST(Pointer, ClickThatClosesAPanelStopsThere) {
    test::Bench bench;
    const Target& beneath = addTarget(bench);
    Node& panel = addTarget(bench, 1).node();
    panel.add<Button>().onClick.bind({&panel, &Node::setActive, false});
    bench.frame({{Down, MIDDLE}, {Up, MIDDLE}});
    // Nothing has moved, yet this frame must notice that the panel is gone and hand the hover to
    // the target beneath.
    bench.frame();
    EXPECT_FALSE(panel.get<Target>()->hovered);
    EXPECT_TRUE(beneath.hovered);
    EXPECT_EQ(beneath.releases, 0);
}

TEST(Pointer, SecondClickOfADoubleClickThatClosedAPanelReachesNothingBeneath) {
    struct Case {
        double pause;
        Vec2 second;
        int heardBeneath;
    };
    // The limits lie between 0.45 s and 0.55 s, and between 28 (20 along each axis) and 40 units.
    // All the second points are still inside the target beneath, so when it hears nothing, it was
    // not simply missed.
    for (const auto& [pause, second, heard] : {Case{0, MIDDLE, 0},
                                               {0.45, MIDDLE + Vec2(20, 20), 0},
                                               {0.55, MIDDLE, 1},
                                               {0, MIDDLE + Vec2(40, 0), 1}}) {
        SCOPED_TRACE(testing::Message() << "after " << pause << " s at " << second.x << ", " << second.y);
        test::Bench bench;
        const Target& beneath = addTarget(bench);
        Node& panel = addTarget(bench, 1).node();
        panel.add<Button>().onClick.bind({&panel, &Node::setActive, false});
        bench.frame({{Down, MIDDLE}, {Up, MIDDLE}});
        bench.wait(pause);
        bench.frame({{Down, second}, {Up, second}});
        EXPECT_EQ(beneath.presses, heard);
        EXPECT_EQ(beneath.releases, heard);
        EXPECT_EQ(beneath.clicks, heard);
    }
}

TEST(Pointer, NodeThatAClickSwitchesOffHearsOnlyThatThePointerLeft) {
    test::Bench bench;
    Node& panel = addTarget(bench).node();
    panel.add<Button>().onClick.bind({&panel, &Node::setActive, false});
    // Added behind the Button: the release still reaches it, but by its turn for the click the
    // Button has switched the node off.
    const Target& after = panel.add<Target>();
    bench.frame({{Down, MIDDLE}, {Up, MIDDLE}});
    EXPECT_EQ(after.releases, 1);
    EXPECT_EQ(after.clicks, 0);
    bench.frame();
    EXPECT_FALSE(after.hovered);
}

TEST(Pointer, ClickNeedsPressAndReleaseOnOneNodeAndALiftedFingerLeavesNoHover) {
    test::Bench bench;
    const Target& target = addTarget(bench);
    // The first press starts on the target and ends off it, the second the other way round: one
    // release, no click.
    bench.frame({{Down, MIDDLE}, {Up, ELSEWHERE}, {Down, ELSEWHERE}, {Up, MIDDLE}, {Leave}});
    // A frame without events must not bring the hover back from the last known position.
    bench.frame();
    EXPECT_EQ(target.releases, 1);
    EXPECT_EQ(target.clicks, 0);
    EXPECT_FALSE(target.hovered);
}

TEST(Event, ListenersMayComeAndGoWhileItIsRaised) {
    struct Listener : Tracked {
        void swap() {
            calls += 's';
            event.remove(this, &Listener::swap);
            event.remove(this, &Listener::removed);
            event.add({this, &Listener::added});
        }
        void removed() { calls += 'r'; }
        void added() { calls += 'a'; }
        void bound() { calls += 'b'; }

        Event<> event;
        std::string calls;
    } listener;

    listener.event.bind({&listener, &Listener::bound});
    listener.event.add({&listener, &Listener::swap});
    listener.event.add({&listener, &Listener::removed});
    {
        Node gone;
        listener.event.add({&gone, [] { FAIL() << "a listener outlived its owner"; }});
    }
    listener.event.raise();
    listener.event.raise();
    listener.event.removeAdded();
    listener.event.raise();
    // The first raise gives "bs": swap takes out removed before its turn, and added waits for the
    // next raise. The second gives "ba"; removeAdded then leaves the bound listener alone, hence
    // the last "b".
    EXPECT_EQ(listener.calls, "bsbab");
}

TEST(Text, ChangesCaseBeyondAsciiAndSurvivesBadBytes) {
    EXPECT_EQ(toUpper("cœur coração ruïnes HäNGENDE"), "CŒUR CORAÇÃO RUÏNES HÄNGENDE");
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a pair that the end cuts off; each becomes one
    // replacement character.
    EXPECT_EQ(decodeUtf8("a\xff\xc3"), U"a\uFFFD\uFFFD");
}

TEST(Text, WrapsAtBlanksAndShrinksOnlyWhenItMust) {
    const test::Bench bench;
    const auto set = [](bool wraps, Vec2 box) {
        const TextLayout layout = TextLayout::fit("SEVEN SMALL WORDS", {.size = 40, .wraps = wraps}, box);
        // Characters of one line share a baseline, so the distinct heights count the lines.
        std::set<float> baselines;
        for (const auto& character : layout.characters) {
            EXPECT_TRUE(Rect::around({}, box + 0.1f).contains(character.pen));
            baselines.insert(character.pen.y);
        }
        return std::pair(baselines.size(), layout.size);
    };
    using testing::Lt;
    using testing::Pair;
    EXPECT_THAT(set(true, {900, 200}), Pair(1, 40));
    EXPECT_THAT(set(true, {200, 200}), Pair(3, 40));
    EXPECT_THAT(set(false, {200, 200}), Pair(1, Lt(22)));
    // Three lines of 40 are too tall for 70, and the smaller letters then fit on two lines.
    EXPECT_THAT(set(true, {200, 70}), Pair(2, Lt(40)));
}

TEST(Image, FrameKeepsItsCornersAndTakesItsParentsFade) {
    test::Bench bench;
    const Sprite frame{"frame", nullptr, {0, 0, 60, 60}, {10, 10, 40, 40}, {24, 24, 24, 24}, 2};
    Node& parent = bench.node();
    parent.add<Image>().color.a = 0.5f;
    AnchoredRect::place(parent.addChild("frame"), {400, 200})
        .node()
        .add<Image>(std::make_shared<Sprite>(frame));

    const DrawList list = bench.engine.draw();
    ASSERT_EQ(list.size(), 9);
    // The frame spans 760 to 1160 by 440 to 640. The sprite's offset of 10 at scale 2 puts the
    // picture 5 further out, at 755, 435, and its border of 24 makes corners of 12. The last
    // corner starts at 1165 - 12 = 1153 and 645 - 12 = 633.
    EXPECT_EQ(std::get<Quad>(list.front()).target, (Rect{755, 435, 12, 12}));
    EXPECT_EQ(std::get<Quad>(list.back()).target, (Rect{1153, 633, 12, 12}));
    EXPECT_EQ(std::get<Quad>(list.back()).top.a, 0.5f);
}

} // namespace
