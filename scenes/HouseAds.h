// Advertising without a network.
#pragma once

#include "engine/Advertising.h"

namespace scenes {

/// The game's own advertisements. They load at once, never fail, and send nothing anywhere. Each is made
/// from one of the templates `banner`, `interstitial` and `video`, which hand back the parts that the
/// advertisement works.
class HouseAds final : public engine::DisplayAds, public engine::VideoAds {
public:
    static constexpr float VIDEO_SECONDS = 8;

    /// Switched off, no load ever answers and video is not supported.
    explicit HouseAds(bool switchedOn) : switchedOn_(switchedOn) {}

    std::unique_ptr<engine::BannerView> createBanner(std::string_view unitId, engine::BannerView::Size size,
                                                     engine::BannerView::Position position) override;
    std::unique_ptr<engine::Ad> createInterstitial(std::string_view unitId) override;

    bool isSupported() const override { return switchedOn_; }
    void initialize(std::string_view /*gameId*/, bool /*testMode*/) override { initialized_ = switchedOn_; }
    bool isReady(std::string_view /*placement*/) const override { return initialized_; }
    void show(std::string_view placement, engine::Notice<Result> onResult) override;

private:
    bool switchedOn_;
    bool initialized_ = false;
};

} // namespace scenes
