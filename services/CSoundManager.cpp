/*
 * Builds one audio source for each row of a table and files it under its name in a static map,
 * which play() reads; awake() must therefore run before the first sound.
 */
#include "services/CSoundManager.h"

#include "screens/CMain.h"

void CSoundManager::awake() {
    if (s_oSoundManager)
        return;
    s_oSoundManager = this;
    _oSoundManager = &node().addChild("SoundManager");

    const std::vector<audioType> aRows{
        {"soundtrack", 1, true}, {"press_button"}, {"game_over"}, {"matching"}, {"rollover_tile"}, {"win"},
    };
    for (const audioType& oRow : aRows)
        s_aSounds[oRow.szAudioName] = &_addAudio("sounds/" + oRow.szAudioName, oRow.volume, oRow.loop);

    muteAllSounds(!CMain::s_bAudioActive);
}

engine::AudioSource& CSoundManager::_addAudio(const std::string& szAudioPath, float vol, bool loop) {
    auto& oSource = _oSoundManager->add<engine::AudioSource>();
    oSource.setClip(szAudioPath);
    oSource.loop = loop;
    oSource.volume = vol;
    return oSource;
}

void CSoundManager::play(const std::string& szName) {
    // at() throws std::out_of_range for a name that the map lacks; a handle that tests empty is
    // passed over.
    if (const auto& oSource = s_aSounds.at(szName))
        oSource->play();
}

void CSoundManager::muteAllSounds(bool bVal) {
    engine::audio().setListenerVolume(bVal ? 0 : 1);
}
