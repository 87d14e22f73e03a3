// Font files, measured and rasterised with SDL2_ttf.
#pragma once

#include "engine/Platform.h"
#include "platform/Sdl.h"

#include <SDL_ttf.h>

#include <map>

namespace platform {

/// Opens each font when it is first needed. One that is missing or broken throws an error naming it.
class Fonts final : public engine::FontMetrics {
public:
    /// A character in white, with its coverage as alpha.
    struct Bitmap {
        Surface pixels;   ///< Null if the character has no ink.
        glm::ivec2 pen{}; ///< Where on the pixels the pen stands.
    };

    explicit Fonts(std::filesystem::path folder);
    Fonts(const Fonts&) = delete;
    ~Fonts() override;

    float advance(engine::Font font, char32_t code, char32_t next) override;
    float capHeight(engine::Font font) override;

    Bitmap rasterise(engine::Font font, char32_t code, int pixelSize, bool outline);

private:
    TTF_Font* open(engine::Font font, int pixelSize, bool outline = false);

    std::filesystem::path folder_;
    std::map<std::tuple<engine::Font, int, bool>, Owned<TTF_Font, TTF_CloseFont>> open_;
    std::map<std::tuple<engine::Font, char32_t, char32_t>, float> advances_;
};

} // namespace platform
