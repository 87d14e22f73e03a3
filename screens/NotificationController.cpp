/*
 * Steps through a fixed table of tutorial slides and then hands the board over to play. Initialize
 * caches the nodes, loads the first slide and wires the buttons; from then on the next and back
 * buttons change the slide number and LoadSlide redraws the panel from it. Slides about the
 * interface also copy a control's shape into the mask and point the hand at it, which works once
 * start has found the interface. ClosePopup runs as a routine, moves the panel away and destroys
 * the node.
 */
#include "screens/NotificationController.h"

#include "board/CGame.h"
#include "board/CInterface.h"
#include "services/gameStateManager.h"
#include "services/vrk_utils.h"

namespace {

// A slide that names no button text gets SKIP, and one that names no picture gets none.
struct Slide {
    std::string_view szTitle;
    std::string_view szText;
    std::string_view szButton = "SKIP";
    std::string_view szPicture = {};
};

// The index here is the slide number. LoadExceptions picks its highlights by the numbers 5 to 8,
// so a slide inserted before those must shift its cases too.
constexpr auto SLIDES = std::to_array<Slide>({
    {"Introduction", "Welcome to Mahjong Brimlow! This brief tutorial will teach you how to play and use the "
                     "interface. Tap the arrow to continue."},
    {"Introduction",
     "The goal of the game is to remove all the 144 tiles on the board by tapping on matching pairs."},
    {"The Rules",
     "Not all tiles can be selected immediately. A tile must not be covered and must have an open side"
     " to the right or left in order to be selected.",
     "SKIP", "sprites/selectableExample"},
    {"The Rules",
     "There are two types of tiles that do not have an exact matching pair but instead you must match "
     "their type. These two types are the flower and season tiles:",
     "SKIP", "sprites/flowersSeasonsExample"},
    {"The Interface",
     "Now that you understand how to play the game, it is time to learn about the user interface."},
    {"Matching Pairs",
     "Keep an eye on the available matching pairs. If the number doesn't go down when you make a "
     "match, you'll know that you've opened a new match in the areas where your previous match was."},
    {"Score",
     "As you clear tiles, your score will go up. Try to maximize your score by matching tiles quickly."},
    {"Bonus Time",
     "The best way to maximize your score is to match tiles in succession before the Bonus Timer runs "
     "out. The faster you do this, the higher your score!"},
    {"Helpful Hints",
     "If you get stuck, you may use a hint. You have unlimited hints, however, you will not receive "
     "any points for the match. In fact, you will lose a small amount of points with each hint!"},
    {"Coins",
     "With every game that you win, you will earn some coins. You can use coins to unlock new layouts!"},
    {"Conclusion", "This concludes the tutorial. Tap below to begin playing!", "Play"},
});

constexpr Slide MISSING_SLIDE{"Missing Title", "Missing Text", "Missing Button Text"};
constexpr int LAST_SLIDE = SLIDES.size() - 1;
// A value for slideEnd that no slide number reaches, so the next button stays visible before the
// last slide.
constexpr int NO_END_IN_SIGHT = 1000;

} // namespace

void NotificationController::Initialize(int slideNum) {
    if (Instance) {
        node().destroy();
        return;
    }
    // Set only after the check above, so a second overlay leaves the handle with the first.
    instance_ = this;

    slide = slideNum;
    canvasRect = &notification->node().parent()->require<engine::AnchoredRect>();
    hand = &handAnim->node().parent()->require<engine::AnchoredRect>();
    handImage = &handAnim->node().child(0).require<engine::Image>();
    // Must be kept before LoadSlide, which puts this sprite back on the mask each time it loads a
    // slide.
    emptySprite = maskFade->sprite;
    LoadSlide();
    SetupButtons();
}

// Until this has run, cInterface is null and LoadExceptions highlights nothing. The material is
// kept here before a highlight can touch the mask.
void NotificationController::start() {
    if (const engine::Node* oInterface = engine::stage().findByTag("Interface"))
        cInterface = oInterface->get<CInterface>();
    maskMaterial = maskFade->material;
}

void NotificationController::SetupButtons() {
    buttonBtn->onClick.add({this, &NotificationController::NextSlide});
    prevBtn->onClick.add({this, &NotificationController::PrevSlide});
    skipBtn->onClick.add({this, &NotificationController::StartClose});
}

void NotificationController::NextSlide() {
    ++slide;
    LoadSlide();
}

void NotificationController::PrevSlide() {
    --slide;
    LoadSlide();
}

void NotificationController::StartClose() {
    engine::stage().routines.start(node(), ClosePopup());
}

void NotificationController::LoadSlide() {
    // Clears the flag but remembers it; LoadExceptions sets it again if the new slide points at
    // something. Comparing the two below tells whether the hand stays, goes or was never there.
    const bool bHandWasUsed = std::exchange(handUsed, false);
    // Only past the last slide: `slideEnd` starts at 0, and a first slide of 1 is to be shown.
    if (slideEnd == LAST_SLIDE && slide == slideEnd + 1) {
        StartClose();
    } else {
        // Comes first because it sets slideEnd, which decides below whether the next button is
        // shown.
        SetNotificationText();
        // slideStart stays 0, so going back is impossible on slide 0 and the number cannot fall
        // below it by this button.
        prevBtn->node().setActive(slide != slideStart);
        // On slide 10 the next button is hidden, and skipBtn is what closes the tutorial.
        buttonBtn->node().setActive(slide != slideEnd);
        infoTitle->text = currentTitle;
        infoText->text = currentText;
        buttonText->text = currentButtonText;
        LoadExceptions();
    }

    // From slide 5 to 6 the hand stays, and a fade still running is stopped lest it dim the hand
    // again. From 8 to 9, or back from 5 to 4, the hand was in use and no longer is, so it fades
    // out.
    if (handUsed)
        engine::stage().routines.stop(handFade);
    else if (bHandWasUsed)
        handFade = engine::stage().routines.start(node(), FadeOutHand());
}

