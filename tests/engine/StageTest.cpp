// The life of nodes and components, and of what they set going.
#include "tests/support/Bench.h"

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <new>

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

using Diary = std::vector<std::string>;

/// Writes down what happens to it.
struct Witness : Component {
    explicit Witness(Diary& shared) : diary(shared) {}

    // Writes the node's own name without its path, so nodes of one test need different names to be
    // told apart.
    void note(const char* event) { diary.push_back(node().name + ' ' + event); }
    void awake() override { note("wakes"); }
    void onEnable() override { note("on"); }
    void start() override { note("starts"); }
    void update() override { note("updates"); }
    void onDisable() override { note("off"); }

    // Held by reference, so the diary must outlive its witnesses. The tests declare it before the
    // bench, which therefore goes first.
    Diary& diary;
};

TEST(Stage, WholeSceneWakesAndIsAnnouncedBeforeAnyOfItStarts) {
    Diary diary;
    // Stands outside the scene as the owner of the notice below, so loading the scene does not
    // touch it.
    const Node listener;
    const auto build = [&](Node& scene) {
        Node& parent = scene.addChild("a");
        parent.add<Witness>(diary);
        parent.addChild("b").add<Witness>(diary);
        parent.addChild("hidden", false).add<Witness>(diary);
    };
    test::Bench bench({800, 600}, {{build}, {}});
    stage().sceneLoaded.add({&listener, [&] { diary.emplace_back("loaded"); }});
    // Only asks for the scene; the change itself comes with the next frame.
    stage().loadScene(0);
    bench.frame();
    // Taking the entries out leaves the diary empty for the second half. Each node wakes and is
    // enabled before its children, and the hidden one leaves no entry at all.
    EXPECT_THAT(std::exchange(diary, {}), ElementsAre("a wakes", "a on", "b wakes", "b on", "loaded",
                                                      "a starts", "b starts", "a updates", "b updates"));

    Node& child = stage().scene().at("a/b");
    // Off and on again brings neither a second waking nor a second start.
    child.setActive(false);
    child.setActive(true);
    bench.frame();
    EXPECT_THAT(diary, ElementsAre("b off", "b on", "a updates", "b updates"));
}

TEST(Stage, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    Diary diary;
    test::Bench bench;
    Node& node = bench.node("a");
    // The handle is to a component on a child, so it shows that destroying the parent reaches
    // further down.
    const Handle<Witness> handle = &node.addChild("b").add<Witness>(diary);
    node.destroy();
    // The handle is empty and the path is gone at once, before any further frame has run.
    EXPECT_FALSE(handle);
    EXPECT_THROW(stage().scene().at("a"), std::logic_error);
    bench.frame();
    EXPECT_THAT(diary, ElementsAre("b wakes", "b on", "b off"));
    EXPECT_THAT(stage().scene().children(), IsEmpty());
}

TEST(Stage, SceneChangeSparesOnlyWhatIsKept) {
    test::Bench bench({800, 600}, {{[](Node&) {}}, {}});
    const Handle<Node> kept = &bench.node("kept");
    const Handle<Node> lost = &bench.node("lost");
    stage().keepAcrossScenes(*kept);
    stage().loadScene(0);
    // The old scene lives on until the frame that makes the change.
    EXPECT_TRUE(lost);
    bench.frame();
    EXPECT_FALSE(lost);
    EXPECT_EQ(kept->path(), "kept");
}

TEST(Node, WorldPositionGoesThroughScaledAndTurnedParents) {
    test::Bench bench;
    Node& parent = bench.node();
    parent.local = {{10, 20, 1}, {2, 2, 1}, 90};
    Node& child = parent.addChild("child");
    // Seen from the parent the target is 6 up. Undoing the turn of 90 degrees makes that 6 along
    // x, and undoing the scale of 2 makes it 3.
    child.setWorldPosition({10, 26, -5});
    EXPECT_NEAR(child.local.position.x, 3, 1e-4);
    EXPECT_NEAR(child.world().position.y, 26, 1e-4);
    EXPECT_EQ(child.world().position.z, -5);
}

