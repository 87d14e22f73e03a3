/*
 * Keeps the scene tree: placement, lookup by path, activity and removal. A node's activity is
 * stored, and `refreshActivity` carries a change down the tree before the components hear of it.
 * Destruction has two stages: `destroy` makes the subtree inactive and its handles null at once,
 * and `sweep` later frees the memory.
 */
#include "engine/Node.h"

#include "engine/Engine.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 turned(Vec3 v, float degrees) {
    if (degrees == 0)
        return v;
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}

} // namespace

Transform Transform::operator*(const Transform& local) const {
    // Scale comes first, then rotation, then the shift: local (3, 0) under a parent at (10, 0)
    // with scale 2 and angle 90 becomes (6, 0), then (0, 6), then (10, 6).
    return {position + turned(scale * local.position, angle), scale * local.scale, angle + local.angle};
}

Node& Node::addChild(std::string childName, bool active) {
    Node& node = *children_.emplace_back(std::make_unique<Node>(std::move(childName)));
    node.parent_ = this;
    node.switchedOn_ = active;
    node.active_ = active && active_;
    return node;
}

Node& Node::at(std::string_view childPath) const {
    const Node* parent = this;
    for (std::string_view rest = childPath;;) {
        const std::size_t slash = rest.find('/');
        // Among children of the same name the first that is not destroyed wins. On the last step
        // `slash` is `npos`, so `substr` yields all that is left.
        const auto found = std::ranges::find_if(parent->children_, [&](const auto& node) {
            return !node->destroyed_ && node->name == rest.substr(0, slash);
        });
        if (found == parent->children_.end())
            throw std::logic_error(path() + " has no child " + std::string(childPath));
        if (slash == std::string_view::npos)
            return **found;
        parent = found->get();
        rest.remove_prefix(slash + 1);
    }
}

std::string Node::path() const {
    // The stage's own roots have no name.
    return parent_ && !parent_->name.empty() ? parent_->path() + '/' + name : name;
}

void Node::setActive(bool active) {
    switchedOn_ = active;

    // The whole subtree changes before any component hears of it, so each finds a consistent tree.
    std::vector<Component*> changed;
    refreshActivity(changed);
    // Work stops before the callbacks below, so what they start is not swept away with it.
    if (!active)
        stage().stopWorkOfInactiveNodes();
    for (Component* component : changed)
        component->followNode();
}

void Node::destroy() {
    // Set first, this keeps the node inactive whatever `setActive` is told later. The handles
    // expire only after the components have heard, so those can still be reached through handles
    // during `followNode`.
    destroyed_ = true;
    setActive(false);
    expireAll();
    stage().queueSweep();
}

Transform Node::world() const {
    return parent_ ? parent_->world() * local : local;
}

void Node::setWorldPosition(Vec3 position) {
    const Transform frame = parent_ ? parent_->world() : Transform{};
    // Undoes the steps of `Transform::operator*` in reverse order, so no component of the parent's
    // world scale may be 0.
    local.position = turned(position - frame.position, -frame.angle) / frame.scale;
}

Component& Node::adopt(std::unique_ptr<Component> component) {
    Component& added = *components_.emplace_back(std::move(component));
    // The component must know its node before `followNode`, which may wake it.
    added.node_ = this;
    added.followNode();
    return added;
}

void Node::moveUnder(Node& newParent) {
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    // Holding the node here keeps it alive while its emptied slot is erased. It needs a parent to
    // start with, and `local` stays the same, so its world placement follows the new parent.
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
}

void Node::refreshActivity(std::vector<Component*>& changed) {
    const bool active = switchedOn_ && !destroyed_ && (!parent_ || parent_->active_);
    // Children depend on this node only through `active_`, so if that is unchanged, nothing
    // beneath can change either.
    if (active == active_)
        return;
    active_ = active;
    for (const auto& component : components_)
        changed.push_back(component.get());
    for (const auto& node : children_)
        node->refreshActivity(changed);
}

void Node::expireAll() {
    expire();
    for (const auto& component : components_)
        component->expire();
    // Unlike `refreshActivity`, this also descends into branches that were inactive already.
    for (const auto& node : children_)
        node->expireAll();
}

void Node::sweep() {
    // A dying component may destroy other nodes, so the list is in order again before any dies.
    std::vector<std::unique_ptr<Node>> dead;
    for (auto& node : children_)
        if (node->destroyed_)
            dead.push_back(std::move(node));
    std::erase(children_, nullptr);
    // Destroyed nodes have left the list and take their own children with them, so only survivors
    // are searched. The dead are freed when `dead` goes out of scope, after this loop.
    for (const auto& node : children_)
        node->sweep();
}

} // namespace engine
