// The data folder that holds the save, the links that the save may be, and the locks that keep a second
// game from writing over what the first saved.
#pragma once

#include "platform/SaveFiles.h"

#include <optional>
#include <string>

namespace platform {

/// Holds the data folder, locked, and knows where "preferences.json" in it leads. When that is a link, its
/// target's folder is locked too, as long as the save goes there, since two data folders may lead to one
/// save. The links are followed again whenever asked, as the player may change them while the game runs.
/// A folder whose lock the system refuses, rather than gives to another, is used all the same, unheld.
class SaveFolder {
public:
    /// Creates and locks `folder`, and follows the links of the save in it. Throws if the folder cannot be
    /// used, or if another game holds it or the folder of the save's target.
    explicit SaveFolder(const std::filesystem::path& folder);

    /// "preferences.json" in the data folder.
    const std::filesystem::path& file() const { return file_; }

    /// The file itself, or the end of the links that it is.
    const std::filesystem::path& target() const { return target_; }

    /// The data folder, opened.
    const Descriptor& data() const { return data_; }

    /// Follows the links to the save as they are now, and holds the folder where they end. Throws if
    /// another game holds that folder.
    void followLinks();

    /// Takes the file itself for the save from now on, a link or not, until the links are followed again.
    void stopAtFile();

    /// Syncs the folder that holds the save's target, where it is held, so that a save moved into it stays.
    /// A save in place is no less so for a sync that fails, so nothing is thrown.
    void syncTargetFolder() const;

    /// Why the folder of the save's target is not held for this game alone although the save can be
    /// written there.
    struct NotHeld {
        bool opened = false; ///< The folder was opened, and the system refused only the lock.
        std::string because; ///< The system's reason; empty where the folder is held.
    };

    /// Where the folder of the save's target is not held: one that is not the data folder and that may be
    /// written but not listed cannot be opened, and a system may refuse to lock any folder, as some network
    /// file systems do.
    const NotHeld& notHeld() const { return notHeld_; }

private:
    std::filesystem::path file_;
    std::filesystem::path target_;
    Descriptor data_;
    std::optional<Descriptor> targetFolder_; ///< Open, and held where it may be, when not the data folder.
    bool targetInData_ = true;
    NotHeld dataNotHeld_; ///< Why the data folder is not held, as the system refused its lock.
    NotHeld notHeld_;
};

} // namespace platform
