// The files of a save on the system: which file a path leads to, a save written whole in place of the last,
// what a save cut short has left behind, and the copies kept aside.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

struct stat;

namespace platform {

/// Passes on the result of a system call, or throws its error.
template <class T>
T succeeded(T result, const std::string& what) {
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}

/// Closes a file descriptor.
struct Descriptor {
    explicit Descriptor(int opened) : number(opened) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor();

    int number;
};

/// Which file a path leads to, by its device and number, and its size and time of writing, so that a file
/// put in its place, or written over, is told.
struct FileIdentity {
    std::int64_t device;
    std::int64_t number;
    std::int64_t size;
    std::int64_t seconds;
    std::int64_t nanoseconds;

    static FileIdentity of(const struct ::stat& status);
    bool operator==(const FileIdentity&) const = default;
};

/// Writes `text` in place of `target` in one step, through a temporary file beside it, and gives the file
/// written. A save that was there keeps its owner and mode. First removes what an earlier save cut short
/// by a kill has left there. Throws, with nothing left behind, if that cannot be done.
FileIdentity replaceWhole(const std::filesystem::path& target, std::string_view text);

/// The first of "`file`.damaged-1", "-2" and so on that is free.
std::filesystem::path freeAsideName(const std::filesystem::path& file);

/// Keeps `text` in a new file `copy`, which only the player may read, and syncs `folder`, which holds it.
/// Throws if that fails, and removes a copy cut short.
void keepCopy(const std::filesystem::path& copy, std::string_view text, const Descriptor& folder);

} // namespace platform
