// The frame, and the way to every service from wherever a component runs.
#pragma once

#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/Stage.h"

namespace engine {

struct Clock {
    /// Seconds within which a wait counts as over, so that rounding does not cost it a frame.
    static constexpr float TOLERANCE = 1e-4f;

    /// The most that one frame counts for: a hitch slows the game down and does not make it jump.
    static constexpr float LONGEST_FRAME = 0.1f;

    /// 0 pauses all that runs on scaled time.
    float timeScale = 1;
    float unscaledDelta = 0;
    std::uint64_t frame = 0;

    /// The scaled seconds of this frame.
    float delta() const { return unscaledDelta * timeScale; }
};

/// Runs a game on a platform. There is one at a time, which the functions below reach.
class Engine {
public:
    /// The stage is empty until `Stage::loadScene` and the first frame.
    Engine(Platform host, Repertoire repertoire);
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& current() { return *current_; }

    /// Pointer notices; updates, routines and tweens; destruction and scene change; saving.
    void runFrame(float seconds, std::span<const PointerEvent> events);

    /// The picture as it stands.
    DrawList draw();

    Platform platform;
    Assets assets;
    Clock clock;
    Random random;
    Stage stage;

private:
    static inline Engine* current_ = nullptr;
    Pointer pointer_;
};

// clang-format off
inline Assets& assets() { return Engine::current().assets; }
inline Clock& clock() { return Engine::current().clock; }
inline Random& random() { return Engine::current().random; }
inline Stage& stage() { return Engine::current().stage; }

inline Audio& audio() { return Engine::current().platform.audio; }
inline DisplayAds& displayAds() { return Engine::current().platform.displayAds; }
inline FontMetrics& fonts() { return Engine::current().platform.fonts; }
inline Host& host() { return Engine::current().platform.host; }
inline Preferences& preferences() { return Engine::current().platform.preferences; }
inline Screen& screen() { return Engine::current().platform.screen; }
inline VideoAds& videoAds() { return Engine::current().platform.videoAds; }
// clang-format on

} // namespace engine
