// Values that change over time. A tween runs on scaled time, takes its starting value when its delay is
// over, and ends without a notice when its node is deactivated.
#pragma once

#include "engine/Node.h"
#include "engine/Notice.h"

#include <functional>
#include <list>

namespace engine {

enum class Ease { InOutSine, InCubic, OutCubic, InQuart, InQuint, OutQuint, InBack };

/// How far along a curve is at the time `t`, from 0 to 1.
float ease(Ease curve, float t);

struct Timing {
    float time = 0;
    float delay = 0;
    Ease curve = Ease::InOutSine;
    Notice<> onComplete = {};
};

void moveTo(Node& node, Vec3 worldPosition, const Timing& timing);
void moveYTo(Node& node, float worldY, const Timing& timing);
void moveLocalYTo(Node& node, float y, const Timing& timing);
void scaleTo(Node& node, Vec3 scale, const Timing& timing);
void rotateTo(Node& node, float angle, const Timing& timing);

/// Fades the node's graphic, and with it those of its children.
void fadeTo(Node& node, float alpha, const Timing& timing);

/// Hands `onStep` a value that goes from `from` to `to`.
void ramp(Node& node, float from, float to, Notice<float> onStep, const Timing& timing);

/// Ends every tween of the node where it stands.
void stopTweens(const Node& node);

/// The tweens under way, advanced in the order in which they were started.
class Tweens {
public:
    /// Applies the eased progress, from 0 to 1.
    using Step = std::function<void(float)>;

    void add(Node& node, Step step, const Timing& timing);
    void stop(const Node& node);
    void stopInactive();

    /// True if any tween took a step.
    bool advance();

    /// The tween that takes the next step, in 0 seconds while one is running.
    NextStep next() const;

private:
    struct Tween {
        Handle<Node> node; ///< Null once the tween has ended.
        Step step;
        Timing timing;
        double elapsed = 0;
    };

    std::list<Tween> tweens_;
};

} // namespace engine
