// The save file: the preferences that the game keeps from one run to the next, and what it does with
// whatever else it finds in their place.
#pragma once

#include "engine/Platform.h"
#include "platform/SaveFolder.h"
#include "platform/SaveFormat.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>

namespace platform {

/// Keeps the preferences in "preferences.json", one flat object of integers and strings. At every moment
/// the file is wholly one commit or wholly the one before. A file that cannot be used, or that another
/// program wrote, is moved aside and never written over; one that cannot be read is left alone. When
/// "preferences.json" is a link, saves go through it to its target, and the target's folder is held as
/// the data folder is. What stands at the path is looked at again at each save, as the player may have
/// put a link or something else there meanwhile. An entry read as the other kind is copied aside, in the
/// file as it was found, and then dropped.
class PreferenceFile final : public engine::Preferences {
public:
    using Clock = std::chrono::steady_clock;

    /// How long after a failed write it is tried again.
    static constexpr Clock::duration RETRY_AFTER = std::chrono::seconds(1);

    /// The most that is read of a save.
    static constexpr std::int64_t LARGEST = SaveFormat::LARGEST;

    /// Creates and locks the folder, and the folder of the save's target when it is a link. A save that
    /// holds entries but not the integer 1 under `marker` was not written by the game, and is moved aside.
    /// Throws if the folder cannot be used, as when another game is using it or the save's target, or if
    /// the save cannot be read.
    PreferenceFile(const std::filesystem::path& folder, engine::Host& host, std::string_view marker,
                   std::function<Clock::time_point()> now = Clock::now);
    PreferenceFile(const PreferenceFile&) = delete;
    ~PreferenceFile() override;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { set(key, value); }
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    void deleteAll() override;
    void commit() override;
    float secondsToRetry() const override;

    /// Saves what is left to save at once, as the game ends, and returns what to tell the player if that
    /// fails; the destructor tells it as an alert.
    std::optional<std::string> saveLast();

private:
    using Value = SaveFormat::Value;
    using Found = SaveFormat::Found;

    /// What is found at the save's target.
    struct Reading {
        Found found = Found::Nothing;
        SaveFormat::Entries entries{}; ///< Of a save, its entries.
        std::string text{};            ///< Of a save, its text.
    };

    /// An entry that holds the other kind of value than the one asked for, not yet told.
    struct Misread {
        std::string description; ///< What the player is told.
        std::size_t kind;        ///< The index in `Value` of the kind that was found.
    };

    void set(const std::string& key, const Value& value);
    /// Notes an entry that holds the other kind of value than the one asked for.
    void misread(const std::string& key, const Value& found) const;
    /// Reads what stands at the save's target, and notes a plain file there as the one last read. A pipe, a
    /// device, a folder or a file too large is not read.
    Reading readWhatStands();
    /// Moves aside what stands at the save's path now, after its links as they are now, unless that is the
    /// save that the game last read or wrote, or a save of the game's.
    void makeWayForSave();
    /// Moves aside what was found, unless it is nothing or a save, and tells the player so and what `then`
    /// happens.
    void moveAside(Found found, std::string_view then);
    /// Tells the player, once, where the save's folder cannot be held for this game alone.
    void tellIfNotHeld();
    void keepMisreadEntries();
    void write();

    SaveFolder folder_;
    engine::Host& host_;
    SaveFormat format_;
    std::optional<FileIdentity> known_; ///< The save that the game last read or wrote.
    std::function<Clock::time_point()> now_;
    SaveFormat::Entries values_;
    std::string found_;                              ///< The save as start-up found it.
    std::filesystem::path copy_;                     ///< Where a copy of that is kept, once one is.
    mutable std::map<std::string, Misread> misread_; ///< Not yet told, by their keys.
    std::set<std::string> told_;                     ///< The keys of those already told.
    bool keeping_ = true; ///< False when a save that could not be moved aside is in the way.
    bool changed_ = false;
    bool failing_ = false;
    bool toldNotHeld_ = false;
    std::string failure_; ///< Why the last write failed.
    Clock::time_point retryAt_;
};

} // namespace platform
