// Object reuse.
#pragma once

#include "engine/Node.h"

namespace engine {

struct Template;

/// Reuses objects made from templates, so that short-lived popups cost no allocation.
class Pool {
public:
    /// An active child of `parent`: a released one if there is any, else a new one.
    Node& spawn(const Template& source, Node& parent);

    /// Deactivates `node` for reuse. A node that this pool did not make is destroyed.
    void release(Node& node);

private:
    struct Entry {
        Handle<Node> node;
        const Template* source = nullptr;
        bool released = false;
    };

    std::vector<Entry> entries_;
};

} // namespace engine
