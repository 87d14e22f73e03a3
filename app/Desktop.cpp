#include "app/Desktop.h"

#include "services/gameStateManager.h"

#include <thread>

namespace app {
namespace {

using namespace std::chrono_literals;

/// While nothing moves, frames only have to keep the clocks right. Input cuts the wait short.
constexpr auto STILL_FRAME = 50ms;

} // namespace

Desktop::Desktop(const Options& options, std::uint32_t seed)
    : preferences_(options.dataFolder.empty() ? platform::defaultDataFolder() : options.dataFolder, host_,
                   gameStateManager::_szGameName),
      fonts_(platform::assetFolder() / "fonts"),
      window_("Mahjong Brimlow", options.windowSize, platform::assetFolder() / "icon.png", fonts_),
      mixer_(platform::assetFolder()), game_(options, {window_, mixer_, fonts_, preferences_, host_}, seed) {}

bool Desktop::runFrame() {
    // Presenting normally waits for the display. This is for when it does not, or when nothing was drawn;
    // it stops a little short so as never to miss a refresh.
    if (lastFrame_)
        std::this_thread::sleep_until(*lastFrame_ + window_.refreshPeriod() - 1ms);

    const auto events = window_.readInput(still_ ? STILL_FRAME : 0ms);
    sleepWhileMinimised();

    const Time::time_point now = Time::now();
    engine().runFrame(std::chrono::duration<float>(now - lastFrame_.value_or(now)).count(), events);
    lastFrame_ = now;
    still_ = !window_.show(engine().draw());
    return !window_.isClosed();
}

void Desktop::sleepWhileMinimised() {
    if (!window_.isMinimised())
        return;
    mixer_.setPaused(true);
    while (window_.isMinimised() && !window_.isClosed())
        window_.readInput(1s);
    mixer_.setPaused(false);
    lastFrame_.reset();
}

} // namespace app
