// The template of the tutorial overlay.
#include "engine/Pointer.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "screens/NotificationController.h"

#include <cmath>

namespace scenes {
namespace {

constexpr Vec2 PLAIN_SIZE{1020, 530};
// The height at which the panel's foot stays, from the middle of the canvas. `slide` therefore
// centres the plain panel at -385 + 265 = -120.
constexpr float FOOT_Y = -385;
constexpr float BUTTON_ROW = 104;
constexpr float PICTURE_GAP = 24;

/// Lets the panel grow upward to hold a slide's picture, so that the buttons never move under the finger.
class RoomForPicture : public engine::Component {
public:
    RoomForPicture(Node& frame, Node& words, Node& picture)
        : frame_(frame), words_(words), picture_(picture) {}

private:
    // Works from the picture's current height at each update. A height of 200 gives an extra of
    // 224: the frame becomes 754 high and moves up 112, which keeps its foot at 112 - 377 = -265,
    // where the plain frame has it. The words go up by the whole 224, as the top edge does.
    // Without a picture the extra is 0 and the layout is the plain one.
    void update() override {
        const float pictureHeight = picture_.require<engine::AnchoredRect>().size.y;
        const float extra = pictureHeight > 0 ? pictureHeight + PICTURE_GAP : 0;
        frame_.require<engine::AnchoredRect>().size.y = PLAIN_SIZE.y + extra;
        frame_.local.position.y = extra / 2;
        words_.local.position.y = extra;
        // For the same picture this is -265 + 104 + 62 + 24 + 100 = 25. The 62 clears the round
        // buttons, which reach 54 above the middle of their row.
        picture_.local.position.y = -PLAIN_SIZE.y / 2 + BUTTON_ROW + 62 + PICTURE_GAP + pictureHeight / 2;
    }

    Node& frame_;
    Node& words_;
    Node& picture_;
};

/// Gives the skip button the look of every button that starts play, on the last slide, where it does so.
/// That slide is the one without a next button.
class BrightOnLastSlide : public engine::Component {
public:
    BrightOnLastSlide(const Node& next, Node& face) : next_(next), face_(face) {}

private:
    void update() override {
        const bool last = !next_.isActive();
        // The tone is set only when the state changes. `bright_` starts false, so the button has
        // to be built dark, as `slide` does.
        if (last == bright_)
            return;
        bright_ = last;
        setTone(face_, last ? Tone::Bright : Tone::Dark);
    }

    const Node& next_;
    Node& face_;
    bool bright_ = false;
};

void hand(Node& canvas, NotificationController& controller) {
    // The animation overwrites the y of `bob`, so a position for the hand belongs on the outer
    // node.
    Node& bob = box(box(canvas, "hand"), "bob");
    picture(bob, "picture", "hand", {6, 0}, Vec2(100, 130) * 1.2f).color.a = 0;
    controller.handAnim = &bob.add<engine::Animator>();
    // The sine swings the hand between -3 and 19, around 8.
    controller.handAnim->addState(
        "HandPointerBob", [](Node& node, float t) { node.local.position.y = 8 + 11 * std::sin(t * 5.5f); });
}

void slide(Node& canvas, NotificationController& controller) {
    Node& body = box(canvas, "notification", {0, FOOT_Y + PLAIN_SIZE.y / 2}, PLAIN_SIZE);
    controller.notification = &body.require<engine::AnchoredRect>();
    Node& frame = picture(body, "frame", "panel", {}, PLAIN_SIZE).node();

    Node& words = box(body, "words", {}, PLAIN_SIZE);
    Node& title = box(words, "title", {0, -76, TOP});
    controller.infoTitle = &label(title, "text_title", theme::HEADING, {}, {700, 70});
    rule(title, {0, -50}, 480);
    controller.infoText = &label(words, "text_info", theme::PROSE, {0, 14}, {880, 170});

    controller.spriteAddition = &box(body, "picture").add<Image>();
    body.add<RoomForPicture>(frame, words, controller.spriteAddition->node());

    const Control prev =
        roundButton(body, "but_prev", "icon_prev", {-230, BUTTON_ROW, BOTTOM}, Tone::Dark, 108);
    const Control next =
        roundButton(body, "but_next", "icon_next", {230, BUTTON_ROW, BOTTOM}, Tone::Bright, 108);
    const Control skip = barButton(body, "but_skip", "", {0, BUTTON_ROW, BOTTOM}, 240, Tone::Dark);
    controller.prevBtn = &prev.node.require<engine::Button>();
    // `buttonBtn` is the next button, while `buttonText` below is the label on the skip button.
    controller.buttonBtn = &next.node.require<engine::Button>();
    controller.skipBtn = &skip.node.require<engine::Button>();
    controller.buttonText = &label(skip.face, "text_button", theme::BUTTON_TEXT, {}, {190, 60});
    skip.node.add<BrightOnLastSlide>(next.node, skip.face);
}

} // namespace

void tutorial(Node& node) {
    makeCanvas(node, theme::TUTORIAL).add<engine::HitArea>(engine::HitArea::Reach::Screen);
    auto& controller = node.add<NotificationController>();

    controller.maskFade = &box(node, "mask").add<Image>();
    controller.maskFade->material = engine::Material::Cutout;
    backdrop(controller.maskFade->node());

    slide(node, controller);
    hand(node, controller);
}

} // namespace scenes
