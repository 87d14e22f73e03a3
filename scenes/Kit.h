// The few widgets from which every scene is made. Positions are in canvas units, y upward, and are those
// of a widget's centre.
#pragma once

#include "engine/AnchoredRect.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "scenes/Theme.h"
#include "screens/View.h"

namespace scenes {

using engine::Color;
using engine::Image;
using engine::Label;
using engine::Node;
using engine::Vec2;

/// A position from an anchor, which runs from (-1, -1) at the parent's bottom left to (1, 1).
struct At {
    float x = 0;
    float y = 0;
    Vec2 anchor{};
};

inline constexpr Vec2 TOP_LEFT{-1, 1}, TOP{0, 1}, TOP_RIGHT{1, 1};
inline constexpr Vec2 LEFT{-1, 0}, RIGHT{1, 0};
inline constexpr Vec2 BOTTOM_LEFT{-1, -1}, BOTTOM{0, -1}, BOTTOM_RIGHT{1, -1};

// The view's shape, kept with the banner's band, which the board needs as well.
using view::canvasSize;
using view::isUpright;

/// Makes `node` a canvas: a rectangle that fills the view, and whose children measure in canvas units.
Node& makeCanvas(Node& node, theme::Order order);

/// Makes `node` a canvas that dims all behind it and keeps the pointer from it.
Node& makeModal(Node& node, theme::Order order, float dimming = theme::DIMMING);

/// Dims the whole screen.
void backdrop(Node& parent, float dimming = theme::DIMMING);

/// Adds the camera, which every scene needs before anything else.
void camera(Node& scene);

/// Adds "BG_Canvas/BG", a picture over the whole screen, with a shade behind the top row.
Image& background(Node& parent);

engine::SpriteRef uiSprite(std::string_view name);

/// An empty rectangle.
Node& box(Node& parent, std::string name, At at = {}, Vec2 size = {});

/// A sprite of the interface atlas. Without a size it has its own.
Image& picture(Node& parent, std::string name, std::string_view sprite, At at = {}, Vec2 size = {},
               Color tint = engine::WHITE);

Label& label(Node& parent, std::string name, const theme::TextStyle& style, At at, Vec2 size,
             std::string_view text = {});

/// A hairline with a spark in its middle.
void rule(Node& parent, At at, float width);

/// Two hairlines that lead away from something `gap` wide.
Node& wings(Node& parent, At at, float gap, float length);

/// A stadium with an icon and a number. The result is the number's label.
Label& counter(Node& parent, const std::string& name, std::string_view icon, At at, float width);

/// A padlock with a price. The result is the price's label.
Label& priceTag(Node& parent, At at);

/// A dialog's frame, which swells a little as it opens.
Node& panel(Node& parent, Vec2 size, At at = {});

/// Makes `node` take the pointer and answer it by growing its first child.
Node& makeControl(Node& node);

/// Bright is for the way on.
enum class Tone { Dark, Bright };

/// A button's look and the event of its click.
struct Control {
    Node& node;
    Node& face;
    engine::Event<>& onClick;
};

Control roundButton(Node& parent, std::string name, std::string_view icon, At at, Tone tone = Tone::Dark,
                    float size = theme::BUTTON);

/// A stadium of `width`. The icon may be empty.
Control barButton(Node& parent, std::string name, std::string_view icon, At at, float width, Tone tone);

/// Gives a bar button's face, and what is written and drawn on it, the look of `tone`: for a button that
/// comes to mean something else.
void setTone(Node& face, Tone tone);

/// The place of the `index`th round button from the right end of the top row.
At topRight(int index);

/// "but_close", on the upper right corner of a panel.
Control closeButton(Node& panel);

/// "but_sound".
engine::Toggle& soundToggle(Node& parent, At at, float size);

/// The coin balance with the shop's button beside it, in the top left corner.
struct Purse {
    Image& pill;
    Image& coin;
    Label& balance;
    Control shop;
};

Purse purse(Node& canvas);

} // namespace scenes
