// Stand-ins for the devices, which take note of what the game asks of them.
#pragma once

#include "platform/DesktopHost.h"
#include "platform/Sweeper.h"

#include <set>

namespace driver {

struct FixedScreen final : engine::Screen {
    explicit FixedScreen(glm::ivec2 screenSize, float screenDpi = 96)
        : pixels(screenSize), density(screenDpi), resolutions{screenSize} {}

    glm::ivec2 size() const override { return pixels; }
    float dpi() const override { return density; }
    std::vector<glm::ivec2> supportedResolutions() const override { return resolutions; }
    void setResolution(glm::ivec2 resolution) override { requested = resolution; }

    glm::ivec2 pixels;
    float density;
    std::vector<glm::ivec2> resolutions;
    glm::ivec2 requested{};
};

struct RecordingAudio final : engine::Audio {
    bool load(const std::string& clip) override {
        const std::string stem = platform::assetFolder() / clip;
        return std::filesystem::exists(stem + ".wav") || std::filesystem::exists(stem + ".ogg");
    }

    void play(const std::string& clip, float /*volume*/, bool loop) override {
        played.push_back(std::filesystem::path(clip).filename());
        if (loop)
            looping.insert(clip);
    }

    void stop(const std::string& clip) override { looping.erase(clip); }
    void setListenerVolume(float volume) override { listenerVolume = volume; }

    std::vector<std::string> played; ///< By sound name.
    std::set<std::string> looping;
    float listenerVolume = 1;
};

struct RecordingHost final : platform::DesktopHost {
    explicit RecordingHost(std::string userLanguage = "english") : spoken(std::move(userLanguage)) {}

    Kind kind() const override { return device; }
    std::string language() const override { return spoken; }
    void openLink(const std::string& url) override { links.push_back(url); }
    void log(std::string_view line) override { lines.emplace_back(line); }
    void logError(std::string_view line) override { log(line); }
    void alert(std::string_view line) override {
        log(line);
        alerts.emplace_back(line);
    }

    Kind device = Kind::Desktop;
    std::string spoken;
    std::vector<std::string> links;
    std::vector<std::string> lines;
    std::vector<std::string> alerts; ///< Those of the lines that the player would also see in a window.
};

/// A new, empty folder in the temporary folder, under its real path, which goes with this object, or with the
/// program where that ends without it, as by a signal or a crash (see platform/Sweeper.h).
class TemporaryFolder {
public:
    TemporaryFolder();

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    platform::SweptFolder folder_;
};

} // namespace driver
