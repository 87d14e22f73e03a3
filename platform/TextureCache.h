// Pictures on the GPU.
#pragma once

#include "engine/Sprite.h"
#include "platform/Sdl.h"

#include <chrono>
#include <future>
#include <map>
#include <vector>

namespace platform {

/// Loads each picture when it is first drawn. SDL's renderer has no mipmaps, so halved copies are made here,
/// and each quad is given the one that it shrinks by about a half at most. Only the sizes that are drawn
/// are kept as textures, since the graphics driver may hold each in memory.
class TextureCache {
public:
    /// The halving for a quad of `shrink` picture pixels per pixel on screen: 0 for the picture itself.
    static std::size_t levelFor(float shrink);

    explicit TextureCache(SDL_Renderer& renderer) : renderer_(renderer) {}

    /// A size that has yet to be decoded is stood in for by another that the picture has, and an
    /// `SDL_USEREVENT` says when it has come. A broken file throws an error naming it.
    SDL_Texture* find(const engine::PictureRef& picture, float shrink);

    /// Decodes a picture in the background, so that drawing it for the first time costs little.
    void prepare(const engine::PictureRef& picture);

    /// Frees the textures of pictures that nothing refers to any more and the sizes of a picture that have
    /// not been drawn for a while, and takes in what has been decoded meanwhile. Call between frames.
    void tidy();
    void clear() { entries_.clear(); }

    /// The bytes of all the textures held.
    std::int64_t bytes() const;

private:
    using Time = std::chrono::steady_clock;

    struct Level {
        Texture texture;
        Time::time_point drawn;
    };

    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        std::future<std::vector<Surface>> decoding;
        std::future<void> waking;   ///< Decodes a size that is stood in for, and then wakes the frame loop.
        std::vector<Level> levels;  ///< Each half the size of the one before; those not drawn have none.
        std::vector<Surface> spare; ///< Decoded and not uploaded yet, for a short while.
        Time::time_point decoded;
    };

    void take(Entry& entry, std::vector<Surface> pixels);
    SDL_Texture* upload(Entry& entry, std::size_t level);

    SDL_Renderer& renderer_;
    std::map<std::string, Entry> entries_;
    Time::time_point now_ = Time::now(); ///< Of the frame being drawn.
};

} // namespace platform
