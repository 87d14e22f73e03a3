// Pictures as textures, on a renderer that draws into memory.
#include "platform/TextureCache.h"

#include "tools/driver/Headless.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

namespace {

/// A picture saved as a PNG file. One with clear pixels is given halvings; an opaque one only the sizes asked
/// for, so that another size is decoded apart.
engine::PictureRef makePicture(const std::filesystem::path& file, glm::ivec2 size, bool opaque = false) {
    const platform::Surface pixels =
        opaque
            ? platform::Surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24))
            : platform::makeSurface(size.x, size.y);
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 200, 100, 50, 128));
    EXPECT_EQ(IMG_SavePNG(pixels.get(), file.c_str()), 0);
    return std::make_shared<const engine::Picture>(engine::Picture{file.string(), size});
}

/// A cache on a renderer that draws into memory.
struct TextureCache : testing::Test {
    const driver::TemporaryFolder folder;
    const platform::Surface canvas = platform::makeSurface(16, 16);
    const platform::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer{
        SDL_CreateSoftwareRenderer(canvas.get())};
    platform::TextureCache cache{*renderer};
};

TEST_F(TextureCache, HoldsOnlyTheSizesThatAreDrawn) {
    const engine::PictureRef drawn = makePicture(folder.path() / "drawn.png", {64, 32});
    const engine::PictureRef waiting = makePicture(folder.path() / "waiting.png", {64, 32});
    constexpr std::int64_t whole = std::int64_t{64} * 32 * 4;

    cache.prepare(drawn);
    cache.prepare(waiting);
    cache.find(drawn, 4); // Halved once.
    cache.tidy();
    EXPECT_EQ(cache.bytes(), whole / 4);

    cache.find(drawn, 12); // Halved twice, from what was decoded already.
    cache.find(drawn, 1);
    EXPECT_EQ(cache.bytes(), whole + whole / 4 + whole / 16);
}

/// Holds the thread that wakes the frame loop at the moment it does so, until the loop has had its look.
struct HeldWakeUp {
    HeldWakeUp() { SDL_AddEventWatch(hold, this); }
    HeldWakeUp(const HeldWakeUp&) = delete;
    ~HeldWakeUp() {
        release();
        SDL_DelEventWatch(hold, this);
    }

    bool waitForIt() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [this] { return woken; });
    }

    void release() {
        const std::scoped_lock lock(mutex);
        looked = true;
        changed.notify_all();
    }

    static int hold(void* self, SDL_Event* event) {
        if (event->type == SDL_USEREVENT) {
            auto& held = *static_cast<HeldWakeUp*>(self);
            std::unique_lock lock(held.mutex);
            held.woken = true;
            held.changed.notify_all();
            held.changed.wait(lock, [&] { return held.looked; });
        }
        return 0;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool woken = false;
    bool looked = false;
};

TEST_F(TextureCache, WakesTheLoopOnlyOnceTheSharperSizeCanBeDrawn) {
    const engine::PictureRef picture = makePicture(folder.path() / "opaque.png", {64, 32}, true);
    const auto widthOf = [](SDL_Texture* texture) {
        int width = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
        return width;
    };

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    {
        HeldWakeUp wakeUp;
        ASSERT_EQ(widthOf(cache.find(picture, 1)), 64);
        ASSERT_EQ(widthOf(cache.find(picture, 4)), 64) << "the whole size stands in for the half";
        ASSERT_TRUE(wakeUp.waitForIt());
        EXPECT_EQ(widthOf(cache.find(picture, 4)), 32);
    }
    SDL_FlushEvent(SDL_USEREVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
