#include "platform/SaveFiles.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// What the temporary file of a save to `target` is called, but for the six letters that tell one from
/// another: the save's name, ".brimlow-", six of `TEMPORARY_LETTERS` and ".tmp".
std::string temporaryPrefix(const fs::path& target) {
    return target.filename().string() + ".brimlow-";
}
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::string_view TEMPORARY_LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TEMPORARY_LENGTH = 6;

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + TEMPORARY_LENGTH + TEMPORARY_SUFFIX.size() ||
        !name.starts_with(prefix) || !name.ends_with(TEMPORARY_SUFFIX))
        return false;
    const std::string_view letters = name.substr(prefix.size(), TEMPORARY_LENGTH);
    return letters.find_first_not_of(TEMPORARY_LETTERS) == std::string_view::npos;
}

/// Removes what a save cut short by a kill has left beside `target`: only files that the game would have
/// made, plain, the player's own and known by no other name.
void removeLeftovers(const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code unknown;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), unknown)) {
        struct stat status {};
        if (isTemporaryName(entry.path().filename().string(), prefix) &&
            ::lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && status.st_nlink == 1)
            fs::remove(entry.path(), unknown);
    }
}

/// Opens a file that nothing else can have made, for the player alone.
int openNew(const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

/// Makes a new temporary file for a save to `target`.
int createTemporary(const fs::path& target, std::string& name) {
    std::random_device chance;
    std::uniform_int_distribution<std::size_t> letter(0, TEMPORARY_LETTERS.size() - 1);
    for (int attempt = 0;; ++attempt) {
        name = (target.parent_path() / temporaryPrefix(target)).string();
        for (std::size_t n = 0; n < TEMPORARY_LENGTH; ++n)
            name += TEMPORARY_LETTERS[letter(chance)];
        name += TEMPORARY_SUFFIX;
        const int opened = openNew(name.c_str());
        if (opened >= 0 || errno != EEXIST || attempt == 100)
            return succeeded(opened, "open");
    }
}

void writeAll(int out, std::string_view text) {
    for (std::string_view rest = text; !rest.empty();)
        rest.remove_prefix(
            static_cast<std::size_t>(succeeded(::write(out, rest.data(), rest.size()), "write")));
    succeeded(::fsync(out), "sync");
}

/// A save that exists keeps its owner, where the process may set it, as when the superuser plays in a
/// player's folder; and its mode, which a change of owner may clear. A new one is for the player alone.
void takeOwnerAndMode(int out, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return;
    if (::fchown(out, existing.st_uid, existing.st_gid) != 0)
        static_cast<void>(::fchown(out, static_cast<uid_t>(-1), existing.st_gid));
    static_cast<void>(::fchmod(out, existing.st_mode & 0777));
}

} // namespace

Descriptor::~Descriptor() {
    ::close(number);
}

FileIdentity FileIdentity::of(const struct ::stat& status) {
    return {.device = static_cast<std::int64_t>(status.st_dev),
            .number = static_cast<std::int64_t>(status.st_ino),
            .size = status.st_size,
            .seconds = status.st_mtim.tv_sec,
            .nanoseconds = status.st_mtim.tv_nsec};
}

FileIdentity replaceWhole(const fs::path& target, std::string_view text) {
    removeLeftovers(target);
    std::string temporary;
    const Descriptor out(createTemporary(target, temporary));
    try {
        takeOwnerAndMode(out.number, target);
        writeAll(out.number, text);
        struct stat written {};
        succeeded(::fstat(out.number, &written), "stat");
        succeeded(::rename(temporary.c_str(), target.c_str()), "rename");
        return FileIdentity::of(written);
    } catch (const std::exception&) {
        ::unlink(temporary.c_str());
        throw;
    }
}

fs::path freeAsideName(const fs::path& file) {
    fs::path aside;
    std::error_code unknown;
    for (int n = 1; aside.empty() || fs::exists(fs::symlink_status(aside, unknown)); ++n)
        aside = fmt::format("{}.damaged-{}", file.string(), n);
    return aside;
}

void keepCopy(const fs::path& copy, std::string_view text, const Descriptor& folder) {
    const Descriptor out(succeeded(openNew(copy.c_str()), "open"));
    try {
        writeAll(out.number, text);
        succeeded(::fsync(folder.number), "sync");
    } catch (const std::exception&) {
        // A copy cut short keeps nothing, and the next try makes a whole one.
        ::unlink(copy.c_str());
        throw;
    }
}

} // namespace platform
