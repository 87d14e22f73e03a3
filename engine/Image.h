// The pictures of the user interface. Each fills the `AnchoredRect` of its node.
#pragma once

#include "engine/Graphic.h"

namespace engine {

enum class Material {
    Plain,
    Cutout, ///< Not drawn: while it has a sprite, it is a hole in the `Backdrop` that is its child.
};

/// Shows a sprite, or nothing without one.
class Image : public Graphic {
public:
    enum class Fit {
        Stretch, ///< As a nine-slice frame, if the sprite has borders.
        Contain, ///< As large as fits without changing shape.
        Screen,  ///< Over the whole screen without changing shape, whatever the rectangle.
    };

    explicit Image(SpriteRef shown = nullptr, Fit how = Fit::Stretch) : sprite(std::move(shown)), fit(how) {}

    SpriteRef sprite;
    Fit fit;
    Material material = Material::Plain;

    /// Gives the rectangle the size of the sprite.
    void setNativeSize();

    void draw(const Painter& painter) const override;
};

/// Dims the whole screen behind a modal panel. Its sprite is a frame with an opaque edge and a hole for
/// its body, which opens round a parent whose material is `Cutout`.
class Backdrop : public Image {
public:
    using Image::Image;

    void draw(const Painter& painter) const override;
};

/// A wash of `color` that fades out downward, across the whole width of the screen.
class Shade : public Graphic {
public:
    void draw(const Painter& painter) const override;
};

} // namespace engine
