// The tutorial.
#pragma once

#include "engine/AnchoredRect.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Routine.h"

class CInterface;

/// Eleven slides over the board, some with a picture and some pointing at the heads-up display. When it
/// closes, it notes that the player has seen it and starts the board's clocks.
class NotificationController : public engine::Component {
protected:
    static inline engine::Handle<NotificationController> instance_;

public:
    /// The live overlay. Only `Initialize` sets it, and it is empty again once that overlay is gone.
    static inline const engine::Handle<NotificationController>& Instance = instance_;

    // Set by the template.
    engine::Animator* handAnim = nullptr;
    engine::AnchoredRect* notification = nullptr; ///< The panel.
    engine::Label* infoTitle = nullptr;
    engine::Label* infoText = nullptr;
    engine::Label* buttonText = nullptr;
    engine::Button* prevBtn = nullptr;
    engine::Button* buttonBtn = nullptr; ///< Next.
    engine::Button* skipBtn = nullptr;
    engine::Image* maskFade = nullptr; ///< The hole in the backdrop, which is its first child.
    engine::Image* spriteAddition = nullptr;

    /// Shows the first slide. While another tutorial is on, this one removes itself.
    void Initialize(int slideNum);
    void StartClose();

private:
    void start() override;

    void SetupButtons();
    void NextSlide();
    void PrevSlide();
    void LoadSlide();
    void SetNotificationText();
    void LoadExceptions();
    void CopyMaskAndHighlight(const engine::Node& t, engine::Vec2 offset, bool needsParent);
    engine::Vec2 ConvertWorldPosToCanvasPos(engine::Vec3 worldPos) const;
    engine::Routine ClosePopup();
    engine::Routine FadeOutHand();

    bool handUsed = false;
    engine::Routines::Id handFade = 0;
    engine::Image* handImage = nullptr;
    engine::AnchoredRect* hand = nullptr;
    engine::AnchoredRect* canvasRect = nullptr;
    std::string_view currentText;
    std::string_view currentTitle;
    std::string_view currentButtonText = "SKIP";
    int slide = 0;
    int slideEnd = 0; ///< The last slide's number while that one is showing, else out of reach.
    int slideStart = 0;
    engine::SpriteRef emptySprite;
    CInterface* cInterface = nullptr;
    engine::Material maskMaterial = engine::Material::Plain;
};
