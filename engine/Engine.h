// The frame, and the way to every service from wherever a component runs.
#pragma once

#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Clock {
    /// Seconds within which a wait counts as over, so that rounding does not cost it a frame.
    static constexpr float TOLERANCE = 1e-4f;

    /// The most that one frame counts for: a hitch slows the game down and does not make it jump.
    static constexpr float LONGEST_FRAME = 0.1f;

    /// A frame of the usual display. What input starts after a wait longer than `LONGEST_FRAME` begins with a
    /// frame of this, however long the wait was; and a frame after a wait in which nothing was due counts for
    /// no more.
    static constexpr float FRAME = 1.f / 60;

    /// 0 pauses all that runs on scaled time.
    float timeScale = 1;
    float unscaledDelta = 0;
    /// The real seconds that the loop gave this frame, however few of them the clock counts: all of them in
    /// the frame that is drawn, and 0 in one that only catches up before its input.
    float realDelta = 0;
    std::uint64_t frame = 0;

    /// The scaled seconds of this frame.
    float delta() const { return unscaledDelta * timeScale; }

    /// Scaled seconds in real time: infinite while the game is paused.
    float unscaled(float seconds) const { return timeScale > 0 ? seconds / timeScale : INFINITY; }
};

/// Runs a game on a platform. There is one at a time, which the functions below reach.
class Engine {
public:
    /// The stage is empty until `Stage::loadScene` and the first frame.
    Engine(Platform host, Repertoire repertoire);
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& current() { return *current_; }

    /// Pointer notices; updates, routines and tweens; destruction and scene change; saving. `seconds` is
    /// the real time since the last frame. Of a wait longer than `Clock::LONGEST_FRAME`, only what was due
    /// meanwhile sees the time pass, in a frame of its own before the input: time spent asleep with nothing
    /// due is not the game's.
    void runFrame(float seconds, std::span<const PointerEvent> events);

    /// Seconds of real time from the last frame until the next one changes anything by itself: the earliest
    /// routine or tween, what a component has said, or the next try of a save that failed. Infinite if only
    /// input can change the picture.
    float secondsToNextChange() const;

    /// For a component that changes what is shown by itself, as a clock or an animation does: called as it
    /// updates, it says in how many seconds of real time its next change is due, 0 for the next frame.
    void changeDueIn(float seconds) {
        if (seconds < dueIn_) {
            dueIn_ = seconds;
            asker_ = stage.updating() ? std::optional(Handle(stage.updating())) : std::nullopt;
        }
    }

    /// Names what `secondsToNextChange` waits for, such as "Game (CGame)" for a component that said when
    /// with `changeDueIn`, or "a tween of Menu/Canvas/logo"; "nothing" if nothing is due.
    std::string whatIsDue() const;

    /// The picture as it stands.
    DrawList draw();

    Platform platform;
    Assets assets;
    Clock clock;
    Random random;
    Stage stage;

private:
    /// One frame of `seconds` of real time, of which the clock counts at most what was due and a hitch.
    void step(float seconds, std::span<const PointerEvent> events);

    static inline Engine* current_ = nullptr;
    Pointer pointer_;
    float dueIn_ = INFINITY;
    /// The component that asked for `dueIn_`, which empties when it goes, or none if it was asked outside any
    /// update.
    std::optional<Handle<const Component>> asker_;
    float nextChange_ = 0; ///< Apart from routines, tweens and scenes, which may be started between frames.
};

// clang-format off
inline Assets& assets() { return Engine::current().assets; }
inline Clock& clock() { return Engine::current().clock; }
inline Random& random() { return Engine::current().random; }
inline Stage& stage() { return Engine::current().stage; }
inline void changeDueIn(float seconds) { Engine::current().changeDueIn(seconds); }

inline Audio& audio() { return Engine::current().platform.audio; }
inline DisplayAds& displayAds() { return Engine::current().platform.displayAds; }
inline FontMetrics& fonts() { return Engine::current().platform.fonts; }
inline Host& host() { return Engine::current().platform.host; }
inline Preferences& preferences() { return Engine::current().platform.preferences; }
inline Screen& screen() { return Engine::current().platform.screen; }
inline VideoAds& videoAds() { return Engine::current().platform.videoAds; }
// clang-format on

} // namespace engine
