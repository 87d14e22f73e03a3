// The scene tree as a whole: what is loaded, and the order in which it lives.
#pragma once

#include "engine/Node.h"
#include "engine/Notice.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

#include <algorithm>
#include <functional>
#include <map>

namespace engine {

/// A recipe for an object. It is built while inactive, so its components wake to a finished object.
struct Template {
    std::string name;
    std::function<void(Node&)> build;
};

/// All that a game can put on the stage.
struct Repertoire {
    /// By index. Each adds the scene's top-level objects to the node it is given.
    std::vector<std::function<void(Node&)>> scenes;

    /// By path, such as "prefab/Tile".
    std::map<std::string, Template, std::less<>> templates;
};

/// An active node with what it inherits from above worked out.
struct Placed {
    Node* node = nullptr;
    Transform world;
    int order = 0;
};

/// Holds the current scene and the objects kept across scenes, and runs them.
class Stage {
public:
    explicit Stage(Repertoire repertoire);

    /// Replaces the scene at the end of this frame.
    void loadScene(int index) { nextScene_ = index; }
    bool isChangingScene() const { return nextScene_.has_value(); }
    int sceneIndex() const { return sceneIndex_; }

    /// Raised when a new scene has woken, before it starts.
    Event<> sceneLoaded;

    /// The parent of the current scene's top-level objects.
    Node& scene() { return *scene_; }

    /// The parent of the objects that outlive scenes.
    Node& kept() { return kept_; }

    /// Moves a top-level object out of its scene, so that it stays when the scene goes.
    void keepAcrossScenes(Node& node) { node.moveUnder(kept_); }

    const Template& findTemplate(std::string_view path) const;
    Node& instantiate(const Template& source, Node& parent);

    /// The first active node with this tag, or null.
    Node* findByTag(std::string_view tag);

    /// Every active node, from the back of the picture to the front: by order, then depth, then tree.
    std::vector<Placed> backToFront();

    /// The whole tree, inactive nodes included.
    const Node& root() const { return root_; }

    Pool pool;
    Tweens tweens;
    Routines routines;

    /// Starts the components that were enabled for the first time.
    void startComponents();

    /// Updates, routines and tweens. True if a component started, a routine went on or a tween stepped.
    bool update();

    /// Scaled seconds until the next routine or tween is due, 0 if one is running, and infinite if none is.
    float secondsToNextStep() const { return std::min(routines.next().seconds, tweens.next().seconds); }

    /// What `secondsToNextStep` waits for, such as "a tween of Menu/Canvas/logo", or empty.
    std::string nameOfNextStep() const;

    /// The component whose update runs now, or null.
    const Component* updating() const { return updating_; }

    /// Frees what was destroyed and changes the scene if that was asked for.
    void endFrame();

    /// Destroys every object. The engine does this while the services that they use are still there.
    void clear();

private:
    friend class Component;
    friend class Node;

    void queueStart(Component& component) { toStart_.emplace_back(&component); }
    void queueSweep() { sweepDue_ = true; }
    void stopWorkOfInactiveNodes();
    void sweep();
    void changeScene();

    Repertoire repertoire_;
    Node root_;
    Node& kept_ = root_.addChild({});
    Node* scene_ = &root_.addChild({});
    int sceneIndex_ = -1;
    std::optional<int> nextScene_;
    std::vector<Handle<Component>> toStart_;
    bool sweepDue_ = false;
    const Component* updating_ = nullptr;
};

} // namespace engine
