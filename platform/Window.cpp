#include "platform/Window.h"

#include "platform/Process.h"
#include "platform/Streams.h"

#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

const char* desktopDrivers() {
    return SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
}

namespace {

using Kind = engine::PointerEvent::Kind;

/// The errors that the X server has reported to the trap that is set. Xlib hands its handler nothing of ours
/// to keep them in.
int xErrorsCaught = 0;

/// While it lives, an error that the X server reports is counted, where Xlib's own handler would end the
/// process at once. A graphics driver that does not match the server, or a display without OpenGL, fails that
/// way inside SDL_CreateWindow, where SDL tries a GL context without a handler of its own. The handler is set
/// in the very Xlib that SDL has loaded; where SDL does not use X, there is none to set and nothing to catch.
class XErrorTrap {
public:
    XErrorTrap() : xlib_(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        if (!xlib_)
            return;
        setHandler_ = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(xlib_, "XSetErrorHandler"));
        sync_ = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(xlib_, "XSync"));
        if (setHandler_ && sync_) {
            xErrorsCaught = 0;
            previous_ = setHandler_([](Display*, XErrorEvent*) {
                ++xErrorsCaught;
                return 0;
            });
        }
    }
    XErrorTrap(const XErrorTrap&) = delete;

    /// Waits for the server's answer to everything sent, since an error that came later would find the
    /// previous handler.
    ~XErrorTrap() {
        if (display_)
            sync_(display_, False);
        if (previous_)
            setHandler_(previous_);
        if (xlib_)
            dlclose(xlib_);
    }

    /// Whether the server has reported an error for anything sent to it so far; with a window, that is
    /// everything sent on its display.
    bool caught(SDL_Window* window) {
        SDL_SysWMinfo info{};
        SDL_VERSION(&info.version);
        if (previous_ && window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            display_ = info.info.x11.display;
            sync_(display_, False);
        }
        return xErrorsCaught > 0;
    }

private:
    void* xlib_;
    XErrorHandler (*setHandler_)(XErrorHandler) = nullptr;
    int (*sync_)(Display*, Bool) = nullptr;
    XErrorHandler previous_ = nullptr;
    Display* display_ = nullptr;
};

/// What a `DisplayLoss` has set, which Xlib hands its handler nothing of ours to find.
struct LossHandler {
    void* xlib = nullptr;
    XIOErrorHandler (*setHandler)(XIOErrorHandler) = nullptr;
    XIOErrorHandler previous = nullptr;
    std::function<void()> last;
};
LossHandler lossHandler;

} // namespace

DisplayLoss::DisplayLoss(std::function<void()> last) {
    LossHandler& handler = lossHandler;
    handler.xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!handler.xlib)
        return;
    handler.setHandler =
        reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(handler.xlib, "XSetIOErrorHandler"));
    if (!handler.setHandler)
        return;
    handler.last = std::move(last);
    // Once this returns, Xlib ends the process with status 1.
    handler.previous = handler.setHandler([](Display* display) {
        writeLineIfReady(STDERR_FILENO, fmt::format("{}: lost the connection to the display {}",
                                                    program_invocation_short_name, DisplayString(display)));
        lossHandler.last();
        return 0;
    });
}

DisplayLoss::~DisplayLoss() {
    LossHandler& handler = lossHandler;
    if (handler.setHandler)
        handler.setHandler(handler.previous);
    if (handler.xlib)
        dlclose(handler.xlib);
    handler = {};
}

namespace {

SDL_Window* createWindow(const char* title, std::optional<glm::ivec2> size) {
    // A touch arrives as mouse events, and those are all that we read.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_EnableScreenSaver();

    SDL_DisplayMode desktop{};
    checked(SDL_GetDesktopDisplayMode(0, &desktop) == 0, "cannot open the display");
    const glm::ivec2 points = size.value_or(glm::ivec2(desktop.w, desktop.h));
    // Hidden until it has a picture, so that it never shows black or whatever lay behind it.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
                         (size ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP);
    const auto open = [&](Uint32 more) {
        return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.x, points.y,
                                flags | more);
    };

