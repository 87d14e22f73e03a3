// The save file.
#pragma once

#include "engine/Platform.h"

#include <map>
#include <variant>

namespace platform {

/// Keeps the preferences in "preferences.json", one flat object of integers and strings. At every moment
/// the file is wholly one commit or wholly the one before. A file that cannot be used is moved aside.
class PreferenceFile final : public engine::Preferences {
public:
    /// How many commits pass before a failed write is tried again.
    static constexpr int RETRY_AFTER = 60;

    /// Creates and locks the folder. Throws if it cannot, as when another game is using it.
    PreferenceFile(const std::filesystem::path& folder, engine::Host& host);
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

    /// Closes a file descriptor.
    struct Descriptor {
        explicit Descriptor(int opened) : number(opened) {}
        Descriptor(const Descriptor&) = delete;
        ~Descriptor();

        int number;
    };

    void set(const std::string& key, const Value& value);
    bool load();
    void moveAside();
    void write() const;

    std::filesystem::path file_;
    engine::Host& host_;
    Descriptor folder_;
    std::map<std::string, Value> values_;
    bool changed_ = false;
    bool failing_ = false;
    int commitsToSkip_ = 0;
};

} // namespace platform
