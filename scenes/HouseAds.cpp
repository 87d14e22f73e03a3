/*
 * Serves banners, interstitials and videos by building each as a node under the stage's kept node.
 * A load reports back before it returns when the advertisements are switched on, and otherwise
 * sends no event at all. Showing builds the node; hiding, closing, skipping or running out
 * destroys it. Banner and Interstitial reach their node through a handle, which also tells them
 * whether one is already up.
 */
#include "scenes/HouseAds.h"

#include "engine/Engine.h"
#include "scenes/Scenes.h"

#include <cmath>

namespace scenes {
namespace {

using engine::Node;

/// Builds an advertisement as the stage builds a template: all of it wakes once it is whole. Advertisements
/// belong to no scene, so they stay through a scene change.
template <class Build>
Node& putOnScreen(std::string name, Build build) {
    Node& node = engine::stage().kept().addChild(std::move(name), false);
    build(node);
    node.setActive(true);
    return node;
}

void takeOffScreen(const engine::Handle<Node>& node) {
    if (node)
        node->destroy();
}

class Banner final : public engine::BannerView {
public:
    explicit Banner(bool answers) : answers_(answers) {}
    ~Banner() override { takeOffScreen(node_); }

    // load() and show() may come in either order: whichever is second finds both flags set and
    // builds the banner. If the loaded listener itself calls show(), the refresh() after it finds
    // node_ filled and does nothing.
    void load(const engine::AdRequest& /*request*/, engine::AdEvents events) override {
        loaded_ = answers_;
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
        takeOffScreen(node_);
    }

private:
    void refresh() {
        // hide() does not reset node_, so showing again relies on the handle reading as empty once
        // its node is destroyed.
        if (loaded_ && wanted_ && !node_)
            node_ = &putOnScreen("Banner", banner);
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
        // Stored before loaded() is called, because a listener may call show() at once, and show()
        // turns back while this is empty. It stays set after a close, so one load serves repeated
        // shows.
        onClosed_ = std::move(events.closed);
        events.loaded();
    }

    void show() override {
        if (!onClosed_ || node_)
            return;
        node_ = &putOnScreen("Interstitial", [this](Node& node) {
            interstitial(node).add({this, &Interstitial::close});
        });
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

    VideoPlayer(VideoParts parts, engine::Notice<Result> onResult)
        : parts_(parts), onResult_(std::move(onResult)) {}

private:
    void awake() override { parts_.onSkip.add({this, &VideoPlayer::end, Result::Skipped}); }

    void update() override {
        secondsLeft_ -= engine::clock().unscaledDelta;
        parts_.countdown.text = std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
        // Gives the time until the number drops: with 7.3 seconds left the text is 8 and the
        // change is due in 7.3 - 8 + 1 = 0.3; at exactly 7 it is a full second away.
        engine::changeDueIn(secondsLeft_ - std::ceil(secondsLeft_) + 1);
        if (secondsLeft_ <= 0)
            end(Result::Finished);
    }

    void end(Result result) {
        node().destroy();
        onResult_(result);
    }

    VideoParts parts_;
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
    // The lambda may capture by reference because putOnScreen() runs it before returning.
    putOnScreen("Video",
                [&](Node& node) { node.add<VideoPlayer>(video(node, VIDEO_SECONDS), std::move(onResult)); });
}

} // namespace scenes
