// Advertising events from another thread. `./check` also runs this under the thread sanitizer.
#include "services/CAdMobManager.h"
#include "tests/support/Bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

TEST(AdThreads, EventsMayComeAtAnyMomentEvenAfterTheManagerIsGone) {
    test::Bench bench;
    std::mutex mutex;
    std::vector<std::function<void()>> events;
    std::atomic<int> fired = 0;

    const std::jthread service([&](const std::stop_token& stop) {
        std::minstd_rand dice;
        while (!stop.stop_requested()) {
            std::unique_lock lock(mutex);
            const auto event = events.empty() ? [] {} : events[dice() % events.size()];
            lock.unlock();
            event();
            ++fired;
        }
    });
    // Meanwhile the frame loop goes on with the flags. It reads the count relaxed, so that the count orders
    // nothing and the sanitizer sees each access to a flag that is not atomic.
    const auto letEventsThrough = [&](CAdMobManager* manager) {
        for (const int until = fired + 20; fired.load(std::memory_order_relaxed) < until;) {
            if (manager) {
                manager->showBanner();
                manager->showInterstitial();
            }
            std::this_thread::yield();
        }
    };

    for (int life = 0; life < 10; ++life) {
        auto& manager = bench.node().add<CAdMobManager>();
        for (int frame = 0; frame < 30; ++frame) {
            bench.frame();
            manager.showInterstitial();
            manager.showBanner();

            const engine::AdEvents& banner = bench.ads.banners.back().events;
            const engine::AdEvents& full = bench.ads.interstitials.back().events;
            std::unique_lock lock(mutex);
            events = {banner.loaded, banner.failedToLoad, full.loaded, full.failedToLoad, full.closed};
            lock.unlock();
            letEventsThrough(&manager);
        }
        manager.node().destroy();
        bench.frame();
        letEventsThrough(nullptr);
    }

    for (const auto* records : {&bench.ads.banners, &bench.ads.interstitials}) {
        EXPECT_GT(records->size(), 10) << "no event got through";
        EXPECT_TRUE(std::ranges::all_of(*records, &test::ScriptedAds::Record::destroyed));
    }
}

} // namespace
