// The real game without a window, for scripts and tests.
#pragma once

#include "app/Game.h"
#include "platform/Fonts.h"
#include "platform/PreferenceFile.h"
#include "tools/driver/Headless.h"

namespace driver {

struct Setup {
    app::Options game = {}; ///< Without a data folder, a temporary one is used.
    glm::ivec2 size{1920, 1080};
    float dpi = 96;
    std::string language = "english";
    std::uint32_t seed = 1;
};

/// An active object as the player sees it.
struct Seen {
    std::string path;
    engine::Rect rect; ///< Screen pixels.
    std::optional<std::string> sprite;
    std::optional<std::string> text;
};

/// Runs the game with its real scenes, assets and save file, at exactly 60 frames to the second and as fast
/// as it can. The save file keeps the same time, so that a failed save is tried again after as many frames
/// on any machine. It begins with the main menu's first frame run.
class Driver {
public:
    static constexpr int FRAME_RATE = 60;

    explicit Driver(const Setup& setup);
    ~Driver();

    /// Runs one frame with these events.
    void frame(std::initializer_list<engine::PointerEvent> events = {});

    void tap(engine::Vec2 position);
    void wait(double seconds);

    /// Goes straight to a game of this layout.
    void startGame(const std::string& key);

    /// Every active object, from back to front.
    std::vector<Seen> look();

    /// Draws the frame into a PNG file, or throws.
    void saveShot(const std::string& file);

    engine::Engine& engine() { return game_.engine(); }

    FixedScreen screen;
    RecordingAudio audio;
    RecordingHost host;

private:
    struct Easel;

    /// The data folder unless the options name one.
    const std::filesystem::path& dataFolder(const app::Options& options);

    /// The time of the frames run so far, which the save file asks for.
    platform::PreferenceFile::Clock::time_point now() const;

    std::optional<TemporaryFolder> scratch_;
    /// Its own count, since the save file still asks for the time as it is destroyed, after the game.
    std::int64_t frames_ = 0;
    platform::PreferenceFile preferences_;
    platform::Fonts fonts_;
    app::Game game_;
    std::unique_ptr<Easel> easel_; ///< Set up for the first shot.
};

} // namespace driver
