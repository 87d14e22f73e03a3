// All that the engine needs of the machine it runs on. A port implements these and `Advertising.h`,
// feeds `Engine::runFrame` with time and pointer events, and draws the `DrawList` it gets back.
#pragma once

#include "engine/DrawList.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DisplayAds;
class VideoAds;

/// What the game is drawn on. Its size does not change while the game runs.
class Screen {
public:
    enum class Orientation { LandscapeLeft, LandscapeRight, Other };

    virtual ~Screen() = default;

    /// In pixels.
    virtual glm::ivec2 size() const = 0;

    /// Dots per inch, or 0 where the platform does not know.
    virtual float dpi() const = 0;

    /// Unless the device can be turned, this follows from the shape.
    virtual Orientation orientation() const {
        return size().x > size().y ? Orientation::LandscapeLeft : Orientation::Other;
    }

    virtual std::vector<glm::ivec2> supportedResolutions() const = 0;

    /// Asks for the whole screen at this resolution.
    virtual void setResolution(glm::ivec2 resolution) = 0;

    /// A hint that a picture will soon be drawn.
    virtual void prepare(const PictureRef& /*picture*/) {}
};

/// Plays clips by their path, such as "sounds/win". Each has one voice.
class Audio {
public:
    virtual ~Audio() = default;

    /// Makes a clip ready to play. False if there is none at this path.
    virtual bool load(const std::string& clip) = 0;

    /// Plays a loaded clip from its beginning.
    virtual void play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(const std::string& clip) = 0;

    /// Scales the volume of everything, from 0 to 1.
    virtual void setListenerVolume(float volume) = 0;
};

/// The measures of text, in units of the font size.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    /// How far the pen moves on after `code` when `next` follows it.
    virtual float advance(Font font, char32_t code, char32_t next) = 0;
    virtual float capHeight(Font font) = 0;
};

/// Integers and strings that outlast the process. A missing key reads as 0 or as empty.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteAll() = 0;

    /// Stores all changes so far, together or not at all. The engine calls it at the end of each frame.
    virtual void commit() = 0;

    /// After a commit that failed, the seconds until one may try again; infinite when none has failed. The
    /// engine runs a frame then, even in a game that is otherwise idle.
    virtual float secondsToRetry() const { return INFINITY; }
};

/// The operating system's odds and ends.
class Host {
public:
    enum class Kind { Desktop, Android };

    virtual ~Host() = default;

    virtual Kind kind() const = 0;

    /// The user's language by its English name, such as "Italian".
    virtual std::string language() const = 0;

    /// The application's version.
    virtual std::string version() const = 0;

    virtual void openLink(const std::string& url) = 0;
    virtual void log(std::string_view line) = 0;
    virtual void logError(std::string_view line) = 0;

    /// An error that ends the game or loses the player's progress, which must reach a player who has no
    /// terminal to read.
    virtual void alert(std::string_view line) { logError(line); }

    virtual std::int64_t heapBytes() const = 0;
};

struct Platform {
    Screen& screen;
    Audio& audio;
    FontMetrics& fonts;
    Preferences& preferences;
    Host& host;
    DisplayAds& displayAds;
    VideoAds& videoAds;
    std::filesystem::path assetFolder;
    std::uint32_t randomSeed;
};

} // namespace engine
