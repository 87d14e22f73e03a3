/*
 * Runs the node tree frame by frame. Within update, waiting components start first, then started
 * ones update, then routines and tweens go on. Later, endFrame starts latecomers, changes the
 * scene and frees destroyed nodes. Requests made in between wait in toStart_, nextScene_ and
 * sweepDue_.
 */
#include "engine/Stage.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

void placeChildren(const Placed& parent, std::vector<Placed>& list) {
    for (const auto& node : parent.node->children()) {
        if (!node->isActive())
            continue;
        // A node's own order replaces the inherited one and is not added to it.
        const Placed placed{node.get(), parent.world * node->local, node->order.value_or(parent.order)};
        list.push_back(placed);
        placeChildren(placed, list);
    }
}

} // namespace

Stage::Stage(Repertoire repertoire) : repertoire_(std::move(repertoire)) {}

const Template& Stage::findTemplate(std::string_view path) const {
    const auto found = repertoire_.templates.find(path);
    if (found == repertoire_.templates.end())
        throw std::logic_error("there is no template " + std::string(path));
    return found->second;
}

Node& Stage::instantiate(const Template& source, Node& parent) {
    Node& node = parent.addChild(source.name, false);
    source.build(node);
    node.setActive(true);
    return node;
}

Node* Stage::findByTag(std::string_view tag) {
    Node* found = nullptr;
    root_.visitActive([&](Node& node) {
        if (!found && node.tag == tag)
            found = &node;
    });
    return found;
}

std::vector<Placed> Stage::backToFront() {
    std::vector<Placed> list;
    // The stage's own roots, the kept objects and the scene, hold everything but are not placed themselves.
    for (const auto& top : root_.children())
        if (top->isActive())
            placeChildren({top.get(), top->local, top->order.value_or(0)}, list);
    // A larger z lies further back. With order and z of (1, 9), (0, 2) and (0, 5), the result is
    // (0, 5), (0, 2), (1, 9).
    std::ranges::stable_sort(list, {},
                             [](const Placed& p) { return std::pair(p.order, -p.world.position.z); });
    return list;
}

void Stage::startComponents() {
    // The list is swapped out before it is walked, because a start may queue more components. The
    // outer loop takes those in turn.
    while (!toStart_.empty())
        for (const auto& component : std::exchange(toStart_, {}))
            if (component && component->enabled_ && !std::exchange(component->started_, true))
                component->start();
}

bool Stage::update() {
    bool changed = !toStart_.empty();
    startComponents();

    // Collected before any update runs, so that updates may change the tree without disturbing the
    // walk.
    std::vector<Component*> due;
    root_.visitActive([&](const Node& node) {
        for (const auto& component : node.components())
            due.push_back(component.get());
    });
    for (Component* component : due) {
        if (component->enabled_ && component->started_) {
            updating_ = component;
            component->update();
        }
    }
    updating_ = nullptr;

    changed |= routines.resume();
    changed |= tweens.advance();
    return changed;
}

std::string Stage::nameOfNextStep() const {
    const NextStep routine = routines.next();
    const NextStep tween = tweens.next();
    if (routine.node && routine.seconds <= tween.seconds)
        return "a routine of " + routine.node->path();
    return tween.node ? "a tween of " + tween.node->path() : "";
}

void Stage::endFrame() {
    startComponents();
    // A scene that turns back as it starts is never shown.
    while (nextScene_)
        changeScene();
    sweep();
}

void Stage::clear() {
    scene_->destroy();
    kept_.destroy();
    sweep();
}

void Stage::stopWorkOfInactiveNodes() {
    tweens.stopInactive();
    routines.stopInactive();
}

void Stage::sweep() {
    // The flag is cleared before the sweep, so that a destruction which asks for another sweep
    // gets one.
    while (std::exchange(sweepDue_, false))
        root_.sweep();
}

void Stage::changeScene() {
    // The request is taken out first, so that a loadScene called while the new scene is built or
    // started is kept for the loop in endFrame.
    sceneIndex_ = *std::exchange(nextScene_, std::nullopt);
    scene_->destroy();
    scene_ = &root_.addChild({}, false);
    repertoire_.scenes.at(static_cast<std::size_t>(sceneIndex_))(*scene_);
    scene_->setActive(true);
    sceneLoaded.raise();
    startComponents();
}

} // namespace engine
