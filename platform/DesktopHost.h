// The Linux desktop's language, links, log and folders.
#pragma once

#include "engine/Platform.h"

namespace platform {

/// Logs to the standard streams, and takes the language from the locale variables.
class DesktopHost : public engine::Host {
public:
    Kind kind() const override { return Kind::Desktop; }
    std::string language() const override;
    std::string version() const override;
    void openLink(const std::string& url) override;
    void log(std::string_view line) override;
    void logError(std::string_view line) override;
    std::int64_t heapBytes() const override;
};

/// Whether a link is one that the game may open: http or https, with nothing hidden in it.
bool isWebLink(std::string_view url);

/// "assets" beside the program in a build tree, else the installed data beside its folder.
std::filesystem::path assetFolder();

/// Where the user's save goes.
std::filesystem::path defaultDataFolder();

} // namespace platform
