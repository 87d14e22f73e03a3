/*
 * Runs the layout chooser, where each page shows one pack. start fills all pages from LAYOUT_PACKS
 * and then shows the first; an arrow changes _iCurPage and refreshes the page and the arrows from
 * it. A chosen layout goes through gotoGame to CMain. Buying and leaving both go through one
 * confirm panel, whose yes runs the handler that _ask has added.
 */
#include "screens/CModeMenu.h"

#include "engine/Engine.h"
#include "screens/CConfirmPanel.h"
#include "screens/CLayoutButton.h"
#include "screens/CMain.h"
#include "screens/CMenuConfigPanel.h"
#include "screens/LayoutPacks.h"
#include "services/gameStateManager.h"

#include <fmt/core.h>

void CModeMenu::start() {
    s_oModeMenu = &node();
    // The previews are shared by all choosers and filled once. This has to come before _setPages,
    // because each card looks up its picture here in init.
    if (!dictEstablished) {
        for (const engine::SpriteRef& oSprite : engine::assets().atlas("sprites/levelPreviewAtlas"))
            previewDict[oSprite->name] = oSprite;
        dictEstablished = true;
    }

    _oAudioToggle->setOn(CMain::s_bAudioActive);
    _oTitleText->text = CLang::TEXT_CHOOSE_LAYOUT;
    _oTypeText->text = CLang::TEXT_PACK_BASE1;
    _iCurPage = 0;
    _oCurCoins->text = currentCoins->text = std::to_string(CMain::s_iCoins);
    _setPages();
}

void CModeMenu::update() {
    currentCoins->text = std::to_string(CMain::s_iCoins);
}

void CModeMenu::_setPages() {
    _setPageBase0();
    _setPageBase1();
    _setPagePack0();
    _setPage7Wonder();
    _setWinter();
    _setLayoutActive();
    _setArrowActive();
}

void CModeMenu::_setPage(std::size_t iPage) {
    const LayoutPack& oPack = LAYOUT_PACKS[iPage];
    _aPagesName[iPage] = *oPack.szTitle;
    _aPages[iPage] = &_oLayoutButtonContainer->child(iPage);
    lockMenus[iPage]->setActive(!CMain::s_aEnabledLayoutPack[iPage]);
    packPriceTexts[iPage]->text = std::to_string(settings::LAYOUT_PACK_COST[iPage]);

    const auto aButtons = _aPages[iPage]->collect<CLayoutButton>();
    for (std::size_t i = 0; i < oPack.aLayouts.size(); ++i) {
        const PackedLayout& oLayout = oPack.aLayouts[i];
        // Cards and layouts are matched by position, so a page needs at least as many cards as its
        // pack has layouts. Cards beyond that number are not filled.
        aButtons.at(i)->init(std::string(oLayout.szKey), oLayout.iDifficulty, *oLayout.szName);
    }
}

void CModeMenu::_setLayoutActive() {
    for (std::size_t i = 0; i < _aPages.size(); ++i)
        _aPages[i]->setActive(i == _iCurPage);
    _oTypeText->text = _aPagesName[_iCurPage];
    _oCurPage->text = fmt::format("{}/{}", _iCurPage + 1, _aPages.size());
}

void CModeMenu::_setArrowActive() {
    _oLeftArrow->setActive(_iCurPage > 0);
    // One is added on the left instead of taken from the size, which is unsigned and would wrap at
    // zero. With three pages the arrow is hidden at index 2.
    _oRightArrow->setActive(_iCurPage + 1 < _aPages.size());
}

void CModeMenu::onArrow(std::string_view szDirection) {
    // Any word other than "left" counts as right.
    const bool bBack = szDirection == "left";
    if (_iCurPage == (bBack ? 0 : _aPages.size() - 1))
        return;
    _iCurPage = bBack ? _iCurPage - 1 : _iCurPage + 1;
    _setArrowActive();
    _setLayoutActive();
}

void CModeMenu::gotoGame(const std::string& parameters) {
    // "classic,1" gives the key "classic" and the difficulty 1. Without a comma the whole text
    // goes to std::stoi, which throws when it does not start with a number.
    const std::size_t iComma = parameters.find(',');
    _onLayoutClick({parameters.substr(0, iComma), std::stoi(parameters.substr(iComma + 1))});
}

void CModeMenu::_onLayoutClick(const std::vector<std::any>& aParam) {
    // any_cast wants the exact types: a key stored as const char* would throw std::bad_any_cast.
    CMain::s_oMain->gotoGame(std::any_cast<std::string>(aParam.at(0)), std::any_cast<int>(aParam.at(1)));
}

void CModeMenu::onLockPanel(int panel) {
    // Kept in a member because the answer comes later, and onAcceptBuy is not told which pack was
    // meant.
    _iLockPanelSelected = static_cast<std::size_t>(panel);
    if (CMain::s_iCoins < settings::LAYOUT_PACK_COST.at(_iLockPanelSelected))
        onOpenShop();
    else
        _ask(CLang::TEXT_SURE_BUY, &CModeMenu::onAcceptBuy);
}

void CModeMenu::onAcceptBuy() {
    // The panel also serves onExit. A handler left on it would run again at the next yes and
    // charge for the pack twice.
    confirmPanel->yesClick().remove(this, &CModeMenu::onAcceptBuy);
    CMain::s_iCoins -= settings::LAYOUT_PACK_COST[_iLockPanelSelected];
    CMain::s_aEnabledLayoutPack[_iLockPanelSelected] = true;
    gameStateManager::setData(nullptr);
    _oCurCoins->text = std::to_string(CMain::s_iCoins);
    lockMenus[_iLockPanelSelected]->setActive(false);
}

void CModeMenu::onExit() {
    _ask(CLang::TEXT_MSG_EXIT_FROM_GAME, &CModeMenu::onConfirmExit);
}

void CModeMenu::onConfirmExit() {
    confirmPanel->yesClick().remove(this, &CModeMenu::onConfirmExit);
    CMain::s_oMain->gotoMenu();
}

void CModeMenu::_ask(std::string_view szQuestion, void (CModeMenu::*cbYes)()) {
    // In this order, because the panel writes its default question when it wakes.
    confirmPanel->node().setActive(true);
    confirmPanel->setExplText(szQuestion);
    confirmPanel->yesClick().add({this, cbYes});
}

void CModeMenu::onOpenShop() {
    node().at("ShopPanel").setActive(true);
}

void CModeMenu::onButConfigRelease() {
    CMenuConfigPanel::open(*_oConfigPanel);
}

void CModeMenu::onAudioToggle(bool /*change*/) {
    CMain::switchSound(_oAudioToggle->isOn());
}

void CModeMenu::onMoreGames() {
    engine::host().openLink(std::string(settings::MORE_GAMES_LINK));
}
