// Characters on the GPU.
#pragma once

#include "platform/Fonts.h"

namespace platform {

/// Rasterises each character once, at up to twice the size it is shown in, and packs it into a shared
/// texture. Drawn smaller again, it is smooth at any fraction of a pixel and stays sharp while it is scaled.
class GlyphCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr; ///< Null if the character has no ink.
        engine::Rect source;            ///< In fractions of the texture.
        engine::Rect fromPen;           ///< In units of the font size.
        float capHeight = 0;            ///< Likewise.
    };

    GlyphCache(SDL_Renderer& renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    /// The character for showing at `size` pixels.
    const Entry& find(const engine::Glyph& glyph, float size);

    /// Starts afresh if many sizes have piled up, as they do while a window is resized. Call between frames.
    void tidy();
    void clear();

    /// The bytes of the textures that hold the characters.
    std::int64_t bytes() const;

private:
    Entry add(const engine::Glyph& glyph, int rasterSize);
    SDL_Rect reserve(glm::ivec2 size);

    SDL_Renderer& renderer_;
    Fonts& fonts_;
    std::map<std::tuple<char32_t, int, bool, engine::Font>, Entry> entries_;
    std::vector<Texture> pages_;
    glm::ivec2 cursor_{};
    int rowHeight_ = 0;
};

} // namespace platform
