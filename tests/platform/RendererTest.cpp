// Drawing on SDL's software renderer, which the game falls back on without a GPU, in a window in memory.
#include "platform/Renderer.h"

#include "platform/DesktopHost.h"
#include "tools/driver/Headless.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <functional>

namespace {

using engine::Rect;
using engine::Vec2;
using engine::WHITE;

constexpr glm::ivec2 WINDOW{720, 540};
constexpr SDL_Color BLACK{0, 0, 0, 255};

bool operator==(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// An opaque picture of `size` with the colour `colorAt` at each pixel, saved as a PNG file.
engine::PictureRef savePicture(const std::filesystem::path& file, glm::ivec2 size,
                               const std::function<SDL_Color(int, int)>& colorAt) {
    const platform::Surface pixels(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const SDL_Color color = colorAt(x, y);
            Uint8* pixel = static_cast<Uint8*>(pixels->pixels) + std::ptrdiff_t{y} * pixels->pitch +
                           std::ptrdiff_t{x} * 3;
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
        }
    EXPECT_EQ(IMG_SavePNG(pixels.get(), file.c_str()), 0);
    return std::make_shared<const engine::Picture>(engine::Picture{file.string(), size});
}

/// A colour that tells a texel from its neighbours, by a long step in red along a row and in green down a
/// column.
SDL_Color patterned(int x, int y) {
    return {static_cast<Uint8>(x * 97 % 256), static_cast<Uint8>(y * 89 % 256),
            static_cast<Uint8>((x + y) * 53 % 256), 255};
}

/// The largest difference of a channel.
int differenceOf(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// The channels of a picture's `source` drawn over `target` at a place in the window, as a GPU's bilinear
/// filtering finds them within a texture that holds the source alone.
glm::vec3 filteredAt(const std::function<SDL_Color(int, int)>& colorAt, Rect source, Rect target,
                     Vec2 place) {
    const Vec2 texel = glm::clamp(source.low() + (place - target.low()) * source.size() / target.size(),
                                  source.low() + 0.5f, source.high() - 0.5f) -
                       0.5f;
    const glm::ivec2 low = glm::floor(texel);
    const glm::ivec2 high = glm::min(low + 1, glm::ivec2(source.high()) - 1);
    const Vec2 weight = texel - Vec2(low);
    const auto channels = [&](int x, int y) {
        const SDL_Color color = colorAt(x, y);
        return glm::vec3(color.r, color.g, color.b);
    };
    return glm::mix(glm::mix(channels(low.x, low.y), channels(high.x, low.y), weight.x),
                    glm::mix(channels(low.x, high.y), channels(high.x, high.y), weight.x), weight.y);
}

SDL_Color pixelOf(const SDL_Surface& shot, int x, int y) {
    const Uint8* pixel =
        static_cast<const Uint8*>(shot.pixels) + std::ptrdiff_t{y} * shot.pitch + std::ptrdiff_t{x} * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// Whether `isRight` takes every pixel of a shot, or else how many it does not and where the first is.
testing::AssertionResult everyPixel(const SDL_Surface& shot,
                                    const std::function<bool(int, int, SDL_Color)>& isRight) {
    int wrong = 0;
    glm::ivec2 first{};
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x)
            if (!isRight(x, y, pixelOf(shot, x, y)) && wrong++ == 0)
                first = {x, y};
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << wrong << " pixels are wrong, the first at " << first.x << ", " << first.y;
}

/// The game's renderer on SDL's software renderer, which is chosen for it and forgotten after.
struct SoftwareRenderer : testing::Test {
    struct SoftwareDriver {
        SoftwareDriver() { SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE); }
        SoftwareDriver(const SoftwareDriver&) = delete;
        ~SoftwareDriver() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }
    };

    SoftwareRenderer() {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window.get()), &info);
        EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0U) << info.name;
    }

    /// The window after it has drawn `quad` alone, on black.
    platform::Surface draw(const engine::Quad& quad) {
        renderer.draw({quad}, Vec2(WINDOW));
        platform::Surface shot = platform::makeSurface(WINDOW.x, WINDOW.y);
        EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window.get()), nullptr, shot->format->format,
                                       shot->pixels, shot->pitch),
                  0);
        return shot;
    }

    const driver::TemporaryFolder folder;
    const SoftwareDriver software;
    const platform::SdlVideo video{"dummy"};
    const platform::Owned<SDL_Window, SDL_DestroyWindow> window{platform::checked(
        SDL_CreateWindow("", 0, 0, WINDOW.x, WINDOW.y, SDL_WINDOW_HIDDEN), "cannot make a window")};
    platform::Fonts fonts{platform::assetFolder() / "fonts"};
    platform::Renderer renderer{*window, fonts};
};

