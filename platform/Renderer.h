// From a draw list to pixels.
#pragma once

#include "platform/GlyphCache.h"
#include "platform/TextureCache.h"

namespace platform {

/// Draws into a window, with one call to the GPU for each run of quads that share a texture.
class Renderer {
public:
    Renderer(SDL_Window& window, Fonts& fonts);

    /// The window's size in pixels, which on a high-density screen is more than its size in points.
    glm::ivec2 outputSize() const;

    /// Where in the window a picture of `screenSize` goes: centred, and as large as fits.
    engine::Rect placement(engine::Vec2 screenSize) const;

    /// Draws a list that was made for a screen of `screenSize`.
    void draw(const engine::DrawList& list, engine::Vec2 screenSize);

    /// Shows what was drawn, in step with the display.
    void present() { SDL_RenderPresent(renderer_.get()); }

    /// Writes what was drawn to a PNG file, or throws.
    void savePng(const std::string& file) const;

    /// Gets a picture ready that will soon be drawn.
    void prepare(const engine::PictureRef& picture) { textures_.prepare(picture); }

    /// The bytes of the textures of pictures, and of those of text.
    std::int64_t pictureBytes() const { return textures_.bytes(); }
    std::int64_t textBytes() const { return glyphs_.bytes(); }

    /// For when the device has lost them.
    void forgetTextures();

private:
    using Corners = std::array<engine::Vec2, 4>;

    void add(const engine::Quad& quad);
    void add(const engine::Glyph& glyph);
    void add(SDL_Texture* texture, const Corners& corners, engine::Rect source, engine::Color top,
             engine::Color bottom);
    void flush();

    Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    TextureCache textures_;
    GlyphCache glyphs_;

    float zoom_ = 1;        ///< Window pixels per pixel of the list.
    bool software_ = false; ///< Drawing without a GPU.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batch_;
};

} // namespace platform