void NotificationController::SetNotificationText() {
    // The range is checked before the cast, since -1 would otherwise become a huge index. Numbers
    // outside 0 to 10 show the placeholder.
    const Slide& oSlide =
        slide >= 0 && slide <= LAST_SLIDE ? SLIDES[static_cast<std::size_t>(slide)] : MISSING_SLIDE;
    currentTitle = oSlide.szTitle;
    currentText = oSlide.szText;
    currentButtonText = oSlide.szButton;
    // A null sprite removes the picture left by the previous slide.
    spriteAddition->sprite =
        oSlide.szPicture.empty() ? nullptr : engine::assets().sprite(std::string(oSlide.szPicture));
    spriteAddition->setNativeSize();

    slideEnd = slide == LAST_SLIDE ? LAST_SLIDE : NO_END_IN_SIGHT;
    infoTitle->node().parent()->setActive(!currentTitle.empty());
}

void NotificationController::LoadExceptions() {
    constexpr engine::Vec2 pUnderText{0, -140};
    constexpr engine::Vec2 pUnderButton{0, -185};

    // Undoes the last highlight before anything can return, so a slide without one does not keep
    // the old hole.
    maskFade->sprite = emptySprite;
    if (!cInterface)
        return;
    switch (slide) {
    case 5: CopyMaskAndHighlight(cInterface->_oTextCouples->node(), pUnderText, true); break;
    case 6: CopyMaskAndHighlight(cInterface->_oTextScore->node(), pUnderText, true); break;
    case 7: CopyMaskAndHighlight(cInterface->_oTextBonusTime->node(), pUnderText, true); break;
    case 8: CopyMaskAndHighlight(*cInterface->hintBtn, pUnderButton, false); break;
    default: break;
    }
}

// Gives the mask the place and look of a control and sets the hand beside it. With needsParent the
// shape comes from the parent of t, which must then have both a rect and an image, but the hand is
// still placed by t itself.
void NotificationController::CopyMaskAndHighlight(const engine::Node& t, engine::Vec2 offset,
                                                  bool needsParent) {
    const engine::Node& oSource = needsParent ? *t.parent() : t;
    vrk_utils::GetCopyOf(maskFade->node().require<engine::AnchoredRect>(),
                         oSource.require<engine::AnchoredRect>());
    vrk_utils::GetCopyOf(*maskFade, oSource.require<engine::Image>());
    // Puts back the mask's own material, whatever the copy above brought with it.
    maskFade->material = maskMaterial;

    handUsed = true;
    handImage->color = engine::WHITE;
    hand->setAnchoredPosition(ConvertWorldPosToCanvasPos(t.world().position) + offset);
    handAnim->play("HandPointerBob");
}

// Viewport coordinates run from 0 to 1, so taking off a half measures from the middle of the
// canvas. On a canvas of 1440 by 1080, the viewport point (0.75, 0.5) becomes (360, 0).
engine::Vec2 NotificationController::ConvertWorldPosToCanvasPos(engine::Vec3 worldPos) const {
    return (engine::Camera::main()->worldToViewport(worldPos) - 0.5f) * canvasRect->size;
}

engine::Routine NotificationController::ClosePopup() {
    constexpr float iDuration = 0.9f;
    const engine::Vec2 pFirst = notification->anchoredPosition();
    // Three screen widths to the left, far enough to carry the panel out of sight.
    const engine::Vec2 pTarget = pFirst - engine::Vec2(3 * engine::screen().size().x, 0);
    auto& oBackdrop = maskFade->node().child(0).require<engine::Image>();
    const float iStartAlpha = oBackdrop.color.a;

    float iRemaining = iDuration;
    // The fraction falls from 1 to 0, so with 0.45 seconds left the panel is halfway and the
    // backdrop has half its starting alpha. The tolerance keeps a rounding remainder from costing
    // another frame.
    while (iRemaining > engine::Clock::TOLERANCE) {
        const float iFraction = iRemaining / iDuration;
        notification->setAnchoredPosition(glm::mix(pTarget, pFirst, iFraction));
        oBackdrop.color = engine::withAlpha(engine::WHITE, iStartAlpha * iFraction);
        iRemaining -= engine::clock().delta();
        co_await engine::NEXT_FRAME;
    }

    vrk_utils::PrefsSetBool(gameStateManager::TUTORIAL_DISABLED_KEY, true);
    gameStateManager::tutorialEnabled = false;
    // The parent must carry the CGame. It is reached while this node still exists, and the
    // destruction comes last.
    node().parent()->require<CGame>().startUpdate();
    node().destroy();
}

engine::Routine NotificationController::FadeOutHand() {
    constexpr float iDuration = 0.5f;
    float iRemaining = iDuration;
    while (iRemaining > 0) {
        // Clamped at zero so that the last step sets an alpha of exactly 0, however long the frame
        // was.
        iRemaining = std::max(0.f, iRemaining - engine::clock().delta());
        handImage->color = engine::withAlpha(engine::WHITE, iRemaining / iDuration);
        co_await engine::NEXT_FRAME;
    }
    // Else the unseen hand would bob on, a frame at a time.
    handAnim->stop();
}
