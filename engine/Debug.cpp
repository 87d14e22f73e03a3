/*
 * Appends debug glyphs directly to the draw list, and tallies the scene by walking the node tree
 * from its root. The tree supplies every count but the textures, which come from the asset cache.
 */
#include "engine/Debug.h"

#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <set>

namespace engine {
namespace {

constexpr float LINE_HEIGHT = 1.25f;

void count(const Node& node, ObjectCounts& counts, std::set<Material>& materials) {
    // A node without a name is not counted itself, but its components and children still are.
    counts.nodes += !node.name.empty();
    for (const auto& component : node.components()) {
        ++counts.components;
        counts.meshes += dynamic_cast<const Graphic*>(component.get()) != nullptr;
        if (const auto* source = dynamic_cast<const AudioSource*>(component.get()))
            counts.audioClips += source->hasClip();
        // The set spans the whole walk, so a material shared by several images counts once.
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            materials.insert(image->material);
    }
    for (const auto& child : node.children())
        count(*child, counts, materials);
}

} // namespace

void DebugText::label(Rect rect, std::string_view text, const TextStyle& style) {
    const auto size = static_cast<float>(style.fontSize);
    const Vec2 corner = rect.low() + style.contentOffset + Vec2(style.padding.left, style.padding.top);
    // The pen starts one font size below the corner, so that the first line hangs beneath it.
    Vec2 pen = corner + Vec2(0, size);
    for (const char32_t code : decodeUtf8(text)) {
        if (code == U'\n') {
            pen = {corner.x, pen.y + size * LINE_HEIGHT};
            continue;
        }
        // The list runs from back to front, so the black outline must go in before the character
        // it lies behind.
        list_.emplace_back(Glyph{{}, code, pen, size, rgb(0), rgb(0), true});
        list_.emplace_back(Glyph{{}, code, pen, size, style.color, style.color});
        pen.x += fonts().advance({}, code, U' ') * size;
    }
}

void DebugText::line(std::string_view text) {
    const TextStyle style{.padding = {.left = 4}};
    label({0, nextLineTop_}, text, style);
    // At the default size of 14 each line moves the next one down by 17.5 pixels.
    nextLineTop_ += static_cast<float>(style.fontSize) * LINE_HEIGHT;
}

ObjectCounts countObjects() {
    ObjectCounts counts{.textures = assets().pictureCount()};
    std::set<Material> materials;
    count(stage().root(), counts, materials);
    counts.materials = static_cast<int>(materials.size());
    return counts;
}

} // namespace engine
