// The game's sounds.
#pragma once

#include "engine/AudioSource.h"
#include "engine/ProcessState.h"

/// One row of the sound table.
struct audioType {
    std::string szAudioName;
    float volume = 1;
    bool loop = false;
};

/// Loads every sound once and publishes it by name. The first manager to wake does so; while it lives,
/// any other stays inert.
class CSoundManager : public engine::Component {
public:
    struct Statics {
        std::map<std::string, engine::Handle<engine::AudioSource>> s_aSounds;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline std::map<std::string, engine::Handle<engine::AudioSource>>& s_aSounds =
        s_oStatics.s_aSounds;
    static inline engine::Handle<CSoundManager> s_oSoundManager;

    /// Starts a sound of the table from its beginning.
    static void play(const std::string& szName);

    /// Muted sounds play on unheard.
    void muteAllSounds(bool bVal);

private:
    void awake() override;

    engine::AudioSource& _addAudio(const std::string& szAudioPath, float vol, bool loop);

    engine::Node* _oSoundManager = nullptr;
};
