// Sound through SDL2_mixer.
#pragma once

#include "engine/Platform.h"
#include "platform/Sdl.h"

#include <SDL_mixer.h>

#include <map>

namespace platform {

/// Plays WAV clips from memory, each on a channel of its own, and streams one Ogg clip at a time. Without
/// an audio device no clip loads, and the game is silent.
class Mixer final : public engine::Audio {
public:
    explicit Mixer(std::filesystem::path assetFolder);
    Mixer(const Mixer&) = delete;
    ~Mixer() override;

    bool load(const std::string& clip) override;
    void play(const std::string& clip, float volume, bool loop) override;
    void stop(const std::string& clip) override;
    void setListenerVolume(float volume) override;

    /// Holds the music where it is, for while the game sleeps.
    void setPaused(bool paused) const;

    /// The bytes of the clips held in memory, which streamed music is not.
    std::int64_t bytes() const;

private:
    struct Voice {
        Owned<Mix_Chunk, Mix_FreeChunk> chunk;
        Owned<Mix_Music, Mix_FreeMusic> music;
        int channel = 0;
        float volume = 1;
    };

    void applyVolume(const Voice& voice) const;

    std::filesystem::path folder_;
    bool open_ = false;
    float listenerVolume_ = 1;
    std::map<std::string, Voice> voices_;
};

} // namespace platform
