// The Yes or No question.
#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "screens/CLang.h"

/// Has no action of its own. A caller activates it, sets its question and adds a handler to `yesClick`.
/// Yes runs the handler, which must first remove itself; No removes it unrun. Either closes the panel.
class CConfirmPanel : public engine::Component {
public:
    // Set by the scene.
    engine::Node* _oNegateBut = nullptr;
    engine::Node* _oConfirmBut = nullptr;
    engine::Node* _oGeneralPanel = nullptr;
    engine::Label* _oTitle = nullptr;
    engine::Label* _oExpl = nullptr;

    engine::Event<>& yesClick() const { return _oConfirmBut->require<engine::Button>().onClick; }

    void setExplText(std::string_view szText) { _oExpl->text = szText; }
    void startScene() { node().setActive(true); }
    void exitScene() { node().setActive(false); }
    void onConfirm() { exitScene(); }

    void onNegate() {
        yesClick().removeAdded();
        exitScene();
    }

private:
    void awake() override {
        _oTitle->text = "Confirm";
        setExplText(CLang::TEXT_MSG_EXIT_FROM_GAME);
    }
};
