// The yardstick: the least that SDL needs to show the same pictures.
#pragma once

#include "engine/DrawList.h"
#include "platform/Sdl.h"

#include <SDL_image.h>

#include <map>

namespace probes {

inline constexpr glm::ivec2 SCREEN{1920, 1080};

/// A window that copies sprites with no engine behind it, and no text.
class BareLoop {
public:
    BareLoop()
        : window_(platform::checked(SDL_CreateWindow("", 0, 0, SCREEN.x, SCREEN.y, SDL_WINDOW_OPENGL),
                                    "no window")),
          renderer_(platform::checked(SDL_CreateRenderer(window_.get(), -1, 0), "no renderer")) {}

    /// Loads the pictures that are new to it, and shows the quads.
    void show(const std::vector<engine::Quad>& quads) {
        SDL_PumpEvents();
        SDL_RenderClear(renderer_.get());
        for (const engine::Quad& quad : quads) {
            const glm::ivec4 part{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
            const SDL_Rect source{part[0], part[1], part[2], part[3]};
            const SDL_FRect target{quad.target.x, quad.target.y, quad.target.width, quad.target.height};
            SDL_RenderCopyF(renderer_.get(), texture(*quad.picture), &source, &target);
        }
        SDL_RenderPresent(renderer_.get());
    }

private:
    SDL_Texture* texture(const engine::Picture& picture) {
        platform::Texture& loaded = textures_[&picture];
        if (!loaded) {
            loaded.reset(
                platform::checked(IMG_LoadTexture(renderer_.get(), picture.file.c_str()), picture.file));
            SDL_SetTextureScaleMode(loaded.get(), SDL_ScaleModeLinear);
        }
        return loaded.get();
    }

    platform::SdlVideo video_{"x11,wayland"};
    platform::Owned<SDL_Window, SDL_DestroyWindow> window_;
    platform::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    std::map<const engine::Picture*, platform::Texture> textures_;
};

} // namespace probes
