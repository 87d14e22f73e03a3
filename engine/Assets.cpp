/*
 * Turns JSON indexes into sprites that share one picture per index, and caches them by path.
 * Atlases are held by strong references and stay, while lone pictures are held weakly and are read
 * again once their last user lets go. Both go through `read`, which either returns at least one
 * sprite or throws.
 */
#include "engine/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

using nlohmann::json;

Rect readRect(const json& numbers) {
    return {numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3)};
}

Sprite readSprite(const std::string& name, const json& entry, const PictureRef& picture) {
    const Rect ink = readRect(entry.at("rect"));
    // Without a "body" entry the body is the whole ink rectangle.
    Sprite sprite{name, picture, ink, ink, {}, entry.at("density")};
    if (entry.contains("body")) {
        sprite.body = readRect(entry["body"]);
        // The index gives the body relative to the ink's corner; this moves it into the picture's
        // coordinates, so ink x 100 and body x 5 give 105.
        sprite.body.x += ink.x;
        sprite.body.y += ink.y;
    }
    if (entry.contains("border")) {
        const json& border = entry["border"];
        sprite.border = {
            .left = border.at(0), .right = border.at(2), .top = border.at(1), .bottom = border.at(3)};
    }
    return sprite;
}

} // namespace

const std::vector<SpriteRef>& Assets::atlas(const std::string& path) {
    const auto loaded = atlases_.find(path);
    // `read` runs before anything is inserted, so a failed load leaves no entry and the next call
    // tries again.
    return loaded != atlases_.end() ? loaded->second : atlases_.emplace(path, read(path)).first->second;
}

SpriteRef Assets::sprite(const std::string& atlasPath, std::string_view name) {
    const auto& sprites = atlas(atlasPath);
    const auto found = std::ranges::find(sprites, name, &Sprite::name);
    return found == sprites.end() ? nullptr : *found;
}

SpriteRef Assets::sprite(const std::string& path) {
    SpriteRef sprite = lonePictures_[path].lock();
    if (!sprite) {
        // `read` never returns an empty list, so `front` is valid here.
        sprite = read(path).front();
        lonePictures_[path] = sprite;
    }
    return sprite;
}

int Assets::pictureCount() const {
    // Expired entries stay in the map as empty slots, so they must be left out of the count.
    const auto inUse =
        std::ranges::count_if(lonePictures_, [](const auto& p) { return !p.second.expired(); });
    return static_cast<int>(std::ssize(atlases_) + inUse);
}

std::vector<SpriteRef> Assets::read(const std::string& path) const {
    const std::filesystem::path file = folder_ / (path + ".json");
    std::ifstream stream(file);
    if (!stream)
        throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());

    std::vector<SpriteRef> sprites;
    try {
        const json index = json::parse(stream);
        const auto image = file.parent_path() / index.at("image").get<std::string>();
        if (!std::filesystem::exists(image))
            throw std::runtime_error("cannot find the picture " + image.string());

        const glm::ivec2 size{index.at("size").at(0).get<int>(), index.at("size").at(1).get<int>()};
        const auto picture = std::make_shared<const Picture>(Picture{image.string(), size});
        for (const auto& entry : index.at("sprites").items())
            sprites.push_back(
                std::make_shared<const Sprite>(readSprite(entry.key(), entry.value(), picture)));
    } catch (const json::exception&) {
        // A malformed index is reported below in the same way as one without sprites. The missing
        // picture's error is no JSON exception and passes through.
        sprites.clear();
    }
    if (sprites.empty())
        throw std::runtime_error(file.string() + " is damaged");
    screen_.prepare(sprites.front()->picture);
    return sprites;
}

} // namespace engine
