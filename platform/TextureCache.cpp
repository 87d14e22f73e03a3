#include "platform/TextureCache.h"

#include <SDL_image.h>
#include <malloc.h>

#include <cmath>

namespace platform {
namespace {

/// The gutters of the atlases allow for two halvings.
constexpr std::size_t COARSEST_LEVEL = 2;

/// Blocks of this size or more are mapped apart from the heap.
constexpr int MAPPED_APART = 256 << 10;

/// Bilinear filtering begins to alias beyond this.
constexpr float MOST_SHRINK = 2.5f;

std::size_t levelFor(float shrink) {
    std::size_t level = 0;
    while (level < COARSEST_LEVEL && shrink > std::ldexp(MOST_SHRINK, static_cast<int>(level)))
        ++level;
    return level;
}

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
    const std::string failure = "cannot load the picture " + file;
    Surface image(checked(IMG_Load(file.c_str()), failure));
    const bool opaque = !image->format->Amask && !image->format->palette;
    const Uint32 format = opaque ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_ABGR8888;
    if (image->format->format != format)
        image.reset(checked(SDL_ConvertSurfaceFormat(image.get(), format, 0), failure));

    std::vector<Surface> levels;
    levels.push_back(std::move(image));
    while (levels.size() <= (opaque ? wanted : COARSEST_LEVEL))
        levels.push_back(halved(*levels.back()));
    return levels;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer& renderer) : renderer_(renderer) {
    // Pictures and their textures are by far the largest blocks of memory. Once one is freed, the C
    // library would raise its threshold for mapping a block apart, and from then on keep the memory of
    // freed pictures for itself. A fixed threshold gives every picture its own mapping, which goes back to
    // the system the moment the picture does.
    mallopt(M_MMAP_THRESHOLD, MAPPED_APART);
}

SDL_Texture* TextureCache::find(const engine::PictureRef& picture, float shrink) {
    Entry& entry = entries_[picture->file];
    entry.picture = picture;

    const std::size_t level = levelFor(shrink);
    if (entry.decoding.valid())
        upload(entry, entry.decoding.get());
    if (entry.levels.size() <= level)
        upload(entry, decode(picture->file, level));
    return entry.levels[level].get();
}

void TextureCache::prepare(const engine::PictureRef& picture) {
    // SDL2_image sets its decoders up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);

    Entry& entry = entries_[picture->file];
    entry.picture = picture;
    if (entry.levels.empty() && !entry.decoding.valid())
        entry.decoding = std::async(std::launch::async, decode, picture->file, 0);
}

void TextureCache::tidy() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.picture.expired(); });
    for (auto& [file, entry] : entries_)
        if (entry.decoding.valid() &&
            entry.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            upload(entry, entry.decoding.get());
}

void TextureCache::upload(Entry& entry, const std::vector<Surface>& levels) {
    entry.levels.clear();
    for (const Surface& pixels : levels) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, pixels.get());
        entry.levels.emplace_back(checked(texture, "cannot make a texture of " + entry.picture.lock()->file));
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
}

} // namespace platform
