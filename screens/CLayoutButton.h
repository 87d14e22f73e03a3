// One card of the layout chooser.
#pragma once

#include "board/settings.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Notice.h"

/// Shows a layout's name, difficulty, prize and preview, and sounds when pressed. The click that starts the
/// game goes straight from the card's button to `CModeMenu::gotoGame`.
class CLayoutButton : public engine::Component {
public:
    /// Is given the layout key as a `std::string` and the difficulty as an `int`.
    using ActionWithParam = engine::Notice<const std::vector<std::any>&>;

    /// Fills the card. A mode that is no difficulty leaves those two labels as they were.
    void init(const std::string& szLevelName, int iMode, std::string_view szTag);

    /// Sets the callback of one of the slots `settings::ON_MOUSE_…`.
    void addEventListener(int iEvent, const ActionWithParam& cbCompleted);

    /// Whether the card takes the pointer.
    void enable(bool bVal);

private:
    void awake() override;
    void onPointerDown() override;
    void onPointerUp() override { _fire(settings::ON_MOUSE_UP); }
    void onPointerExit() override { _fire(settings::ON_MOUSE_OUT); }

    void _fire(std::size_t iEvent) const { _aCbCompleted[iEvent]({_szLevelName, _iDifficulty}); }

    int _iDifficulty = 0;
    std::array<ActionWithParam, 6> _aCbCompleted;
    std::string _szLevelName;
    std::string_view _szDifficulty;
    int _iPoints = 0;
    engine::Label* _oNameText = nullptr;
    engine::Label* _oDifficultyText = nullptr;
    engine::Label* _oPointsText = nullptr;
    engine::Image* _oPreview = nullptr;
};
