// The base of all behaviour in the scene tree.
#pragma once

#include "engine/Handle.h"

namespace engine {

class Node;

/// A piece of behaviour on a node. It wakes the first time its node is active, is enabled and disabled
/// with the node, starts once before its first update, and is then updated every frame.
///
/// Assigning one component to another copies what its own class declares; which node it sits on and how
/// far it has come in life stay as they were.
class Component : public Tracked {
public:
    Component() = default;
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing.
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

    Node& node() const { return *node_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}

    // Sent to the components of the node whose `HitArea` is frontmost under the pointer, while it is active.
    // The exit also reaches a node that has been switched off under the pointer.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    /// Follows `onPointerUp` when the press was on this node too.
    virtual void onPointerClick() {}

private:
    friend class Node;
    friend class Pointer;
    friend class Stage;

    /// Wakes, enables or disables the component, whichever the state of its node calls for.
    void followNode();

    Node* node_ = nullptr;
    bool awake_ = false;
    bool enabled_ = false;
    bool started_ = false;
};

} // namespace engine
