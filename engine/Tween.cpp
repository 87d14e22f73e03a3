/*
 * Changes values over time by calling a step with eased progress once a frame. The free functions
 * supply a way to read and write a value, animate joins the two into a step, and Tweens::advance
 * drives it. A tween ends by having its node emptied, and leaves the list at the end of advance,
 * so steps and notices may stop or start tweens during the walk.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// A tween set off by a tap must not inherit the long wait of the idle frame in which the tap came.
constexpr float LONGEST_FIRST_STEP = 1.f / 60;

template <class T, class Get, class Set>
void animate(Node& node, T to, Get get, Set set, const Timing& timing) {
    // The starting value is read at the first step, not when the tween is added, so changes made
    // during the delay count.
    auto step = [=, from = std::optional<T>()](float progress) mutable {
        if (!from)
            from = get();
        set(glm::mix(*from, to, progress));
    };
    stage().tweens.add(node, step, timing);
}

template <class T>
void animate(Node& node, T& field, T to, const Timing& timing) {
    // Holds a reference to the field, which must therefore live as long as the node. Once the node
    // is gone, the step is no longer called.
    const auto get = [&field] { return field; };
    const auto set = [&field](T value) { field = value; };
    animate(node, to, get, set, timing);
}

} // namespace

float ease(Ease curve, float t) {
    constexpr float overshoot = 1.70158f;
    switch (curve) {
    case Ease::InOutSine: return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
    case Ease::InCubic: return std::pow(t, 3.f);
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InQuart: return std::pow(t, 4.f);
    case Ease::InQuint: return std::pow(t, 5.f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
    // Dips below zero before it rises: at t = 0.5 it gives 0.25 * (0.5 - 0.85), about -0.09.
    case Ease::InBack: return t * t * (t + overshoot * (t - 1));
    }
    return t;
}

void moveTo(Node& node, Vec3 worldPosition, const Timing& timing) {
    const auto get = [&node] { return node.world().position; };
    const auto set = [&node](Vec3 position) { node.setWorldPosition(position); };
    animate(node, worldPosition, get, set, timing);
}

void moveYTo(Node& node, float worldY, const Timing& timing) {
    const auto get = [&node] { return node.world().position.y; };
    const auto set = [&node](float y) {
        // Reads x and z anew at each step, so that movement along them from elsewhere is kept.
        const Vec3 position = node.world().position;
        node.setWorldPosition({position.x, y, position.z});
    };
    animate(node, worldY, get, set, timing);
}

void moveLocalYTo(Node& node, float y, const Timing& timing) {
    animate(node, node.local.position.y, y, timing);
}

void scaleTo(Node& node, Vec3 scale, const Timing& timing) {
    animate(node, node.local.scale, scale, timing);
}

void rotateTo(Node& node, float angle, const Timing& timing) {
    animate(node, node.local.angle, angle, timing);
}

void fadeTo(Node& node, float alpha, const Timing& timing) {
    animate(node, node.require<Graphic>().color.a, alpha, timing);
}

void ramp(Node& node, float from, float to, Notice<float> onStep, const Timing& timing) {
    const auto get = [from] { return from; };
    animate(node, to, get, std::move(onStep), timing);
}

void stopTweens(const Node& node) {
    stage().tweens.stop(node);
}

void Tweens::add(Node& node, Step step, const Timing& timing) {
    // For an inactive node the tween is dropped, and its onComplete is not called.
    if (node.isActive())
        tweens_.push_back({&node, std::move(step), timing});
}

void Tweens::stop(const Node& node) {
    for (Tween& tween : tweens_)
        if (tween.node == &node)
            tween.node = nullptr;
}

void Tweens::stopInactive() {
    for (Tween& tween : tweens_)
        if (tween.node && !tween.node->isActive())
            tween.node = nullptr;
}

bool Tweens::advance() {
    const float delta = clock().delta();
    bool stepped = false;

    // Tweens that a notice starts are appended behind these, and begin with the next frame.
    auto next = tweens_.begin();
    for (std::size_t due = tweens_.size(); due > 0; --due) {
        Tween& tween = *next++;
        if (!tween.node)
            continue;
        // Zero elapsed marks the first step. After an idle frame of 0.5 seconds it counts 1/60,
        // where the full delta would finish a tween of 0.3 seconds at once.
        tween.elapsed += tween.elapsed > 0 ? delta : std::min(delta, LONGEST_FIRST_STEP);
        const auto running = static_cast<float>(tween.elapsed - tween.timing.delay);
        if (running < 0)
            continue;

        // A time of zero counts as done here, which keeps the division below from dividing by
        // zero.
        const bool done = running >= tween.timing.time - Clock::TOLERANCE;
        stepped = true;
        tween.step(done ? 1 : ease(tween.timing.curve, running / tween.timing.time));
        // The step may itself have stopped this tween, in which case no completion is reported.
        if (done && tween.node) {
            // Emptied before the notice, so that the notice finds this tween ended. The entry
            // stays in the list until the loop is over, which keeps onComplete alive while it
            // runs.
            tween.node = nullptr;
            tween.timing.onComplete();
        }
    }
    tweens_.remove_if([](const Tween& tween) { return !tween.node; });
    return stepped;
}

NextStep Tweens::next() const {
    NextStep next;
    for (const Tween& tween : tweens_) {
        if (!tween.node)
            continue;
        // Once the delay is over the difference turns negative and counts as 0, so a running tween
        // is due at once.
        const float seconds = std::max(0.f, static_cast<float>(tween.timing.delay - tween.elapsed));
        if (seconds < next.seconds)
            next = {seconds, tween.node.get()};
    }
    return next;
}

} // namespace engine
