/*
 * Runs an engine on headless and scripted services, one frame at a time, as the test asks. Each
 * advertisement requested gets a record, through which the test sees what became of it and answers
 * in the service's place. Time passes only through frame and wait.
 */
#include "tests/support/Bench.h"

#include "engine/ProcessState.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace test {
namespace {

class ScriptedAd final : public engine::BannerView {
public:
    explicit ScriptedAd(ScriptedAds::Record& record) : record_(record) {}
    ~ScriptedAd() override { record_.destroyed = true; }

    void load(const engine::AdRequest& request, engine::AdEvents events) override {
        // This replaces the whole record, so loading also sets shown and destroyed back to false.
        record_ = {request, events};
    }
    void show() override { record_.shown = true; }
    void hide() override { record_.shown = false; }

private:
    // The reference stays good because a deque does not move its elements when one is added at the
    // end, and because Bench destroys its engine before its ads.
    ScriptedAds::Record& record_;
};

} // namespace

FreshProcess::FreshProcess() {
    engine::resetProcessState();
}

std::unique_ptr<engine::BannerView> ScriptedAds::createBanner(std::string_view, engine::BannerView::Size,
                                                              engine::BannerView::Position) {
    return std::make_unique<ScriptedAd>(banners.emplace_back());
}

std::unique_ptr<engine::Ad> ScriptedAds::createInterstitial(std::string_view) {
    return std::make_unique<ScriptedAd>(interstitials.emplace_back());
}

Bench::Bench(glm::ivec2 size, engine::Repertoire repertoire)
    : screen(size), engine({screen, audio, fonts, preferences, host, ads, ads, platform::assetFolder(), 1},
                           std::move(repertoire)) {}

engine::Node& Bench::node(std::string name, bool active) {
    return engine.stage.scene().addChild(std::move(name), active);
}

void Bench::frame(std::initializer_list<engine::PointerEvent> events) {
    engine.runFrame(1.f / 60, events);
}

void Bench::wait(double seconds) {
    // Rounding keeps a product just under a whole number from losing a frame: 0.3 seconds are 18
    // frames.
    for (long frames = std::lround(seconds * 60); frames > 0; --frames)
        frame();
}

std::string readFile(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

} // namespace test