TEST(Pool, ReusesItsOwnObjectsAndDestroysStrangers) {
    test::Bench bench;
    const Template source{"popup", [](Node&) {}};
    Node& parent = bench.node();
    Node& first = stage().pool.spawn(source, parent);
    // The first object is still in use, so the pool has to make another. That one is not released,
    // which leaves the first as the one to be reused below.
    EXPECT_NE(&stage().pool.spawn(source, parent), &first);
    stage().pool.release(first);
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(&stage().pool.spawn(source, parent), &first);
    EXPECT_TRUE(first.isActive());

    // Made by the stage and not by the pool, which therefore has no place to take it back to.
    const Handle<Node> stranger = &stage().instantiate(source, parent);
    stage().pool.release(*stranger);
    EXPECT_FALSE(stranger);
}

TEST(Tween, CurvesRunFromZeroToOneThroughTheirKnownMiddles) {
    for (const auto& [curve, middle] : {std::pair(Ease::InOutSine, 0.5),
                                        {Ease::InCubic, 0.125},
                                        {Ease::OutCubic, 0.875},
                                        {Ease::InQuart, 0.0625},
                                        {Ease::InQuint, 0.03125},
                                        {Ease::OutQuint, 0.96875},
                                        {Ease::InBack, -0.0877}}) {
        // InBack falls below zero on its way, so the ends are checked apart from the middle: at a
        // half it is 2.70158 * 0.125 - 1.70158 * 0.25, about -0.0877.
        EXPECT_NEAR(ease(curve, 0), 0, 1e-6);
        EXPECT_NEAR(ease(curve, 0.5f), middle, 1e-4);
        EXPECT_NEAR(ease(curve, 1), 1, 1e-6);
    }
}

TEST(Tween, StartsFromTheValueAfterItsDelayAndStandsWhilePaused) {
    test::Bench bench;
    Node& node = bench.node();
    int completions = 0;
    moveLocalYTo(node, 20, {.time = 1, .delay = 0.5f, .onComplete = {&node, [&] { ++completions; }}});
    bench.wait(0.25);
    // Changed during the delay. The tween has to start from this 10, so half a second into its run
    // it stands at 15, midway to 20.
    node.local.position.y = 10;
    bench.wait(0.75);
    EXPECT_NEAR(node.local.position.y, 15, 0.01);

    engine::clock().timeScale = 0;
    // The pause falls in the middle of the run, and these two seconds must not count towards it.
    bench.wait(2);
    EXPECT_NEAR(node.local.position.y, 15, 0.01);
    engine::clock().timeScale = 1;
    bench.wait(0.5);
    // Compared exactly: the last step has to set the target itself and not a value close to it.
    EXPECT_EQ(node.local.position.y, 20);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, NoticesMayStopStartAndDestroy) {
    test::Bench bench;
    Node& first = bench.node();
    Node& second = bench.node();
    Node& third = bench.node();
    // Runs inside the notice of a tween that is just ending, and stops the long tweens in three
    // ways: by destroying the node, by turning it off and on, and by stopTweens. The tween started
    // last must still run to its end.
    const auto havoc = [&] {
        first.destroy();
        second.setActive(false);
        second.setActive(true);
        stopTweens(third);
        scaleTo(third, Vec3(3), {.time = 0.1f});
    };
    ramp(first, 0, 1, {}, {.time = 0.1f, .onComplete = {&first, havoc}});
    // The notices of the long tweens all belong to the third node, the one that the havoc neither
    // destroys nor turns off.
    for (Node* node : {&first, &second, &third})
        scaleTo(*node, Vec3(9),
                {.time = 1, .onComplete = {&third, [] { FAIL() << "a stopped tween ended"; }}});
    bench.wait(2);
    // The havoc comes after a tenth of a second, when the scale is near 1 + 8 * 0.1 = 1.8. Had the
    // tween gone on, it would be 9.
    EXPECT_LT(second.local.scale.x, 2);
    EXPECT_EQ(third.local.scale.x, 3);
}

// The count is kept by reference across the waits, so it must live for as long as the routine can
// be resumed.
Routine countFrames(int& count, Node* toDestroy = nullptr) {
    ++count;
    co_await Wait{0.5f};
    // Destroying the owner does not cut the routine off here: it runs on to its next co_await,
    // counts once more, and is not resumed from there.
    if (toDestroy)
        toDestroy->destroy();
    while (true) {
        ++count;
        co_await NEXT_FRAME;
    }
}

