// The save file.
#pragma once

#include "engine/Platform.h"

#include <map>
#include <variant>

namespace platform {

/// Keeps the preferences in "preferences.json", one flat object of integers and strings. At every moment
/// the file is wholly one commit or wholly the one before. A file that cannot be used, or that another
/// program wrote, is moved aside and never written over; one that cannot be read is left alone. When
/// "preferences.json" is a link, saves go through it to its target.
class PreferenceFile final : public engine::Preferences {
public:
    /// How many commits pass before a failed write is tried again.
    static constexpr int RETRY_AFTER = 60;

    /// The most that is read of a save. The game writes well under a kilobyte.
    static constexpr std::int64_t LARGEST = 1 << 20;

    /// Creates and locks the folder. A save that holds entries but not the integer 1 under `marker` was
    /// not written by the game, and is moved aside. Throws if the folder cannot be used, as when another
    /// game is using it, or if the save cannot be read.
    PreferenceFile(const std::filesystem::path& folder, engine::Host& host, std::string_view marker);
    PreferenceFile(const PreferenceFile&) = delete;
    ~PreferenceFile() override;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { set(key, value); }
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    void deleteAll() override;
    void commit() override;

private:
    using Value = std::variant<std::int64_t, std::string>;

    /// What start-up finds in the place of the save.
    enum class Found { Nothing, Save, Damaged, Foreign, NotAFile, TooLarge };

    /// Closes a file descriptor.
    struct Descriptor {
        explicit Descriptor(int opened) : number(opened) {}
        Descriptor(const Descriptor&) = delete;
        ~Descriptor();

        int number;
    };

    void set(const std::string& key, const Value& value);
    Found load(std::string_view marker);
    void moveAside(Found found);
    void write() const;

    std::filesystem::path file_;   ///< "preferences.json" in the data folder.
    std::filesystem::path target_; ///< The file itself, or the end of the links that it is.
    engine::Host& host_;
    Descriptor folder_;
    std::map<std::string, Value> values_;
    bool keeping_ = true; ///< False when a save that could not be moved aside is in the way.
    bool changed_ = false;
    bool failing_ = false;
    std::string failure_; ///< Why the last write failed.
    int commitsToSkip_ = 0;
};

} // namespace platform
