/*
 * Fills a card with the data of one layout and passes pointer events to callbacks chosen by slot
 * number. awake must run before init, which writes through the pointers that awake looks up. A
 * press runs its callback first and then plays the sound.
 */
#include "screens/CLayoutButton.h"

#include "screens/CLang.h"
#include "screens/CModeMenu.h"
#include "services/CSoundManager.h"

void CLayoutButton::awake() {
    _oNameText = &node().at("name").require<engine::Label>();
    _oDifficultyText = &node().at("difficulty").require<engine::Label>();
    _oPointsText = &node().at("points").require<engine::Label>();
    _oPreview = &node().at("preview").require<engine::Image>();
}

void CLayoutButton::init(const std::string& szLevelName, int iMode, std::string_view szTag) {
    _szLevelName = szLevelName;
    _oNameText->text = engine::toUpper(szTag);
    _iDifficulty = iMode;

    // The mode itself is the index, so the rows must follow the mode numbers: iMode 2 reads the
    // third row, the hard one.
    const std::array aLevels{
        std::pair(CLang::TEXT_DIFF_0, settings::COINS_FOR_WIN_LAYOUT_EASY),
        std::pair(CLang::TEXT_DIFF_1, settings::COINS_FOR_WIN_LAYOUT_MEDIUM),
        std::pair(CLang::TEXT_DIFF_2, settings::COINS_FOR_WIN_LAYOUT_HARD),
    };
    if (iMode >= settings::MODE_EASY && iMode <= settings::MODE_HARD) {
        std::tie(_szDifficulty, _iPoints) = aLevels[static_cast<std::size_t>(iMode)];
        _oDifficultyText->text = _szDifficulty;
        _oPointsText->text = std::to_string(_iPoints);
    }
    _oPreview->sprite = CModeMenu::previewDict[szLevelName];
}

void CLayoutButton::addEventListener(int iEvent, const ActionWithParam& cbCompleted) {
    // A slot outside 0 to 5 throws std::out_of_range, and so does a negative one, which the cast
    // makes huge.
    _aCbCompleted.at(static_cast<std::size_t>(iEvent)) = cbCompleted;
}

void CLayoutButton::enable(bool bVal) {
    node().require<engine::HitArea>().enabled = bVal;
}

void CLayoutButton::onPointerDown() {
    _fire(settings::ON_MOUSE_DOWN);
    CSoundManager::play("press_button");
}
