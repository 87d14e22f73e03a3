#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// How many links are followed to the save, as many as the system follows in a path.
constexpr int MOST_LINKS = 40;

/// The link on the way to `folder` that leads nowhere, if there is one.
fs::path danglingLink(const fs::path& folder) {
    std::error_code unknown;
    for (fs::path part = folder; part.has_relative_path(); part = part.parent_path())
        if (fs::is_symlink(fs::symlink_status(part, unknown)) && !fs::exists(part, unknown))
            return part;
    return {};
}

int openFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Of a link that leads nowhere, the system says only that something exists.
    if (const fs::path link = error ? danglingLink(folder) : fs::path(); !link.empty())
        throw std::runtime_error(
            fmt::format("cannot make the data folder {}: {} is a link to {}, which leads nowhere",
                        folder.string(), link.string(), fs::read_symlink(link, error).string()));
    if (error)
        throw std::system_error(error, "cannot make the data folder " + folder.string());
    const std::string failure = "cannot use the data folder " + folder.string();
    return succeeded(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), failure);
}

/// Where a path leads after its links, whether or not anything is there.
fs::path throughLinks(fs::path file) {
    std::error_code error;
    for (int link = 0; link < MOST_LINKS && fs::is_symlink(fs::symlink_status(file, error)); ++link) {
        const fs::path next = fs::read_symlink(file, error);
        if (error)
            break;
        file = file.parent_path() / next;
    }
    return file;
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Locks a folder for this process alone, and returns the system's error, or 0. EWOULDBLOCK means that
/// another holds it; any other error, such as ENOLCK from a network file system, that it cannot be held.
int lock(int folder) {
    return ::flock(folder, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

} // namespace

SaveFolder::SaveFolder(const fs::path& folder)
    : file_(folder / "preferences.json"), data_(openFolder(folder)) {
    // The lock goes with the process, however that ends.
    const int refused = lock(data_.number);
    if (refused == EWOULDBLOCK)
        throw std::runtime_error("the game is already running with the data folder " + folder.string());
    if (refused != 0)
        dataNotHeld_ = {.opened = true, .because = std::generic_category().message(refused)};
    followLinks();
}

void SaveFolder::followLinks() {
    target_ = throughLinks(file_);
    const fs::path folder = target_.parent_path();
    struct stat data {};
    struct stat theirs {};
    const bool found = ::fstat(data_.number, &data) == 0 && ::stat(folder.c_str(), &theirs) == 0;
    targetInData_ = found && isSameFile(data, theirs);
    if (!found || targetInData_) {
        targetFolder_.reset();
        notHeld_ = targetInData_ ? dataNotHeld_ : NotHeld{};
        return;
    }
    if (targetFolder_ && ::fstat(targetFolder_->number, &data) == 0 && isSameFile(data, theirs))
        return;
    // Two data folders may lead to one save, and the game in each would write over what the other saved.
    // Where the save's folder is held, the data folder's lock, held or not, matters no more: a second game
    // on that data folder follows the same links and is stopped there.
    targetFolder_.reset();
    notHeld_ = {};
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        const int unopened = errno;
        // Where the save cannot be written there either, the save's failure says why.
        if (::access(folder.c_str(), W_OK | X_OK) == 0)
            notHeld_ = {.opened = false, .because = std::generic_category().message(unopened)};
        return;
    }
    targetFolder_.emplace(opened);
    const int refused = lock(opened);
    if (refused == EWOULDBLOCK) {
        targetFolder_.reset();
        throw std::runtime_error("the game is already running with the save file " + target_.string());
    }
    if (refused != 0)
        notHeld_ = {.opened = true, .because = std::generic_category().message(refused)};
}

void SaveFolder::stopAtFile() {
    target_ = file_;
    targetFolder_.reset();
    targetInData_ = true;
    notHeld_ = dataNotHeld_;
}

void SaveFolder::syncTargetFolder() const {
    if (targetInData_)
        ::fsync(data_.number);
    else if (targetFolder_)
        ::fsync(targetFolder_->number);
}

} // namespace platform
