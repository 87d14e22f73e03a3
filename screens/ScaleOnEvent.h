// How a control answers the pointer.
#pragma once

#include "engine/Node.h"

/// Grows or shrinks the first child while the pointer is over the control. The control itself keeps its
/// size, so that it cannot slip out from under the pointer.
class ScaleOnEvent : public engine::Component {
public:
    /// Set by the scene.
    bool scaleUp = false;

private:
    static constexpr float increaseAmount = 1.1f;
    static constexpr float decreaseAmount = 0.9f;

    void start() override {
        rt = &node().child(0).local;
        startScale = rt->scale;
        upScale = startScale * increaseAmount;
        downScale = startScale * decreaseAmount;
    }

    void onPointerEnter() override { rt->scale = scaleUp ? upScale : downScale; }
    void onPointerExit() override { rt->scale = startScale; }

    engine::Transform* rt = nullptr;
    engine::Vec3 startScale{};
    engine::Vec3 upScale{};
    engine::Vec3 downScale{};
};
