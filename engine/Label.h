// Text in the user interface.
#pragma once

#include "engine/Graphic.h"
#include "engine/Text.h"

namespace engine {

/// Shows a text in the `AnchoredRect` of its node, shrunk if it would not fit.
class Label : public Graphic {
public:
    explicit Label(const TextFormat& format, std::string_view shown = {}) : text(shown), format_(format) {}

    std::string text;

    /// Multiplies the colour towards the baseline, which gives gilded letters.
    Color footTint = WHITE;

    /// The colour of a rim round the letters.
    std::optional<Color> outline;

    /// Where the characters of the present text go.
    const TextLayout& layout() const;

    void draw(const Painter& painter) const override;

private:
    TextFormat format_;

    mutable TextLayout layout_;
    mutable std::string laidOutText_;
    mutable Vec2 laidOutBox_{};
};

} // namespace engine
