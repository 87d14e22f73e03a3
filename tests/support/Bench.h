// An engine with an empty stage, for tests of single components.
#pragma once

#include "engine/Advertising.h"
#include "engine/Engine.h"
#include "platform/Fonts.h"
#include "platform/PreferenceFile.h"
#include "services/gameStateManager.h"
#include "tools/driver/Headless.h"

#include <deque>

namespace test {

/// Puts the game's static state back to how a new process finds it.
struct FreshProcess {
    FreshProcess();
};

/// Advertising services that answer only when the test makes them.
struct ScriptedAds final : engine::DisplayAds, engine::VideoAds {
    /// What has become of one advertisement.
    struct Record {
        engine::AdRequest request;
        engine::AdEvents events;
        bool shown = false;
        bool destroyed = false;
    };

    std::unique_ptr<engine::BannerView> createBanner(std::string_view, engine::BannerView::Size,
                                                     engine::BannerView::Position) override;
    std::unique_ptr<engine::Ad> createInterstitial(std::string_view) override;

    bool isSupported() const override { return true; }
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view placement) const override {
        return videoReady && placement == "rewardedVideo";
    }
    void show(std::string_view, engine::Notice<Result> onResult) override { endVideo = onResult; }

    std::deque<Record> banners;
    std::deque<Record> interstitials;
    bool videoReady = true;
    engine::Notice<Result> endVideo;
};

struct Bench : FreshProcess {
    explicit Bench(glm::ivec2 size = {1920, 1080}, engine::Repertoire repertoire = {});

    /// A new top-level object.
    engine::Node& node(std::string name = "object", bool active = true);

    void frame(std::initializer_list<engine::PointerEvent> events = {});
    void wait(double seconds);

    driver::FixedScreen screen;
    driver::RecordingAudio audio;
    driver::RecordingHost host;
    ScriptedAds ads;
    driver::TemporaryFolder folder;
    platform::PreferenceFile preferences{folder.path(), host, gameStateManager::_szGameName};
    platform::Fonts fonts{platform::assetFolder() / "fonts"};
    engine::Engine engine;
};

std::string readFile(const std::filesystem::path& file);

} // namespace test
