// The application object.
#pragma once

#include "board/settings.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"

/// Holds the state that all screens share, switches between them, and pauses the whole game. The first
/// one to wake outlives every scene; any later one removes its own object.
class CMain : public engine::Component {
public:
    enum Scene { MAIN_MENU, LAYOUT_CHOOSER, GAME };

    struct Statics {
        bool s_bAudioActive = true;
        bool s_bFirstTimePlay = true;
        int s_iCoins = 0;
        std::array<bool, settings::PACK_COUNT> s_aEnabledLayoutPack = settings::START_LAYOUT_PACK_ENABLED;
        int s_iDifficultyMode = settings::MODE_MEDIUM;
        std::string s_szLayoutSelected = "classic";
        std::string s_szLang = "english";
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline bool& s_bAudioActive = s_oStatics.s_bAudioActive;
    static inline bool& s_bFirstTimePlay = s_oStatics.s_bFirstTimePlay;
    static inline int& s_iCoins = s_oStatics.s_iCoins;
    static inline std::array<bool, settings::PACK_COUNT>& s_aEnabledLayoutPack =
        s_oStatics.s_aEnabledLayoutPack;
    static inline int& s_iDifficultyMode = s_oStatics.s_iDifficultyMode;
    static inline std::string& s_szLayoutSelected = s_oStatics.s_szLayoutSelected;
    static inline std::string& s_szLang = s_oStatics.s_szLang;
    static inline engine::Handle<CMain> s_oMain;

    /// Set by the scene.
    engine::Node* _oLoadingScreen = nullptr;

    /// Raises the balance, which stops at the largest that can be saved.
    static void addCoins(int iCoins);

    /// The rule of every sound toggle: brings the setting and the volume in line with `bOn`.
    static void switchSound(bool bOn);

    void gotoMenu();
    void gotoModeMenu();
    void gotoGame(const std::string& szLayout, int iDifficulty);

    /// Stops time and sound. Pauses do not nest: one `startUpdate` ends them all.
    void stopUpdate();
    void startUpdate();

private:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void showLoadingScreen();
    void _onSceneLoaded();
};