// A picture drawn one to one, larger than a piece of SDL's triangles, shows every texel at its own pixel
// across the seams between pieces and up to its edges, which are where a GPU puts them: at whatever fraction
// of a pixel, turned half round or not, and in one colour or fading to another, which SDL draws as triangles.
TEST_F(SoftwareRenderer, DrawsEachTexelOfAPictureAtItsOwnPixel) {
    constexpr glm::ivec2 size{700, 520};
    const engine::PictureRef picture = savePicture(folder.path() / "pattern.png", size, patterned);
    const engine::Color fading{1, 1, 1, 254.f / 255};
    struct Case {
        Vec2 corner;
        bool turned;
        engine::Color bottom;
    };
    for (const Case& drawn : {Case{{0, 0}, false, WHITE}, Case{{10.3f, 7.6f}, false, WHITE},
                              Case{{3.7f, 12.45f}, false, fading}, Case{{10.3f, 7.6f}, false, fading},
                              Case{{10.3f, 7.6f}, true, WHITE}, Case{{3.7f, 12.45f}, true, fading}}) {
        SCOPED_TRACE(testing::Message()
                     << "at " << drawn.corner.x << ", " << drawn.corner.y << (drawn.turned ? ", turned" : "")
                     << (drawn.bottom != WHITE ? ", fading" : ""));
        engine::Quad quad{picture, Rect::between(Vec2(0), Vec2(size)),
                          Rect::between(drawn.corner, drawn.corner + Vec2(size)), WHITE, drawn.bottom};
        if (drawn.turned) {
            quad.angle = 180;
            quad.pivot = quad.target.centre();
        }
        const platform::Surface shot = draw(quad);

        const glm::ivec2 origin = glm::ceil(drawn.corner - 0.5f);
        EXPECT_TRUE(everyPixel(*shot, [&](int x, int y, SDL_Color seen) {
            const glm::ivec2 texel = glm::ivec2(x, y) - origin;
            const bool inside =
                glm::all(glm::greaterThanEqual(texel, glm::ivec2(0))) && glm::all(glm::lessThan(texel, size));
            const glm::ivec2 shown = drawn.turned ? size - 1 - texel : texel;
            return differenceOf(seen, inside ? patterned(shown.x, shown.y) : BLACK) <= 2;
        }));
    }
}

// A slice of a picture stretched far along a row and squeezed down a column, as a panel's middle is, keeps to
// the quad's mapping within a pixel everywhere, filtered as a GPU filters it, and shows nothing of the
// picture beside it.
TEST_F(SoftwareRenderer, StretchesASliceWithinAPixelOfItsMapping) {
    // Across the slice red rises; down it a green line one texel thick.
    const auto slice = [](int x, int y) {
        if (x < 8 || x >= 16)
            return SDL_Color{255, 255, 255, 255};
        return SDL_Color{static_cast<Uint8>((x - 8) * 32), static_cast<Uint8>(y == 20 ? 255 : 0), 0, 255};
    };
    const engine::PictureRef picture = savePicture(folder.path() / "slice.png", {24, 64}, slice);
    const Rect source{8, 0, 8, 64};
    const Rect target{20.4f, 10.3f, 600.6f, 27.7f};
    const platform::Surface shot = draw({picture, source, target, WHITE, WHITE});

    const glm::ivec2 low = glm::ceil(target.low() - 0.5f);
    const glm::ivec2 high = glm::ceil(target.high() - 0.5f);
    EXPECT_TRUE(everyPixel(*shot, [&](int x, int y, SDL_Color seen) {
        if (x < low.x || x >= high.x || y < low.y || y >= high.y)
            return seen == BLACK;
        const glm::vec3 channels(seen.r, seen.g, seen.b);
        const Vec2 middle = Vec2(glm::ivec2(x, y)) + 0.5f;
        for (float dy = -1; dy <= 1; dy += 0.25f)
            for (float dx = -1; dx <= 1; dx += 0.25f)
                if (glm::all(glm::lessThanEqual(
                        glm::abs(filteredAt(slice, source, target, middle + Vec2(dx, dy)) - channels),
                        glm::vec3(8))))
                    return true;
        return false;
    }));
}

// A line one texel thick squeezed down a column, as a panel's outline is on a smaller screen, lies in the row
// where a GPU draws it and is as bright: the texels that a quad's edges take are those at their whole pixels.
TEST_F(SoftwareRenderer, KeepsASqueezedThinLineInItsRow) {
    const auto line = [](int, int y) { return y == 3 ? SDL_Color{255, 255, 255, 255} : BLACK; };
    const engine::PictureRef picture = savePicture(folder.path() / "line.png", {4, 88}, line);
    const Rect source{0, 0, 4, 88};
    const Rect target{10, 5.51f, 600, 51.25f};
    const platform::Surface shot = draw({picture, source, target, WHITE, WHITE});
    EXPECT_TRUE(everyPixel(*shot, [&](int x, int y, SDL_Color seen) {
        const Vec2 middle = Vec2(glm::ivec2(x, y)) + 0.5f;
        const float expected =
            x >= 10 && x < 610 && y >= 6 && y < 57 ? filteredAt(line, source, target, middle).g : 0;
        return std::abs(seen.g - expected) <= 24;
    }));
}

// SDL's triangles overflow when a large one takes its texels from far into a wide texture, and read elsewhere
// in it or outside it. A quad that fades, which SDL draws as triangles, is cut into pieces that it takes, and
// shows only the part of the picture that it is given.
TEST_F(SoftwareRenderer, DrawsALargeFadingQuadFromFarIntoAWideTexture) {
    const SDL_Color orange{200, 100, 50, 255};
    const engine::PictureRef picture = savePicture(folder.path() / "wide.png", {4096, 8}, [&](int x, int) {
        return x >= 4000 && x < 4064 ? orange : SDL_Color{0, 0, 255, 255};
    });
    const engine::Color fading{1, 1, 1, 250.f / 255};
    const platform::Surface shot =
        draw({picture, {4000, 0, 64, 8}, Rect::between(Vec2(0), Vec2(WINDOW)), WHITE, fading});
    EXPECT_TRUE(everyPixel(*shot, [&](int, int, SDL_Color seen) { return differenceOf(seen, orange) <= 5; }));
}

} // namespace
