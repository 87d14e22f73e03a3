// The two advertising managers, against a scripted service.
#include "screens/CMain.h"
#include "services/CAdMobManager.h"
#include "services/CAdVideoManager.h"
#include "services/CSoundManager.h"
#include "tests/support/Bench.h"

#include <gmock/gmock.h>

namespace {

// The members are initialised before the constructor's body runs, so the manager is already on its
// node when the first frame comes. That frame makes it ask for one banner and one interstitial,
// which the tests find as record 0 of each list.
struct DisplayAds : testing::Test, test::Bench {
    DisplayAds() { frame(); }

    CAdMobManager& manager = node().add<CAdMobManager>();
};

TEST_F(DisplayAds, FailedLoadIsRequestedAgainNextFrameAndReplacesTheOldOne) {
    for (auto* records : {&ads.banners, &ads.interstitials}) {
        EXPECT_THAT(records->at(0).request.testDevices,
                    testing::AllOf(testing::SizeIs(6), testing::Contains("SIMULATOR")));
        records->at(0).events.failedToLoad();
        EXPECT_EQ(records->size(), 1);
        // A failure makes the next request due without sending it. The sixty frames of this second
        // bring exactly one more request, since the second advertisement has given no answer yet.
        wait(1);
        ASSERT_EQ(records->size(), 2);
        EXPECT_TRUE(records->at(0).destroyed);
        records->at(0).events.loaded(); // Too late to count.
    }
    EXPECT_FALSE(manager.isBannerVisible() || manager.isInterstitialActive());
    manager.showInterstitial();
    EXPECT_FALSE(ads.interstitials[1].shown);

    // A banner shows itself as soon as it has loaded, with no call of showBanner; hiding and
    // showing it afterwards work on the same view.
    ads.banners[1].events.loaded();
    EXPECT_TRUE(manager.isBannerVisible() && ads.banners[1].shown);
    manager.hideBanner();
    EXPECT_FALSE(manager.isBannerVisible() || ads.banners[1].shown);
    manager.showBanner();
    EXPECT_TRUE(manager.isBannerVisible() && ads.banners[1].shown);
}

TEST_F(DisplayAds, HidingWithNothingLoadedDropsTheRequestThatIsDue) {
    manager.hideBanner();
    ads.banners[0].events.loaded(); // A load already made still shows.
    EXPECT_TRUE(manager.isBannerVisible() && ads.banners[0].shown);

    // The failures leave a request due for the next frame, and hiding before that frame cancels
    // it. Both lists therefore stay at one record until initADS, which asks at once, without a
    // frame, and gives up the old advertisements.
    ads.banners[0].events.failedToLoad();
    ads.interstitials[0].events.failedToLoad();
    manager.hideBanner();
    manager.hideInterstitial();
    frame();
    EXPECT_EQ(ads.banners.size(), 1);
    EXPECT_EQ(ads.interstitials.size(), 1);

    manager.initADS();
    EXPECT_EQ(ads.banners.size(), 2);
    EXPECT_EQ(ads.interstitials.size(), 2);
    EXPECT_TRUE(ads.banners[0].destroyed && ads.interstitials[0].destroyed);
}

TEST_F(DisplayAds, ClosedInterstitialIsReplacedOnTheFrameLoop) {
    ads.interstitials[0].events.loaded();
    manager.showInterstitial();
    EXPECT_TRUE(ads.interstitials[0].shown);
    ads.interstitials[0].events.closed();
    // The closed advertisement outlives its own callback and is let go on the next frame, when its
    // successor is requested.
    EXPECT_FALSE(ads.interstitials[0].destroyed);
    frame();
    // The successor has not reported a load, yet an interstitial still counts as active. That lets
    // the next showInterstitial through, unlike in the first test, where no load had counted.
    EXPECT_TRUE(ads.interstitials[0].destroyed && manager.isInterstitialActive());

    // Leaving the next game before the successor has loaded asks for it all the same.
    manager.showInterstitial();
    EXPECT_TRUE(ads.interstitials.at(1).shown);

    manager.hideInterstitial();
    ads.interstitials.at(1).events.closed();
    frame();
    // Looking at the last record rather than at record 1 also catches a successor: had one been
    // requested after the hiding, it would be the last and not destroyed.
    EXPECT_TRUE(ads.interstitials.back().destroyed);
    EXPECT_FALSE(manager.isInterstitialActive());
}

TEST(BannerHeight, FollowsDiagonalAndOrientation) {
    // In the landscape rows the height is pixels * 8 / width: 32 dp at 480 dpi are 96 pixels, and
    // 96 * 8 / 1920 = 0.4; 90 dp at 320 dpi are 180, and 180 * 8 / 2560 = 0.5625. A diagonal of
    // exactly 6.5 inches still gets the lower banner. A density of 0 makes the diagonal infinite
    // and a dp one pixel, hence 90 * 8 / 1920 = 0.375.
    for (const auto& [size, dpi, height] : {std::tuple(glm::ivec2(1080, 1920), 480.f, 0.46875f),
                                            {{1920, 1080}, 480.f, 0.4f},
                                            {{2560, 1600}, 320.f, 0.5625f},
                                            {{960, 400}, 160.f, 32 * 8 / 960.f}, // Exactly 6.5 inches.
                                            {{1920, 1080}, 0.f, 0.375f}}) {
        test::Bench bench(size);
        bench.screen.density = dpi;
        bench.node().add<CAdMobManager>();
        bench.frame();
        EXPECT_FLOAT_EQ(CAdMobManager::s_iBannerHeight, height) << size.x << " at " << dpi;
    }
}

struct Video : testing::Test, test::Bench {
    Video() {
        main.add<CMain>();
        main.add<CSoundManager>();
        main.add<CAdVideoManager>();
        frame();
    }

