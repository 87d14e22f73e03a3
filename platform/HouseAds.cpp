/*
 * Plays the part of an ad service with prefabs, so a load is answered inside the call itself. A
 * banner or interstitial takes the switch as it stands when it is created; switched off, it
 * reports no load and does not appear, while a video is shown regardless. The node handles double
 * as state: an ad counts as on screen while its handle holds, and no code here resets one by hand.
 */
#include "platform/HouseAds.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"

#include <cmath>

namespace platform {
namespace {

using engine::Node;

/// Advertisements belong to no scene, so they stay through a scene change.
Node& putOnScreen(std::string_view path) {
    engine::Stage& stage = engine::stage();
    return stage.instantiate(stage.findTemplate(path), stage.kept());
}

void takeOffScreen(const engine::Handle<Node>& node) {
    if (node)
        node->destroy();
}

class Banner final : public engine::BannerView {
public:
    explicit Banner(bool answers) : answers_(answers) {}
    ~Banner() override { takeOffScreen(node_); }

    void load(const engine::AdRequest& /*request*/, engine::AdEvents events) override {
        loaded_ = answers_;
        // Comes before `refresh`, so a `show` or `hide` made from inside the event already counts.
        if (loaded_)
            events.loaded();
        refresh();
    }

    void show() override {
        wanted_ = true;
        refresh();
    }

    void hide() override {
        wanted_ = false;
        // `loaded_` stays set, so a later `show` needs no new load.
        takeOffScreen(node_);
    }

private:
    void refresh() {
        // `show` and `load` may come in either order, and the banner goes up at the second of
        // them. The last test keeps a repeated call from putting up another.
        if (loaded_ && wanted_ && !node_)
            node_ = &putOnScreen("prefab/Banner");
    }

    bool answers_;
    bool loaded_ = false;
    bool wanted_ = false;
    engine::Handle<Node> node_;
};

class Interstitial final : public engine::Ad, public engine::Tracked {
public:
    explicit Interstitial(bool answers) : answers_(answers) {}
    ~Interstitial() override { takeOffScreen(node_); }

    void load(const engine::AdRequest& /*request*/, engine::AdEvents events) override {
        if (!answers_)
            return;
        // Kept before the event, so that a `show` made from inside it finds the ad loaded. It is
        // not emptied on closing, so one load serves later shows too.
        onClosed_ = std::move(events.closed);
        events.loaded();
    }

    void show() override {
        if (!onClosed_ || node_)
            return;
        node_ = &putOnScreen("prefab/Interstitial");
        node_->at("panel/but_close").require<engine::Button>().onClick.add({this, &Interstitial::close});
    }

private:
    void close() {
        takeOffScreen(node_);
        onClosed_();
    }

    bool answers_;
    std::function<void()> onClosed_; ///< Empty until loaded.
    engine::Handle<Node> node_;
};

/// Counts a video down on unscaled time, since the game is paused while it runs.
class VideoPlayer final : public engine::Component {
public:
    using Result = engine::VideoAds::Result;

    explicit VideoPlayer(engine::Notice<Result> onResult) : onResult_(std::move(onResult)) {}

private:
    void awake() override {
        node()
            .at("but_skip")
            .require<engine::Button>()
            .onClick.add({this, &VideoPlayer::end, Result::Skipped});
    }

    void update() override {
        secondsLeft_ -= engine::clock().unscaledDelta;
        node().at("countdown/text_countdown").require<engine::Label>().text =
            std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
        // The number shown changes when the fraction runs out: at 4.3 seconds it is 5, and 4.3 - 5
        // + 1 leaves 0.3 seconds until it is 4.
        engine::changeDueIn(secondsLeft_ - std::ceil(secondsLeft_) + 1);
        if (secondsLeft_ <= 0)
            end(Result::Finished);
    }

    // Both the skip button and the end of the countdown come through here.
    void end(Result result) {
        node().destroy();
        onResult_(result);
    }

    engine::Notice<Result> onResult_;
    float secondsLeft_ = HouseAds::VIDEO_SECONDS;
};

} // namespace

std::unique_ptr<engine::BannerView> HouseAds::createBanner(std::string_view /*unitId*/,
                                                           engine::BannerView::Size /*size*/,
                                                           engine::BannerView::Position /*position*/) {
    return std::make_unique<Banner>(switchedOn_);
}

std::unique_ptr<engine::Ad> HouseAds::createInterstitial(std::string_view /*unitId*/) {
    return std::make_unique<Interstitial>(switchedOn_);
}

void HouseAds::show(std::string_view /*placement*/, engine::Notice<Result> onResult) {
    putOnScreen("prefab/Video").add<VideoPlayer>(std::move(onResult));
}

} // namespace platform
