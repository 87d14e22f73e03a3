// The yardstick: the least that SDL needs to show the same pictures.
#pragma once

#include "engine/Geometry.h"
#include "platform/Sdl.h"

#include <SDL_image.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace probes {

inline constexpr glm::ivec2 SCREEN{1920, 1080};

/// A rectangle of a picture file, and where on the screen it goes.
struct BareSprite {
    std::string file;
    engine::Rect source;
    engine::Rect target;
    int halvings = 0; ///< As the game draws it: shrunk much, a picture would alias.
};

/// A window that copies sprites with no engine behind it, and no text. It holds a texture for each file that
/// it has shown, read with SDL2_image, halved and filtered as the game's are, and nothing else.
class BareLoop {
public:
    BareLoop()
        : window_(platform::checked(SDL_CreateWindow("", 0, 0, SCREEN.x, SCREEN.y, SDL_WINDOW_OPENGL),
                                    "no window")),
          renderer_(platform::checked(SDL_CreateRenderer(window_.get(), -1, 0), "no renderer")) {}

    /// Loads the pictures that are new to it, and shows the sprites.
    void show(const std::vector<BareSprite>& sprites) {
        SDL_PumpEvents();
        SDL_RenderClear(renderer_.get());
        for (const BareSprite& sprite : sprites) {
            const glm::ivec4 part =
                glm::vec4(sprite.source.x, sprite.source.y, sprite.source.width, sprite.source.height) /
                std::exp2f(static_cast<float>(sprite.halvings));
            const SDL_Rect source{part[0], part[1], part[2], part[3]};
            const SDL_FRect target{sprite.target.x, sprite.target.y, sprite.target.width,
                                   sprite.target.height};
            SDL_RenderCopyF(renderer_.get(), texture(sprite), &source, &target);
        }
        SDL_RenderPresent(renderer_.get());
    }

    /// Forgets the textures, so that the next `show` loads its pictures afresh.
    void forget() { textures_.clear(); }

private:
    SDL_Texture* texture(const BareSprite& sprite) {
        platform::Texture& loaded = textures_[sprite.file];
        if (!loaded) {
            platform::Surface pixels(platform::checked(IMG_Load(sprite.file.c_str()), sprite.file));
            pixels.reset(platform::checked(
                SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ABGR8888, 0), sprite.file));
            for (int i = 0; i < sprite.halvings; ++i)
                pixels = halved(*pixels);
            loaded.reset(
                platform::checked(SDL_CreateTextureFromSurface(renderer_.get(), pixels.get()), sprite.file));
            SDL_SetTextureScaleMode(loaded.get(), SDL_ScaleModeLinear);
        }
        return loaded.get();
    }

    /// The average of each square of four pixels.
    static platform::Surface halved(const SDL_Surface& source) {
        platform::Surface half = platform::makeSurface(source.w / 2, source.h / 2);
        for (int y = 0; y < half->h; ++y)
            for (int x = 0; x < half->w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int dx, int dy) {
                        return static_cast<const Uint8*>(
                            source.pixels)[(2 * y + dy) * source.pitch + (2 * x + dx) * 4 + c];
                    };
                    static_cast<Uint8*>(half->pixels)[y * half->pitch + x * 4 + c] =
                        static_cast<Uint8>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
        return half;
    }

    platform::SdlVideo video_{"x11,wayland"};
    platform::Owned<SDL_Window, SDL_DestroyWindow> window_;
    platform::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    std::map<std::string, platform::Texture> textures_;
};

} // namespace probes
