// What a developer's overlay needs: text without widgets, and a count of what is loaded.
#pragma once

#include "engine/Graphic.h"

namespace engine {

/// How debug text is drawn, from the upper left of its rectangle. All measures are screen pixels.
struct TextStyle {
    int fontSize = 14;
    Color color = WHITE;
    Edges border = {};
    Edges padding = {};
    Edges margin = {};
    Edges overflow = {};
    Vec2 contentOffset{};
    float fixedWidth = 0;
    float fixedHeight = 0;
};

/// Writes straight into a frame's draw list.
class DebugText {
public:
    explicit DebugText(const Painter& painter) : list_(painter.list) {}

    /// Draws lines separated by line feeds. They are not clipped to the rectangle.
    void label(Rect rect, std::string_view text, const TextStyle& style);

    /// Draws a line in the default style, below the last such line, from the top left of the screen.
    void line(std::string_view text);

private:
    DrawList& list_;
    float nextLineTop_ = 0;
};

/// Everything loaded, active or not.
struct ObjectCounts {
    int textures = 0;
    int audioClips = 0;
    int meshes = 0;    ///< Graphics, each of which makes its own geometry.
    int materials = 0; ///< The different materials that images use.
    int nodes = 0;
    int components = 0;

    int all() const { return textures + audioClips + meshes + materials + nodes + components; }
};

ObjectCounts countObjects();

} // namespace engine
