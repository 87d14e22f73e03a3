#include "engine/Pointer.h"

#include "engine/AnchoredRect.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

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

void Pointer::dispatch(std::span<const PointerEvent> events) {
    using Kind = PointerEvent::Kind;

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
            pressed_ = hovered_;
            notify(hovered_.get(), &Component::onPointerDown);
        } else if (event.kind == Kind::Up) {
            notify(hovered_.get(), &Component::onPointerUp);
            if (std::exchange(pressed_, {}) == hovered_.get())
                notify(hovered_.get(), &Component::onPointerClick);
        }
    }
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