TEST(Routine, RunsAtOnceThenWaitsAndEndsWithItsOwner) {
    test::Bench bench;
    int running = 0;
    int stopped = 0;
    int selfDestroyed = 0;
    Node& doomed = bench.node();
    stage().routines.start(bench.node(), countFrames(running));
    // The routine has already run to its first wait when start() returns, so it has counted once
    // before it is stopped.
    stage().routines.stop(stage().routines.start(bench.node(), countFrames(stopped)));
    stage().routines.start(doomed, countFrames(selfDestroyed, &doomed));

    // Half a second is 30 frames, so after 29 the count is still the one made at the start. Frames
    // 30, 31 and 32 then add one each, which makes 4.
    bench.wait(29. / 60);
    EXPECT_EQ(running, 1);
    bench.wait(3. / 60);
    EXPECT_EQ(running, 4);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(selfDestroyed, 2);
}

Routine waitFor(float seconds) {
    co_await Wait{seconds};
}

Routine countAfter(float seconds, int& count) {
    co_await Wait{seconds};
    ++count;
}

/// Says when it next changes.
struct Ticker : Component {
    // Asks anew in each update, so after any frame the full 0.2 seconds are left.
    void update() override { changeDueIn(0.2f); }
};

TEST(Engine, SaysWhenItsNextChangeIsDueAndWhatForAndNamesIt) {
    struct Case {
        const char* name;
        std::function<void(Node&)> setUp;
        // INFINITY where nothing will change by itself, 0 where the very next frame brings a
        // change.
        float seconds;
        const char* due;
    };
    // Two frames run before the check, so a routine's wait of 1 second has 1 - 2/60, about 0.967,
    // left, and a tween's delay of 0.5 has about 0.467.
    const std::vector<Case> cases{
        {"nothing", [](Node&) {}, INFINITY, "nothing"},
        {"a routine", [](Node& node) { stage().routines.start(node, waitFor(1)); }, 1 - 2.f / 60,
         "a routine of object"},
        {"a delayed tween", [](Node& node) { moveLocalYTo(node, 20, {.time = 1, .delay = 0.5f}); },
         0.5f - 2.f / 60, "a tween of object"},
        {"a running tween", [](Node& node) { moveLocalYTo(node, 20, {.time = 1}); }, 0, "a tween of object"},
        {"a component", [](Node& node) { node.addChild("ticker").add<Ticker>(); }, 0.2f,
         "object/ticker (Ticker)"},
        {"a routine while paused",
         [](Node& node) {
             stage().routines.start(node, waitFor(1));
             // With time standing still the wait gets no shorter, so the routine is not due at any
             // time.
             engine::clock().timeScale = 0;
         },
         INFINITY, "nothing"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        test::Bench bench;
        Node& node = bench.node();
        each.setUp(node);
        bench.frame();
        bench.frame();
        const float seconds = bench.engine.secondsToNextChange();
        // The plain comparison is needed for INFINITY: the difference of two infinities is not a
        // number, and no comparison with that holds.
        EXPECT_TRUE(seconds == each.seconds || std::abs(seconds - each.seconds) < 1e-4) << seconds;
        EXPECT_EQ(bench.engine.whatIsDue(), each.due);

        // After input, updates catch up with what followed them.
        bench.engine.runFrame(0, std::array{PointerEvent{PointerEvent::Kind::Move, {1, 1}}});
        EXPECT_EQ(bench.engine.secondsToNextChange(), 0);
        // In the other cases something of their own may be due as well, so the reason is checked
        // only where nothing else was waiting.
        if (std::isinf(each.seconds)) {
            EXPECT_EQ(bench.engine.whatIsDue(), "the frame after one in which something changed");
        }
    }
}

/// Says when it is next due, and on its second update destroys its object. Each is made where the last one
/// was, as an allocator is free to do once that one is freed.
struct LastWord : Component {
    // Hands out the same storage each time, so no two of these may be alive at once. A component
    // that outgrows the storage throws instead of writing past its end.
    static void* operator new(std::size_t size) {
        if (size > place.size())
            throw std::bad_alloc();
        return place.data();
    }
    // The storage is static, so there is nothing to give back.
    static void operator delete(void* /*memory*/) {}

    void update() override {
        // Asks before it destroys its object, so that on the second update a fresh request is left
        // behind by a component about to be freed.
        changeDueIn(0.2f);
        if (++updates == 2)
            node().destroy();
    }
    int updates = 0;

    alignas(std::max_align_t) static inline std::array<std::byte, 256> place;
};

// One that asked and was then freed is not named, nor is one that was made where it was.
TEST(Engine, NamesNoComponentThatAskedAndWasFreedNorOneMadeInItsPlace) {
    test::Bench bench;
    // Kept for its address alone: the component is gone after the second frame, so nothing may be
    // read through this pointer.
    const Component* asker = &bench.node().add<LastWord>();
    bench.frame();
    bench.frame();
    EXPECT_EQ(bench.engine.secondsToNextChange(), 0.2f);
    EXPECT_EQ(bench.engine.whatIsDue(), "a component that has since been freed");

    // If the newcomer lay elsewhere, the check after it would prove nothing. No frame has run
    // since it was made, so it has not asked for anything itself.
    ASSERT_EQ(&bench.node("newcomer").add<LastWord>(), asker);
    EXPECT_EQ(bench.engine.whatIsDue(), "a component that has since been freed");
}

// A game that is idle runs no frames, and a failed save would wait for input.
TEST(Engine, FailedSaveIsDueAgainInAWhile) {
    test::Bench bench;
    bench.frame();
    EXPECT_EQ(bench.engine.secondsToNextChange(), INFINITY);
    // With its folder gone the preferences cannot be written, and the new value below gives them
    // something to save.
    std::filesystem::remove_all(bench.folder.path());
    engine::preferences().setInt("coins", 1);
    bench.frame();
    bench.frame();
    const float seconds = bench.engine.secondsToNextChange();
    // Without another attempt planned this would be INFINITY again, as it was before the save
    // failed.
    EXPECT_TRUE(std::isfinite(seconds));
    EXPECT_LE(seconds, 1);
}

// With nothing due, the time asleep is no time at all. What was due sees a wait, as far as a hitch lets it,
// and input after a real wait comes in a frame after that one. A frame that is only late, as every frame of a
// display slower than 60 Hz is, stays one frame, input or not.
TEST(Engine, WaitCountsOnlyForWhatWasDueAndInputAfterItStartsAfresh) {
    struct Case {
        const char* name;
        // The time handed to runFrame, as having passed since the frame before.
        float seconds;
        bool due;
        bool input;
        // How many frames the clock moves on in that single call of runFrame.
        std::uint64_t steps;
        float delta;
        int resumed;
    };
    // The routine still has 1 - 2/60, about 0.967, seconds to go. Of the 30 seconds, that much and
    // one LONGEST_FRAME count, enough to resume it, and the rest is dropped. Input then gets a
    // second frame of ordinary length. The late frames are far shorter than what is left, so the
    // routine sleeps on and the input shares their one frame.
    const std::vector<Case> cases{
        {"a wait", 30, false, false, 1, Clock::FRAME, 0},
        {"a wait, then input", 30, false, true, 1, Clock::FRAME, 0},
        {"a wait with something due", 30, true, false, 1, 1 - 2.f / 60 + Clock::LONGEST_FRAME, 1},
        {"a wait with something due, then input", 30, true, true, 2, Clock::FRAME, 1},
        {"a late frame with input", 1.f / 55, true, true, 1, 1.f / 55, 0},
        {"a frame of a 30 Hz display with input", 1.f / 30, true, true, 1, 1.f / 30, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        test::Bench bench;
        int resumed = 0;
        if (each.due)
            stage().routines.start(bench.node(), countAfter(1, resumed));
        bench.frame();
        bench.frame();
        // Read after the two frames of preparation, so that they are not counted among the steps.
        const std::uint64_t frame = engine::clock().frame;
        const PointerEvent move{PointerEvent::Kind::Move, {1, 1}};
        bench.engine.runFrame(each.seconds,
                              each.input ? std::span(&move, 1) : std::span<const PointerEvent>());
        EXPECT_EQ(engine::clock().frame - frame, each.steps);
        // This is the length of the last step, so where input follows a wait it is that of the
        // input's own frame.
        EXPECT_NEAR(engine::clock().delta(), each.delta, 1e-4);
        EXPECT_EQ(resumed, each.resumed);
    }
}

} // namespace
