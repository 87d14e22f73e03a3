// Pictures on the GPU.
#pragma once

#include "engine/Sprite.h"
#include "platform/Sdl.h"

#include <future>
#include <map>
#include <vector>

namespace platform {

/// Loads each picture when it is first drawn. SDL's renderer has no mipmaps, so halved copies are kept
/// here, and each quad is given the one that it shrinks by about a half at most.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer& renderer);

    /// `shrink` is the picture's pixels per pixel on screen. A broken file throws an error naming it.
    SDL_Texture* find(const engine::PictureRef& picture, float shrink);

    /// Decodes a picture in the background, so that drawing it for the first time costs little.
    void prepare(const engine::PictureRef& picture);

    /// Frees the textures of pictures that nothing refers to any more, and takes in those that have been
    /// decoded meanwhile. Call between frames.
    void tidy();
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        std::future<std::vector<Surface>> decoding;
        std::vector<Texture> levels; ///< Each half the size of the one before.
    };

    void upload(Entry& entry, const std::vector<Surface>& levels);

    SDL_Renderer& renderer_;
    std::map<std::string, Entry> entries_;
};

} // namespace platform
