#include "platform/DesktopHost.h"

#include "platform/Process.h"
#include "platform/Sdl.h"
#include "platform/Streams.h"
#include "platform/Window.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The languages that the game has, by their codes.
using Language = std::pair<std::string_view, const char*>;
constexpr auto LANGUAGES = std::to_array<Language>({
    {"en", "English"},
    {"it", "Italian"},
    {"fr", "French"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"de", "German"},
    {"nl", "Dutch"},
});

std::string_view codeOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@:"));
}

/// The language of that code, or null if the game does not have it.
const Language* languageOf(std::string_view code) {
    const auto* found = std::ranges::find(LANGUAGES, code, &Language::first);
    return found == LANGUAGES.end() ? nullptr : found;
}

/// The two letters of the user's language, found as gettext finds them. SDL reads too few of the variables.
std::string_view languageCode() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale.empty())
            locale = variable(name);
    // Without a locale, or with the plain one, the list of preferred languages does not count. "C.UTF-8" is
    // another locale, for which it does.
    const std::string_view code = codeOf(locale);
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return code;
    // Of that list, such as "ca:de", the first language that the game has is the one; of a list with none,
    // its first.
    std::string_view first;
    for (std::string_view rest = variable("LANGUAGE"); !rest.empty();) {
        const std::string_view entry = codeOf(rest);
        if (languageOf(entry))
            return entry;
        if (first.empty())
            first = entry;
        const std::size_t end = rest.find(':');
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
    }
    return first.empty() ? code : first;
}

std::filesystem::path takePath(char* path, const std::string& failure) {
    return Owned<char, SDL_free>(checked(path, failure)).get();
}

} // namespace

std::string DesktopHost::language() const {
    const Language* known = languageOf(languageCode());
    return known ? known->second : "Unknown";
}

std::string DesktopHost::version() const {
    return BRIMLOW_VERSION;
}

void DesktopHost::openLink(const std::string& url) {
    // The desktop's opener takes the link as one argument.
    if (!isWebLink(url) || !startProgram({"xdg-open", url}))
        logError("Cannot open the link \"" + url + "\".");
}

void DesktopHost::log(std::string_view line) {
    writeLineIfReady(STDOUT_FILENO, line);
}

void DesktopHost::logError(std::string_view line) {
    writeLineIfReady(STDERR_FILENO, line);
}

void DesktopHost::alert(std::string_view line) {
    logError(line);
    messageWindow_(std::string(line));
}

std::int64_t DesktopHost::heapBytes() const {
    const auto heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

bool isWebLink(std::string_view url) {
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char c) { return c <= ' '; });
}

std::filesystem::path assetFolder() {
    const auto program = takePath(SDL_GetBasePath(), "cannot find the program's folder");
    const auto beside = program / "assets";
    return std::filesystem::exists(beside) ? beside : (program / BRIMLOW_INSTALLED_ASSETS).lexically_normal();
}

std::filesystem::path defaultDataFolder() {
    // The rules of the desktop's folders say that a relative path is to be ignored.
    const std::filesystem::path data = variable("XDG_DATA_HOME");
    if (data.is_absolute())
        return data / "brimlow";
    const std::filesystem::path home = variable("HOME");
    if (!home.is_absolute())
        throw std::runtime_error(
            "cannot find a folder to save in, as HOME is not set to one; --data-dir names one");
    return home / ".local/share/brimlow";
}

std::string inMessageLines(std::string_view text, std::size_t width) {
    // Letters, not bytes, are counted, and a word is cut between them.
    const auto isLetter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    const auto letters = [&](std::string_view word) {
        return static_cast<std::size_t>(std::ranges::count_if(word, isLetter));
    };
    std::string lines;
    std::size_t line = 0; // The letters on the last line.
    const auto add = [&](std::string_view piece, bool ownLine) {
        const std::size_t length = letters(piece);
        if (line > 0 && (ownLine || line + 1 + length > width)) {
            lines += '\n';
            line = 0;
        } else if (line > 0) {
            lines += ' ';
            ++line;
        }
        lines += piece;
        line += length;
    };
    for (std::size_t start = 0; start < text.size();) {
        std::string_view word = text.substr(start, text.find(' ', start) - start);
        start += word.size() + 1;
        // A word too long for a line, as a path can be, has lines of its own, each cut after a slash where
        // one comes in its second half, else where the line is full.
        const bool tooLong = letters(word) > width;
        while (letters(word) > width) {
            std::size_t cut = 0;
            for (std::size_t counted = 0; counted < width; ++counted)
                do
                    ++cut;
                while (!isLetter(word[cut]));
            const std::size_t slash = word.rfind('/', cut - 1);
            if (slash != std::string_view::npos && letters(word.substr(0, slash + 1)) > width / 2)
                cut = slash + 1;
            add(word.substr(0, cut), true);
            word.remove_prefix(cut);
        }
        add(word, tooLong);
    }
    return lines;
}

void showMessageWindow(const std::string& text) {
    // Without a display there is no window, and the line has been logged anyway.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mahjong Brimlow", inMessageLines(text).c_str(), nullptr);
}

// SDL draws its message window in a copy of the program that it forks, and waits for that copy through any
// signal: the handler of SIGTERM and SIGINT, SDL's own, only notes a request to quit for the event loop,
// which does not run meanwhile. The process that runs the program anew holds nothing of the game's.
void showMessageWindowApart(const std::string& text) {
    if (!runOwnProgram({std::string(MESSAGE_WINDOW_COMMAND), text}))
        showMessageWindow(text);
}

void showOnlyMessageWindow(const std::string& text) {
    // Started through /proc/self/exe, this process would show as "exe" in a list of processes.
    ::prctl(PR_SET_NAME, "brimlow notice");
    // A signal ends this process as it would one that sets no handler.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    try {
        const SdlVideo video(desktopDrivers());
        showMessageWindow(text);
    } catch (const std::runtime_error&) {
        // Without a display there is no window, and the game has logged the line.
    }
}

} // namespace platform
