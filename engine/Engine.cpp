#include "engine/Engine.h"

#include "engine/Graphic.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

/// Such as "Game (CGame)" or "Video (scenes::VideoPlayer)".
std::string describe(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string type = demangled ? demangled.get() : mangled;
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (std::size_t at; (at = type.find(anonymous)) != std::string::npos;)
        type.erase(at, anonymous.size());
    return component.node().path() + " (" + type + ")";
}

float inheritedOpacity(const Node& node) {
    float opacity = 1;
    for (const Node* above = node.parent(); above; above = above->parent())
        if (const auto* graphic = above->get<Graphic>())
            opacity *= graphic->color.a;
    return opacity;
}

} // namespace

Engine::Engine(Platform host, Repertoire repertoire)
    : platform(std::move(host)), assets(platform.assetFolder, platform.screen), random(platform.randomSeed),
      stage(std::move(repertoire)) {
    current_ = this;
}

Engine::~Engine() {
    stage.clear();
    current_ = nullptr;
}

void Engine::runFrame(float seconds, std::span<const PointerEvent> events) {
    seconds = std::max(seconds, 0.f);
    // A tap after a still spell must not hand the spell to what it starts, such as a countdown or a panel
    // sliding in: what was due meanwhile catches up first, and the input comes a frame later. A frame that is
    // only late, as each one is on a display slower than 60 Hz, is no spell: it stays one frame, and what
    // its input starts sees at most a hitch of it, too little to end a slide or a video.
    const float real = seconds;
    if (!events.empty() && seconds > Clock::LONGEST_FRAME && std::isfinite(secondsToNextChange())) {
        clock.realDelta = 0;
        step(seconds - Clock::FRAME, {});
        seconds = Clock::FRAME;
    }
    clock.realDelta = real;
    step(seconds, events);
}

void Engine::step(float seconds, std::span<const PointerEvent> events) {
    ++clock.frame;
    const float dueIn = secondsToNextChange();
    clock.unscaledDelta =
        std::min(seconds, std::isfinite(dueIn) ? dueIn + Clock::LONGEST_FRAME : Clock::FRAME);
    dueIn_ = INFINITY;

    // A scene asked for between frames, as the first one is, gets this whole frame.
    bool changed = !events.empty() || stage.isChangingScene();
    if (stage.isChangingScene())
        stage.endFrame();
    pointer_.dispatch(events, seconds);
    changed |= stage.update();
    changed |= stage.isChangingScene();
    stage.endFrame();
    platform.preferences.commit();

    // Updates run before routines and tweens, so after a frame in which anything happened one more follows,
    // in which they catch up with it.
    nextChange_ = changed ? 0 : dueIn_;
}

float Engine::secondsToNextChange() const {
    return stage.isChangingScene() ? 0
                                   : std::min({nextChange_, clock.unscaled(stage.secondsToNextStep()),
                                               platform.preferences.secondsToRetry()});
}

std::string Engine::whatIsDue() const {
    const float seconds = secondsToNextChange();
    if (!std::isfinite(seconds))
        return "nothing";
    if (stage.isChangingScene())
        return "a change of scene";

    // Whatever is due as soon as the soonest, of which there may be several.
    std::vector<std::string> due;
    if (clock.unscaled(stage.secondsToNextStep()) <= seconds)
        due.push_back(stage.nameOfNextStep());
    if (dueIn_ <= seconds) {
        if (!asker_)
            due.emplace_back("a call of changeDueIn outside any update");
        else if (const Component* asker = asker_->get())
            due.push_back(describe(*asker));
        else
            due.emplace_back("a component that has since been freed");
    }
    if (platform.preferences.secondsToRetry() <= seconds)
        due.emplace_back("the next try of the save");
    // Else the last frame changed something, as starting a component does, and the next catches up.
    if (due.empty())
        due.emplace_back("the frame after one in which something changed");

    std::string names;
    for (const std::string& name : due)
        names += (names.empty() ? "" : " and ") + name;
    return names;
}

DrawList Engine::draw() {
    DrawList list;
    const Projection projection = Camera::mainProjection();
    for (const Placed& placed : stage.backToFront()) {
        const float opacity = inheritedOpacity(*placed.node);
        for (const auto& component : placed.node->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->color.a * opacity > 0)
                graphic->draw({list, projection, placed.world, opacity});
        }
    }
    return list;
}

} // namespace engine
