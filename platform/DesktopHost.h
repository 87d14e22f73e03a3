// The Linux desktop's language, links, log and folders.
#pragma once

#include "engine/Platform.h"

#include <functional>

namespace platform {

/// Shows a message in a window of its own, which needs no game window and waits for the player.
void showMessageWindow(const std::string& text);

/// The word before the text on the command line of the process that shows `showMessageWindowApart`'s window.
inline constexpr std::string_view MESSAGE_WINDOW_COMMAND = "--message-window";

/// Shows the message window from a process of its own, which runs this program with `MESSAGE_WINDOW_COMMAND`
/// and the text, and waits for the player, unless the program is asked to end meanwhile (`runOwnProgram`):
/// then the window stays, and the program ends as asked. Where that process cannot start, this is
/// `showMessageWindow`.
void showMessageWindowApart(const std::string& text);

/// Shows the message window in the process of `showMessageWindowApart`, on the drivers of the game's window.
/// A signal ends that process as it would a program that sets no handler.
void showOnlyMessageWindow(const std::string& text);

/// The text broken into lines of at most `width` letters, for SDL's message window on X draws each line
/// whole, however wide: at spaces, and a word longer than a line, such as a path, after a slash or else
/// where the line is full.
std::string inMessageLines(std::string_view text, std::size_t width = 64);

/// Logs to the standard streams, and takes the language from the locale variables. Alerts also go to a
/// message window, for a game started from the desktop's menu has nowhere else to say them.
class DesktopHost : public engine::Host {
public:
    using MessageWindow = std::function<void(const std::string& text)>;

    explicit DesktopHost(MessageWindow messageWindow = showMessageWindow)
        : messageWindow_(std::move(messageWindow)) {}

    Kind kind() const override { return Kind::Desktop; }
    std::string language() const override;
    std::string version() const override;
    void openLink(const std::string& url) override;
    void log(std::string_view line) override;
    void logError(std::string_view line) override;
    void alert(std::string_view line) override;
    std::int64_t heapBytes() const override;

private:
    MessageWindow messageWindow_;
};

/// Whether a link is one that the game may open: http or https, with nothing hidden in it.
bool isWebLink(std::string_view url);

/// "assets" beside the program in a build tree, else the installed data beside its folder.
std::filesystem::path assetFolder();

/// Where the user's save goes: "brimlow" in the data home of the desktop's rules, which is
/// `XDG_DATA_HOME` when that is an absolute path, else "~/.local/share". Throws without a home.
std::filesystem::path defaultDataFolder();

} // namespace platform
