// The layout chooser.
#pragma once

#include "board/settings.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ProcessState.h"

#include <map>

class CConfirmPanel;

/// Shows the layouts, one pack to a page, starts the one that is chosen, and sells the locked packs.
class CModeMenu : public engine::Component {
public:
    static inline engine::Handle<engine::Node> s_oModeMenu;

    // Set by the scene.
    engine::Label* currentCoins = nullptr;
    engine::Toggle* _oAudioToggle = nullptr;
    engine::Label* _oTitleText = nullptr;
    engine::Label* _oTypeText = nullptr;
    engine::Label* _oCurPage = nullptr;
    engine::Label* _oCurCoins = nullptr; ///< The balance at the start or after the last purchase.
    engine::Node* _oConfigPanel = nullptr;
    engine::Node* _oLeftArrow = nullptr;
    engine::Node* _oRightArrow = nullptr;
    engine::Node* _oLayoutButtonContainer = nullptr;
    CConfirmPanel* confirmPanel = nullptr;
    std::array<engine::Node*, settings::PACK_COUNT> lockMenus{};
    std::array<engine::Label*, settings::PACK_COUNT> packPriceTexts{};

    struct Statics {
        /// The preview of each layout, by its key, loaded once in a process.
        std::map<std::string, engine::SpriteRef> previewDict;
        bool dictEstablished = false;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline std::map<std::string, engine::SpriteRef>& previewDict = s_oStatics.previewDict;
    static inline bool& dictEstablished = s_oStatics.dictEstablished;

    /// Starts the game named by a layout key and a difficulty, such as "classic,1".
    void gotoGame(const std::string& parameters);

    /// "left" turns back a page, anything else forward.
    void onArrow(std::string_view szDirection);

    /// Offers the pack for sale, or opens the shop if the player cannot pay.
    void onLockPanel(int panel);
    void onAcceptBuy();

    void onExit();
    void onConfirmExit();
    void onOpenShop();
    void onButConfigRelease();
    void onAudioToggle(bool change);
    void onMoreGames();

private:
    void start() override;
    void update() override;

    void _setPages();
    void _setPage(std::size_t iPage);
    void _setPageBase0() { _setPage(0); }
    void _setPageBase1() { _setPage(1); }
    void _setPagePack0() { _setPage(2); }
    void _setPage7Wonder() { _setPage(3); }
    void _setWinter() { _setPage(4); }
    void _setLayoutActive();
    void _setArrowActive();
    void _onLayoutClick(const std::vector<std::any>& aParam);
    void _ask(std::string_view szQuestion, void (CModeMenu::*cbYes)());

    std::size_t _iCurPage = 0;
    std::size_t _iLockPanelSelected = 0;
    std::array<engine::Node*, settings::PACK_COUNT> _aPages{};
    std::array<std::string_view, settings::PACK_COUNT> _aPagesName;
};