    void play() {
        host.lines.clear();
        // The reward adds the result of resumed(), so it counts only if clock and volume are
        // already restored when the callback comes.
        CAdVideoManager::s_oAdVideoManager->playVideo({&main, [this] { rewards += resumed(); }});
    }

    /// Running, and as loud as the sound setting says.
    bool resumed() const {
        return engine.clock.timeScale == 1 && audio.listenerVolume == (CMain::s_bAudioActive ? 1.f : 0.f);
    }

    engine::Node& main = node();
    int rewards = 0;
};

TEST_F(Video, PausesTheGameAndRewardsOnlyAFinishedOne) {
    using enum engine::VideoAds::Result;
    for (const auto& [result, line, reward] : {std::tuple(Finished, "The ad was successfully shown.", 1),
                                               {Skipped, "The ad was skipped before reaching the end.", 0},
                                               {Failed, "The ad failed to be shown.", 0}}) {
        SCOPED_TRACE(line);
        rewards = 0;
        play();
        EXPECT_EQ(engine.clock.timeScale, 0);
        EXPECT_EQ(audio.listenerVolume, 0);
        ads.endVideo(result);
        EXPECT_EQ(engine.clock.timeScale, 1);
        EXPECT_EQ(audio.listenerVolume, 1);
        EXPECT_EQ(rewards, reward);
        EXPECT_THAT(host.lines, testing::ElementsAre("PLAY VIDEO", "Video AdColony Not Available", line));
    }
}

TEST_F(Video, WithoutOneTheGameResumesAtOnceAndStaysMutedIfItWas) {
    // The reward of 1 below shows that resumed() held with the volume at 0: the end of a video
    // restores the sound setting, not full volume.
    CMain::switchSound(false);
    play();
    ads.endVideo(engine::VideoAds::Result::Finished);
    EXPECT_EQ(audio.listenerVolume, 0);
    EXPECT_EQ(rewards, 1);

    // With no video ready, the clock runs again before playVideo returns. No reward is added to
    // the one from before, and no line about a result is logged.
    ads.videoReady = false;
    play();
    EXPECT_EQ(engine.clock.timeScale, 1);
    EXPECT_EQ(audio.listenerVolume, 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(host.lines, testing::ElementsAre("PLAY VIDEO", "Video AdColony Not Available"));
}

} // namespace
