// The two advertising services, as a port would bind them to a network.
#pragma once

#include "engine/Notice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AdRequest {
    std::vector<std::string> testDevices;
};

/// A service may call these on any thread at any moment: within `load`, or after the advertisement is gone.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> closed = {}; ///< Interstitials only.
};

/// An advertisement. Destroying it takes it off the screen.
class Ad {
public:
    virtual ~Ad() = default;

    virtual void load(const AdRequest& request, AdEvents events) = 0;
    virtual void show() = 0;
};

/// A strip over every screen. Shown before it has loaded, it appears when it has.
class BannerView : public Ad {
public:
    enum class Size { Smart };
    enum class Position { Bottom };

    virtual void hide() = 0;
};

class DisplayAds {
public:
    virtual ~DisplayAds() = default;

    virtual std::unique_ptr<BannerView> createBanner(std::string_view unitId, BannerView::Size size,
                                                     BannerView::Position position) = 0;

    /// An advertisement that covers the screen until the player closes it.
    virtual std::unique_ptr<Ad> createInterstitial(std::string_view unitId) = 0;
};

class VideoAds {
public:
    enum class Result { Finished, Skipped, Failed };

    virtual ~VideoAds() = default;

    virtual bool isSupported() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;

    /// Covers the screen with a video. The result comes on the frame loop.
    virtual void show(std::string_view placement, Notice<Result> onResult) = 0;
};

} // namespace engine
