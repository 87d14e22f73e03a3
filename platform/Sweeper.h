// The sweeper: a small process of the program's own that removes the folders left once the program has gone.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// A new, empty folder of the program's own, which goes with all it holds when this object does, or once the
/// program and every process that it forked have gone, however that came: a crash, or any signal to the
/// program or to its whole group, SIGKILL too. A process that it forked holds the folder until it runs
/// another program: those that the game starts, such as a browser, may outlive it by days, and know nothing
/// of its folders.
///
/// Both remove what was made, and not what a path leads to by then: the folder that `in` led to, held open
/// from the start, and in it the folder of the device and inode that were made, below which they follow no
/// link and enter no other file system. So a link on the way, pointed elsewhere later, leads neither the
/// object nor the sweeper to a folder of the same name that is not the program's.
///
/// The first object starts the sweeper, in a session of its own. It is told of each folder before the folder
/// is made, so that no signal, to whichever thread, leaves one. Where it cannot start, or holds 256 folders
/// already, the folder is the object's alone to remove.
class SweptFolder {
public:
    /// Makes the folder in the folder `in`, named `prefix` and a random end. Throws std::system_error where
    /// it cannot.
    SweptFolder(const std::filesystem::path& in, std::string_view prefix);
    SweptFolder(const SweptFolder&) = delete;
    SweptFolder& operator=(const SweptFolder&) = delete;
    ~SweptFolder();

    /// The folder by the path that led to it as it was made.
    const std::filesystem::path& path() const { return path_; }

private:
    int in_;
    std::string name_;
    std::filesystem::path path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace platform
