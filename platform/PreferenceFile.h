// The save file.
#pragma once

#include "engine/Platform.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>

struct stat;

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

    /// The most that is read of a save. The game writes well under a kilobyte.
    static constexpr std::int64_t LARGEST = 1 << 20;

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

private:
    using Value = std::variant<std::int64_t, std::string>;

    /// What stands in the place of the save, at start-up or at a save.
    enum class Found { Nothing, Save, Damaged, Foreign, NotAFile, TooLarge };

    /// Which file a path leads to, by its device and number, and its size and time of writing, so that a
    /// file put in its place, or written over, is told.
    using Identity = std::array<std::int64_t, 5>;
    static Identity identityOf(const struct ::stat& status);

    /// Closes a file descriptor.
    struct Descriptor {
        explicit Descriptor(int opened) : number(opened) {}
        Descriptor(const Descriptor&) = delete;
        ~Descriptor();

        int number;
    };

    void set(const std::string& key, const Value& value);
    /// Notes an entry that holds the other kind of value than the one asked for.
    void misread(const std::string& key, const Value& found) const;
    /// Reads what stands at `target_` by the rules of start-up. Of a save, gives its entries and text.
    Found examine(std::map<std::string, Value>& values, std::string& asFound);
    /// Follows the links to the save as they are now, and holds the folder where they end.
    void followLinks();
    /// Takes what stands at the save's path now: moves aside what is in the way of a save.
    void takeWhatStands();
    std::filesystem::path freeAsideName() const;
    /// Moves aside what was found, unless it is nothing or a save, and tells the player.
    void moveAside(Found found);
    void keepMisreadEntries();
    void write();

    std::filesystem::path file_;   ///< "preferences.json" in the data folder.
    std::filesystem::path target_; ///< The file itself, or the end of the links that it is.
    engine::Host& host_;
    std::string marker_;
    Descriptor folder_;
    std::optional<Descriptor> targetFolder_; ///< The target's folder, held when it is not the data folder.
    std::optional<Identity> known_;          ///< The save that the game last read or wrote.
    std::function<Clock::time_point()> now_;
    std::map<std::string, Value> values_;
    std::string found_;          ///< The save as start-up found it.
    std::filesystem::path copy_; ///< Where a copy of that is kept, once one is.
    /// Entries of the other kind, not yet told: what to tell, and the kind that was found.
    mutable std::map<std::string, std::pair<std::string, std::size_t>> misread_;
    std::set<std::string> told_; ///< Those already told.
    bool keeping_ = true;        ///< False when a save that could not be moved aside is in the way.
    bool changed_ = false;
    bool failing_ = false;
    std::string failure_; ///< Why the last write failed.
    Clock::time_point retryAt_;
};

} // namespace platform
