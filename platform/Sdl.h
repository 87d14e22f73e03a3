// SDL's objects with owners, and its failures as exceptions.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;

/// Passes on a result that is not null or false, and throws `failure` with SDL's reason for one that is.
template <class T>
T checked(T result, const std::string& failure) {
    if (!result)
        throw std::runtime_error(failure + ": " + SDL_GetError());
    return result;
}

/// Opens a file for SDL to read or write, and throws `failure` with the system's reason for one that cannot
/// be opened, which SDL's own leaves out.
inline SDL_RWops* openFile(const std::string& file, const char* mode, const std::string& failure) {
    SDL_RWops* opened = SDL_RWFromFile(file.c_str(), mode);
    if (!opened)
        throw std::system_error(errno, std::generic_category(), failure);
    return opened;
}

/// The picture in a file, which throws, naming the file, where it cannot be opened or read.
inline Surface loadPicture(const std::string& file) {
    const std::string failure = "cannot load the picture " + file;
    return Surface(checked(IMG_Load_RW(openFile(file, "rb", failure), 1), failure));
}

/// A blank surface with the bytes R, G, B, A for each pixel.
inline Surface makeSurface(int width, int height) {
    return Surface(checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                           "cannot make a picture"));
}

/// What a texture of four bytes a pixel takes, in memory or on the GPU.
inline std::int64_t textureBytes(SDL_Texture& texture) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &width, &height);
    return std::int64_t{width} * height * 4;
}

/// Keeps SDL's video running for as long as it lives.
class SdlVideo {
public:
    /// `drivers` are the names to try, separated by commas, unless the user has chosen one.
    explicit SdlVideo(const char* drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
        checked(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "cannot open the display");
    }
    SdlVideo(const SdlVideo&) = delete;
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

} // namespace platform
