/*
 * Remembers each node made here with its template, so that spawn can wake a released one and
 * release can tell its own from others.
 */
#include "engine/Pool.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

Node& Pool::spawn(const Template& source, Node& parent) {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.node; });

    // Templates are compared by address and the parent must still be the same, so a released node
    // moved elsewhere is passed over.
    const auto spare = std::ranges::find_if(entries_, [&](const Entry& entry) {
        return entry.released && entry.source == &source && entry.node->parent() == &parent;
    });
    if (spare == entries_.end()) {
        Node& node = stage().instantiate(source, parent);
        entries_.push_back({&node, &source});
        return node;
    }
    spare->released = false;
    Node& node = *spare->node;
    node.setActive(true);
    return node;
}

void Pool::release(Node& node) {
    const auto entry = std::ranges::find_if(entries_, [&](const Entry& e) { return e.node == &node; });
    if (entry == entries_.end()) {
        node.destroy();
        return;
    }
    entry->released = true;
    node.setActive(false);
}

} // namespace engine
