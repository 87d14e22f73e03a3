// Sound in the scene tree.
#pragma once

#include "engine/Engine.h"

namespace engine {

/// Plays one clip, and falls silent with its node.
class AudioSource : public Component {
public:
    float volume = 1;
    bool loop = false;

    /// Loads the clip at a path such as "sounds/win". If there is none, the source stays silent.
    void setClip(const std::string& path) { clip_ = audio().load(path) ? path : std::string(); }
    bool hasClip() const { return !clip_.empty(); }

    /// Plays from the beginning, even if it is already playing.
    void play() const {
        if (hasClip())
            audio().play(clip_, volume, loop);
    }

private:
    void onDisable() override {
        if (hasClip())
            audio().stop(clip_);
    }

    std::string clip_;
};

} // namespace engine
