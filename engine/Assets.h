// Sprites by path.
#pragma once

#include "engine/Platform.h"

#include <filesystem>
#include <map>
#include <vector>

namespace engine {

/// Reads the index beside each picture; the pixels are the screen's business. A missing or broken
/// index or a missing picture throws an error that names the file.
class Assets {
public:
    Assets(std::filesystem::path folder, Screen& screen) : folder_(std::move(folder)), screen_(screen) {}

    /// Every sprite of an atlas such as "sprites/tileAtlas". An atlas stays loaded for good.
    const std::vector<SpriteRef>& atlas(const std::string& path);

    /// One sprite of an atlas, or null if it has none of that name.
    SpriteRef sprite(const std::string& atlasPath, std::string_view name);

    /// A picture of its own such as "sprites/bg0". It stays loaded only while it is in use.
    SpriteRef sprite(const std::string& path);

    /// The number of pictures loaded.
    int pictureCount() const;

private:
    std::vector<SpriteRef> read(const std::string& path) const;

    std::filesystem::path folder_;
    Screen& screen_;
    std::map<std::string, std::vector<SpriteRef>> atlases_;
    std::map<std::string, std::weak_ptr<const Sprite>> lonePictures_;
};

} // namespace engine
