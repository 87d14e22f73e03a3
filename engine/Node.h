// The objects of the scene tree.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where something stands. The world has y upward, and a smaller z is nearer the viewer.
struct Transform {
    Vec3 position{0};
    Vec3 scale{1};
    float angle = 0; ///< Degrees, anticlockwise.

    /// The placement of something that stands at `local` within this one.
    Transform operator*(const Transform& local) const;
};

/// An object of the scene: a name, a placement relative to its parent, components and children. It owns
/// the last two.
class Node final : public Tracked {
public:
    explicit Node(std::string nodeName = {}) : name(std::move(nodeName)) {}

    std::string name;
    std::string tag;
    Transform local;

    /// Nodes of a higher order are drawn in front, whatever their depth. Unset, it is the parent's.
    std::optional<int> order;

    Node& addChild(std::string childName, bool active = true);
    Node* parent() const { return parent_; }
    Node& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    /// The descendant at a path of names such as "panel/title", active or not. A scene promises to hold it,
    /// so none is an error; a destroyed node is gone already.
    Node& at(std::string_view path) const;

    /// The names from the top of the scene down to this node, joined by "/".
    std::string path() const;

    /// Adds a component. On an active node it wakes at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component of a type, or null.
    template <class T>
    T* get() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    /// As `get`, for what a scene promises to hold.
    template <class T>
    T& require() const {
        if (T* component = get<T>())
            return *component;
        throw std::logic_error("a component is missing from " + path());
    }

    /// The components of a type on this node and its active descendants, depth first.
    template <class T>
    std::vector<T*> collect() {
        std::vector<T*> found;
        visitActive([&](Node& node) {
            if (T* component = node.get<T>())
                found.push_back(component);
        });
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls `visitor` with this node and its descendants, depth first, as far as they are active.
    template <class Visitor>
    void visitActive(const Visitor& visitor) {
        if (!active_)
            return;
        visitor(*this);
        for (const auto& node : children_)
            node->visitActive(visitor);
    }

    /// An inactive node and all beneath it are not drawn, take no input, and lose their tweens and routines.
    void setActive(bool active);

    /// Whether this node and all above it are switched on.
    bool isActive() const { return active_; }

    /// Takes the node and all beneath it out of the game at once: they are inactive and their handles
    /// are null. The memory stays until the end of the frame, so a node may destroy itself.
    void destroy();

    Transform world() const;
    void setWorldPosition(Vec3 position);

private:
    friend class Stage;

    Component& adopt(std::unique_ptr<Component> component);
    void moveUnder(Node& newParent);
    void refreshActivity(std::vector<Component*>& changed);
    void expireAll();
    void sweep();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool switchedOn_ = true;
    bool active_ = true;
    bool destroyed_ = false;
};

/// The routine or tween that is due next: its node, and in how many scaled seconds, infinite if none is.
struct NextStep {
    float seconds = INFINITY;
    const Node* node = nullptr;
};

} // namespace engine
