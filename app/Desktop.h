// The game in a window.
#pragma once

#include "app/Game.h"
#include "platform/DesktopHost.h"
#include "platform/Mixer.h"
#include "platform/PreferenceFile.h"
#include "platform/Window.h"

namespace app {

/// The game on the desktop's devices, and the frame loop that paces it.
class Desktop {
public:
    Desktop(const Options& options, std::uint32_t seed);

    /// Waits until a frame is due, and runs and shows it. False once the player has quit.
    bool runFrame();

    engine::Engine& engine() { return game_.engine(); }
    platform::Window& window() { return window_; }

private:
    using Time = std::chrono::steady_clock;

    void sleepWhileMinimised();

    platform::DesktopHost host_;
    platform::PreferenceFile preferences_;
    platform::Fonts fonts_;
    platform::Window window_;
    platform::Mixer mixer_;
    Game game_;

    std::optional<Time::time_point> lastFrame_;
    bool still_ = false; ///< The last frame looked like the one before.
};

} // namespace app