    // Asking for OpenGL now spares the renderer from closing the window and opening another.
    XErrorTrap trap;
    SDL_Window* window = open(SDL_WINDOW_OPENGL);
    if (trap.caught(window)) {
        // SDL would try OpenGL again for the renderer, and for the picture of a software renderer, and there
        // the next error would end the game. Its own drawing in memory needs no driver, and a window without
        // OpenGL is shown by the X server alone.
        if (window)
            SDL_DestroyWindow(window);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        window = nullptr;
    }
    return checked(window ? window : open(0), "cannot open a window");
}

} // namespace

Window::Window(const char* title, std::optional<glm::ivec2> size, const std::string& iconFile, Fonts& fonts)
    : video_(desktopDrivers()), window_(createWindow(title, size)), renderer_(*window_, fonts),
      size_(renderer_.outputSize()) {
    const Surface icon(loadPicture(iconFile));
    SDL_SetWindowIcon(window_.get(), icon.get());
    SDL_StopTextInput();
}

float Window::dpi() const {
    float diagonal = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &diagonal, nullptr, nullptr);
    return diagonal;
}

std::chrono::microseconds Window::refreshPeriod() const {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
    return std::chrono::microseconds(1'000'000 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60));
}

std::vector<engine::PointerEvent> Window::readInput(std::chrono::milliseconds patience) {
    std::vector<engine::PointerEvent> events;
    SDL_Event event;
    for (int more = SDL_WaitEventTimeout(&event, static_cast<int>(patience.count())); more;
         more = SDL_PollEvent(&event))
        handle(event, events);
    closed_ |= hungUp();
    return events;
}

void Window::show(const engine::DrawList& list) {
    renderer_.draw(list, size_);
    // The window comes out only with its first picture, which takes long to draw. Without a window manager,
    // as on a bare X server, SDL waits a tenth of a second for one to make it full screen, and the window
    // stays mapped and undrawn meanwhile; a picture given before it is mapped is lost.
    if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_SHOWN))
        SDL_ShowWindow(window_.get());
    renderer_.present();
    stale_ = false;
}

void Window::handle(const SDL_Event& event, std::vector<engine::PointerEvent>& events) {
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_KEYDOWN: closed_ |= event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL); break;
    case SDL_WINDOWEVENT: handle(event.window, events); break;
    case SDL_RENDER_DEVICE_RESET:
        renderer_.forgetTextures();
        stale_ = true;
        break;
    case SDL_USEREVENT: stale_ = true; break; // A picture has been decoded in a size that is drawn.
    case SDL_MOUSEMOTION:
        // Only the last of a run of moves matters.
        if (!events.empty() && events.back().kind == Kind::Move)
            events.pop_back();
        events.push_back({Kind::Move, toScreen(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        events.push_back(
            {event.button.state ? Kind::Down : Kind::Up, toScreen(event.button.x, event.button.y)});
        if (event.button.which == SDL_TOUCH_MOUSEID && !event.button.state)
            events.push_back({Kind::Leave});
        break;
    default: break;
    }
}

void Window::handle(const SDL_WindowEvent& event, std::vector<engine::PointerEvent>& events) {
    switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE: events.push_back({Kind::Leave}); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: stale_ = true; break;
    default: break;
    }
}

engine::Vec2 Window::toScreen(int x, int y) const {
    glm::ivec2 points{};
    SDL_GetWindowSize(window_.get(), &points.x, &points.y);
    const engine::Vec2 pixel =
        engine::Vec2(x, y) * engine::Vec2(renderer_.outputSize()) / engine::Vec2(points);
    const engine::Rect place = renderer_.placement(size_);
    return (pixel - place.low()) / place.size() * engine::Vec2(size_);
}

} // namespace platform
