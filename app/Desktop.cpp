#include "app/Desktop.h"

#include "services/gameStateManager.h"

#include <thread>

namespace app {
namespace {

using namespace std::chrono_literals;

/// The longest wait for input before the loop looks again, when nothing is due.
constexpr auto LONGEST_WAIT = 1s;

} // namespace

Desktop::Desktop(const Options& options, std::uint32_t seed,
                 platform::DesktopHost::MessageWindow messageWindow)
    : host_(std::move(messageWindow)), video_(platform::desktopDrivers()),
      preferences_(options.dataFolder.empty() ? platform::defaultDataFolder() : options.dataFolder, host_,
                   gameStateManager::_szGameName),
      fonts_(platform::assetFolder() / "fonts"),
      window_("Mahjong Brimlow", options.windowSize, platform::assetFolder() / "icon.png", fonts_),
      mixer_(platform::assetFolder()), game_(options, {window_, mixer_, fonts_, preferences_, host_}, seed),
      displayLoss_([this] {
          if (const auto lost = preferences_.saveLast())
              host_.logError(*lost);
      }) {}

bool Desktop::runFrame() {
    // Presenting normally waits for the display. This is for when it does not; it stops a little short so
    // as never to miss a refresh.
    if (lastFrame_)
        std::this_thread::sleep_until(*lastFrame_ + window_.refreshPeriod() - 1ms);

    // Until the engine's next change is due, the window shows what it should. A day stands for never.
    const std::chrono::duration<double> dueIn(std::min(engine().secondsToNextChange(), 86'400.f));
    const Time::time_point due =
        lastFrame_ ? *lastFrame_ + std::chrono::ceil<Time::duration>(dueIn) : Time::now();
    const Time::time_point waitUntil = std::min(due, Time::now() + LONGEST_WAIT);
    const auto events = window_.readInput(
        std::chrono::ceil<std::chrono::milliseconds>(std::max(waitUntil - Time::now(), {})));
    sleepWhileMinimised();

    const Time::time_point now = Time::now();
    if (now < due && lastFrame_ && events.empty() && !window_.needsDrawing())
        return !window_.isClosed();
    engine().runFrame(std::chrono::duration<float>(now - lastFrame_.value_or(now)).count(), events);
    lastFrame_ = now;
    window_.show(engine().draw());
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
