// The game's window, and what the player does to it.
#pragma once

#include "engine/Pointer.h"
#include "platform/Renderer.h"

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

/// The video drivers to try. Left to itself, SDL would fall back on one that shows nothing when there is no
/// display.
const char* desktopDrivers();

/// While it lives, a connection to the X server that is lost, as when the server ends, is told on the error
/// stream in the game's own words, and `last` runs before the process ends with a failure, as Xlib then
/// ends it. The game can neither draw nor unwind from there, since Xlib holds its lock on the display, but
/// it can still save and tell the error stream. The handler is set in the Xlib that SDL has loaded, so the
/// display is to be open first; where SDL does not use X, there is nothing to lose. One lives at a time.
class DisplayLoss {
public:
    explicit DisplayLoss(std::function<void()> last);
    DisplayLoss(const DisplayLoss&) = delete;
    ~DisplayLoss();
};

/// A window that is the game's screen. The screen keeps the size that the window was opened with; if the
/// window is resized, the picture and the pointer are scaled to it.
class Window final : public engine::Screen {
public:
    /// Without a size, the window covers the desktop, whose mode it leaves alone.
    Window(const char* title, std::optional<glm::ivec2> size, const std::string& iconFile, Fonts& fonts);

    glm::ivec2 size() const override { return size_; }
    float dpi() const override;
    std::vector<glm::ivec2> supportedResolutions() const override { return {size_}; }
    void setResolution(glm::ivec2 /*resolution*/) override {}
    void prepare(const engine::PictureRef& picture) override { renderer_.prepare(picture); }

    /// Takes in what has happened, waiting up to `patience` if nothing has.
    std::vector<engine::PointerEvent> readInput(std::chrono::milliseconds patience);

    /// Draws the list and shows it.
    void show(const engine::DrawList& list);

    /// The window has lost its picture, or a sharper one can be drawn.
    bool needsDrawing() const { return stale_; }

    /// The player has closed the window or asked to quit, or the game was told to end, as by SIGTERM or a
    /// hang-up.
    bool isClosed() const { return closed_; }
    bool isMinimised() const { return minimised_; }
    std::chrono::microseconds refreshPeriod() const;
    const Renderer& renderer() const { return renderer_; }

private:
    void handle(const SDL_Event& event, std::vector<engine::PointerEvent>& events);
    void handle(const SDL_WindowEvent& event, std::vector<engine::PointerEvent>& events);
    engine::Vec2 toScreen(int x, int y) const;

    SdlVideo video_;
    Owned<SDL_Window, SDL_DestroyWindow> window_;
    Renderer renderer_;
    glm::ivec2 size_;
    bool stale_ = true;
    bool closed_ = false;
    bool minimised_ = false;
};

} // namespace platform
