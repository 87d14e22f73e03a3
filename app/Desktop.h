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
    /// Alerts go to `messageWindow`.
    Desktop(const Options& options, std::uint32_t seed,
            platform::DesktopHost::MessageWindow messageWindow = platform::showMessageWindow);

    /// Waits until the engine's next change is due or input comes, and runs and shows a frame; or waits a
    /// while and returns if neither comes. False once the player has quit.
    bool runFrame();

    engine::Engine& engine() { return game_.engine(); }
    platform::Window& window() { return window_; }
    const platform::Mixer& mixer() const { return mixer_; }

private:
    using Time = std::chrono::steady_clock;

    void sleepWhileMinimised();

    platform::DesktopHost host_;
    /// The display, open before the save can show a message window and until after the last. Between a
    /// message window and the game's window the display would otherwise have no client, and a server that
    /// resets then refuses whoever connects in that moment.
    platform::SdlVideo video_;
    platform::PreferenceFile preferences_;
    platform::Fonts fonts_;
    platform::Window window_;
    platform::Mixer mixer_;
    Game game_;
    /// With the display gone, the last save is tried at once, and its failure is told on the error stream,
    /// since no window can show it.
    platform::DisplayLoss displayLoss_;

    std::optional<Time::time_point> lastFrame_;
};

} // namespace app
