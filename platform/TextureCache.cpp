#include "platform/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

namespace platform {
namespace {

/// The gutters of the atlases allow for two halvings.
constexpr std::size_t COARSEST_LEVEL = 2;

/// Bilinear filtering begins to alias beyond this.
constexpr float MOST_SHRINK = 2.5f;

/// How long the halvings that a scene has not drawn yet stay decoded once it has drawn the picture, for one
/// that appears a little later, as the sizes of a popup do while it grows.
constexpr auto SPARE_TIME = std::chrono::seconds(2);

/// A halving that has not been drawn for this long, while another of the same picture has, is freed.
constexpr auto UNUSED_TIME = std::chrono::seconds(5);

/// The pictures have their colour bled into the clear pixels, so each channel can be averaged by itself.
Surface halved(const SDL_Surface& source) {
    Surface half(
        checked(SDL_CreateRGBSurfaceWithFormat(0, source.w / 2, source.h / 2, 32, source.format->format),
                "cannot make a picture"));
    for (std::ptrdiff_t y = 0; y < half->h; ++y) {
        const Uint8* upper = static_cast<const Uint8*>(source.pixels) + 2 * y * source.pitch;
        const Uint8* lower = upper + source.pitch;
        Uint8* out = static_cast<Uint8*>(half->pixels) + y * half->pitch;
        for (int x = half->w; x > 0; --x, upper += 8, lower += 8, out += 4)
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<Uint8>((upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4);
    }
    return half;
}

/// A picture and its halvings. An opaque one is a background and keeps its size on screen, so it gets only
/// as many as are wanted.
std::vector<Surface> decode(const std::string& file, std::size_t wanted) {
    Surface image(loadPicture(file));
    const bool opaque = !image->format->Amask && !image->format->palette;
    const Uint32 format = opaque ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_ABGR8888;
    if (image->format->format != format)
        image.reset(
            checked(SDL_ConvertSurfaceFormat(image.get(), format, 0), "cannot load the picture " + file));

    std::vector<Surface> levels;
    levels.push_back(std::move(image));
    while (levels.size() <= (opaque ? wanted : COARSEST_LEVEL))
        levels.push_back(halved(*levels.back()));
    return levels;
}

/// Runs the work on a thread of its own. A thread that cannot start, as past a limit on the user's
/// processes or on memory, stops the game with what failed.
template <class... Work>
auto inThread(Work&&... work) {
    try {
        return std::async(std::launch::async, std::forward<Work>(work)...);
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), "cannot start a thread to decode the pictures");
    }
}

/// A decoding that is over.
bool isReady(const std::future<std::vector<Surface>>& decoding) {
    return decoding.valid() && decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

std::size_t TextureCache::levelFor(float shrink) {
    std::size_t level = 0;
    while (level < COARSEST_LEVEL && shrink > std::ldexp(MOST_SHRINK, static_cast<int>(level)))
        ++level;
    return level;
}

SDL_Texture* TextureCache::find(const engine::PictureRef& picture, float shrink) {
    Entry& entry = entries_[picture->file];
    entry.picture = picture;

    const std::size_t level = levelFor(shrink);
    if (entry.decoding.valid() && (entry.levels.empty() || isReady(entry.decoding)))
        take(entry, entry.decoding.get());
    if (level < entry.levels.size() && entry.levels[level].texture) {
        entry.levels[level].drawn = now_;
        return entry.levels[level].texture.get();
    }
    if (level < entry.spare.size() && entry.spare[level])
        return upload(entry, level);

    // A size that the picture already has stands in, the nearest finer one if there is one, while the one
    // asked for is decoded: a frame does not wait for that.
    for (const std::size_t other : {level - 1, level - 2, level + 1, level + 2}) {
        if (other >= entry.levels.size() || !entry.levels[other].texture)
            continue;
        if (!entry.decoding.valid()) {
            std::packaged_task<std::vector<Surface>()> task(std::bind_front(decode, picture->file, level));
            entry.decoding = task.get_future();
            // The frame loop, woken, draws the sharper picture only if it can take it at once: so the
            // wake-up comes after the result is ready, and not as the last step of making it.
            entry.waking = inThread([task = std::move(task)]() mutable {
                task();
                SDL_Event done{SDL_USEREVENT};
                SDL_PushEvent(&done);
            });
        }
        entry.levels[other].drawn = now_;
        return entry.levels[other].texture.get();
    }
    take(entry, decode(picture->file, level));
    return upload(entry, level);
}

void TextureCache::prepare(const engine::PictureRef& picture) {
    // SDL2_image sets its decoders up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);

    Entry& entry = entries_[picture->file];
    entry.picture = picture;
    if (entry.levels.empty() && entry.spare.empty() && !entry.decoding.valid())
        entry.decoding = inThread(decode, picture->file, 0);
}

void TextureCache::tidy() {
    now_ = Time::now();
    std::erase_if(entries_, [](const auto& entry) { return entry.second.picture.expired(); });
    for (auto& [file, entry] : entries_) {
        if (isReady(entry.decoding))
            take(entry, entry.decoding.get());
        Time::time_point lastDrawn{};
        for (const Level& level : entry.levels)
            if (level.texture)
                lastDrawn = std::max(lastDrawn, level.drawn);
        if (lastDrawn == Time::time_point{})
            continue; // Decoded for a scene that is still to come, however long it takes.
        if (now_ - entry.decoded > SPARE_TIME)
            entry.spare.clear();
        for (Level& level : entry.levels)
            if (level.texture && lastDrawn - level.drawn > UNUSED_TIME)
                level.texture.reset();
    }
}

std::int64_t TextureCache::bytes() const {
    std::int64_t total = 0;
    for (const auto& [file, entry] : entries_)
        for (const Level& level : entry.levels)
            total += level.texture ? textureBytes(*level.texture) : 0;
    return total;
}

void TextureCache::take(Entry& entry, std::vector<Surface> pixels) {
    entry.spare = std::move(pixels);
    entry.decoded = now_;
}

SDL_Texture* TextureCache::upload(Entry& entry, std::size_t level) {
    const Surface pixels = std::move(entry.spare[level]);
    SDL_Texture* texture = checked(SDL_CreateTextureFromSurface(&renderer_, pixels.get()),
                                   "cannot make a texture of " + entry.picture.lock()->file);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.levels.resize(std::max(entry.levels.size(), level + 1));
    entry.levels[level] = {Texture(texture), now_};
    return texture;
}

} // namespace platform
