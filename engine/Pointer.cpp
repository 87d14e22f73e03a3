#include "engine/Pointer.h"

#include "engine/AnchoredRect.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

Node* frontmostAt(Vec2 point) {
    const std::vector<Placed> nodes = stage().backToFront();
    for (auto placed = nodes.rbegin(); placed != nodes.rend(); ++placed) {
        const auto* area = placed->node->get<HitArea>();
        if (area && area->enabled &&
            (area->reach == HitArea::Reach::Screen || screenRectOf(*placed).contains(point)))
            return placed->node;
    }
    return nullptr;
}

} // namespace

Rect screenRectOf(const Placed& placed) {
    Vec2 size{};
    if (const auto* rect = placed.node->get<AnchoredRect>())
        size = rect->size;
    else if (const auto* renderer = placed.node->get<SpriteRenderer>())
        size = renderer->size();
    return Camera::mainProjection().box(placed.world, size);
}

void Pointer::dispatch(std::span<const PointerEvent> events, float seconds) {
    using Kind = PointerEvent::Kind;
    time_ += std::max(seconds, 0.f);

    // Things come and go beneath a pointer that stands still.
    if (events.empty())
        refreshHover();

    for (const PointerEvent& event : events) {
        position_ = event.kind == Kind::Leave ? std::nullopt : std::optional(event.position);
        // A scene that is on its way out must not act on a second click of the same frame.
        if (stage().isChangingScene())
            continue;
        stage().startComponents();
        refreshHover();

        if (event.kind == Kind::Down) {
            pressed_ = {};
            ignoringPress_ = isSecondClick(event.position);
            if (ignoringPress_)
                continue;
            pressed_ = hovered_;
            const bool landed = pressed_.get() != nullptr;
            notify(pressed_.get(), &Component::onPointerDown);
            // What closes on a press must not let its own release through either.
            ignoringPress_ = tookAway(pressed_, landed, event.position);
        } else if (event.kind == Kind::Up && !std::exchange(ignoringPress_, false)) {
            const Handle<Node> target = hovered_;
            const bool landed = target.get() != nullptr;
            notify(target.get(), &Component::onPointerUp);
            if (std::exchange(pressed_, {}) == target.get())
                notify(target.get(), &Component::onPointerClick);
            tookAway(target, landed, event.position);
        }
    }
}

bool Pointer::isSecondClick(Vec2 point) const {
    const float reach = DOUBLE_CLICK_REACH * static_cast<float>(screen().size().y) / 1080;
    return closing_ && time_ - closing_->time < DOUBLE_CLICK_TIME &&
           glm::distance(point, closing_->point) <= reach;
}

bool Pointer::tookAway(const Handle<Node>& target, bool landed, Vec2 point) {
    // Leaving the scene takes it away as much as closing its panel does.
    if (!landed || (target && target->isActive() && !stage().isChangingScene()))
        return false;
    closing_ = Closing{point, time_};
    return true;
}

void Pointer::refreshHover() {
    Node* node = position_ ? frontmostAt(*position_) : nullptr;
    if (hovered_ == node)
        return;
    notify(std::exchange(hovered_, node).get(), &Component::onPointerExit);
    notify(hovered_.get(), &Component::onPointerEnter);
}

void Pointer::notify(Node* node, void (Component::*notice)()) {
    // A node that one of its components switches off takes no more input, but it still hears that the
    // pointer has left it, so that it can drop its hover.
    const auto hears = [&] { return node->isActive() || notice == &Component::onPointerExit; };
    for (std::size_t i = 0; node && i < node->components().size() && hears(); ++i)
        (*node->components()[i].*notice)();
}

} // namespace engine
