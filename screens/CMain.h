// The application object.
#pragma once

#include "board/settings.h"
#include "engine/Node.h"

/// Holds the state that all screens share, switches between them, and pauses the whole game. The first
/// one to wake outlives every scene; any later one removes its own object.
class CMain : public engine::Component {
public:
    enum Scene { MAIN_MENU, LAYOUT_CHOOSER, GAME };

    static inline bool s_bAudioActive = true;
    static inline bool s_bFirstTimePlay = true;
    static inline int s_iCoins = 0;
    static inline std::array<bool, settings::PACK_COUNT> s_aEnabledLayoutPack =
        settings::START_LAYOUT_PACK_ENABLED;
    static inline int s_iDifficultyMode = settings::MODE_MEDIUM;
    static inline std::string s_szLayoutSelected = "classic";
    static inline std::string s_szLang = "english";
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
