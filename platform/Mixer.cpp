/*
 * Keeps one voice for each clip name and sends its volume, play and stop to SDL2_mixer's music
 * player or to the voice's own channel, depending on how the clip loaded. A clip must load before
 * it is played or stopped, as looking up an unknown name throws. Without a device no voice is ever
 * made.
 */
#include "platform/Mixer.h"

namespace platform {

Mixer::Mixer(std::filesystem::path assetFolder) : folder_(std::move(assetFolder)) {
    constexpr int sampleRate = 44100;
    constexpr int bufferSamples = 1024;
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferSamples) == 0;
}

Mixer::~Mixer() {
    // Frees the clips while SDL2_mixer is still open; left to the map's own destructor, they would
    // go after it had closed.
    voices_.clear();
    if (open_)
        Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::load(const std::string& clip) {
    if (!open_ || voices_.contains(clip))
        return open_;

    const std::string stem = folder_ / clip;
    Voice voice;
    voice.chunk.reset(Mix_LoadWAV((stem + ".wav").c_str()));
    if (!voice.chunk)
        voice.music.reset(Mix_LoadMUS((stem + ".ogg").c_str()));
    if (!voice.chunk && !voice.music)
        return false;

    // No voice is removed while the mixer lives, so the count is a free number: with three loaded,
    // the next gets channel 3 of 4. Music takes up a number as well.
    voice.channel = static_cast<int>(voices_.size());
    Mix_AllocateChannels(voice.channel + 1);
    voices_.emplace(clip, std::move(voice));
    return true;
}

void Mixer::play(const std::string& clip, float volume, bool loop) {
    Voice& voice = voices_.at(clip);
    voice.volume = volume;
    applyVolume(voice);
    if (voice.music)
        Mix_PlayMusic(voice.music.get(), loop ? -1 : 0);
    else
        Mix_PlayChannel(voice.channel, voice.chunk.get(), loop ? -1 : 0);
}

void Mixer::stop(const std::string& clip) {
    const Voice& voice = voices_.at(clip);
    if (voice.music)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(voice.channel);
}

void Mixer::setListenerVolume(float volume) {
    listenerVolume_ = volume;
    for (const auto& [clip, voice] : voices_)
        applyVolume(voice);
}

void Mixer::setPaused(bool paused) const {
    if (open_)
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

std::int64_t Mixer::bytes() const {
    std::int64_t total = 0;
    for (const auto& [clip, voice] : voices_)
        total += voice.chunk ? voice.chunk->alen : 0;
    return total;
}

void Mixer::applyVolume(const Voice& voice) const {
    // With both volumes at 0.5, the level is 32 of 128.
    const auto level = static_cast<int>(voice.volume * listenerVolume_ * MIX_MAX_VOLUME);
    if (voice.music)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(voice.channel, level);
}

} // namespace platform
