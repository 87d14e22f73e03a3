// The text of the save: what makes it the game's own, and how it is written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// A save's text is one flat object of integers and strings. The game marks every save that it sets up
/// with the integer 1 under its mark, so a text with entries but without the mark was written by another
/// program.
class SaveFormat {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Entries = std::map<std::string, Value>;

    /// The most that is read of a save. The game writes well under a kilobyte.
    static constexpr std::int64_t LARGEST = 1 << 20;

    /// What stands in the place of the save.
    enum class Found { Nothing, Save, Damaged, Foreign, NotAFile, TooLarge };

    /// What a text is: a save, with its entries, or damaged, or another program's.
    struct Parsed {
        Found found;
        Entries entries;
    };

    explicit SaveFormat(std::string_view marker) : marker_(marker) {}

    Parsed parse(std::string_view text) const;

    /// The text of a save that holds `entries`. Throws if it would be larger than LARGEST.
    static std::string print(const Entries& entries);

private:
    std::string marker_;
};

} // namespace platform
