// Pictures as textures, on a renderer that draws into memory.
#include "platform/TextureCache.h"

#include "tools/driver/Headless.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

namespace {

/// A picture with clear pixels, which is given halvings, saved as a PNG file.
engine::PictureRef makePicture(const std::filesystem::path& file, glm::ivec2 size) {
    const platform::Surface pixels = platform::makeSurface(size.x, size.y);
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 200, 100, 50, 128));
    EXPECT_EQ(IMG_SavePNG(pixels.get(), file.c_str()), 0);
    return std::make_shared<const engine::Picture>(engine::Picture{file.string(), size});
}

TEST(TextureCache, HoldsOnlyTheSizesThatAreDrawn) {
    const driver::TemporaryFolder folder;
    const platform::Surface canvas = platform::makeSurface(16, 16);
    const platform::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer(
        SDL_CreateSoftwareRenderer(canvas.get()));
    platform::TextureCache cache(*renderer);
    const engine::PictureRef drawn = makePicture(folder.path() / "drawn.png", {64, 32});
    const engine::PictureRef waiting = makePicture(folder.path() / "waiting.png", {64, 32});
    constexpr std::int64_t whole = 64 * 32 * 4;

    cache.prepare(drawn);
    cache.prepare(waiting);
    cache.find(drawn, 4); // Halved once.
    cache.tidy();
    EXPECT_EQ(cache.bytes(), whole / 4);

    cache.find(drawn, 12); // Halved twice, from what was decoded already.
    cache.find(drawn, 1);
    EXPECT_EQ(cache.bytes(), whole + whole / 4 + whole / 16);
}

} // namespace
