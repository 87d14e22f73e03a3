/*
 * Reads JSON text into a flat map of integers and strings, and prints such a map back. Printing
 * adds no marker, so entries that are not empty must hold it with the value 1, or parsing takes
 * the text for foreign.
 */
#include "platform/SaveFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

using nlohmann::json;

SaveFormat::Parsed SaveFormat::parse(std::string_view text) const {
    const json saved = json::parse(text, nullptr, false);
    const auto isAllowed = [](const json& value) {
        // The parser stores numbers from zero up as unsigned, so 9223372036854775808 is refused
        // here instead of turning negative.
        if (value.is_number_unsigned())
            return std::in_range<std::int64_t>(value.get<std::uint64_t>());
        return value.is_number_integer() || value.is_string();
    };
    if (!saved.is_object() || !std::all_of(saved.begin(), saved.end(), isAllowed))
        return {Found::Damaged, {}};
    const auto mark = saved.find(marker_);
    // An empty object needs no marker and passes as a save without entries.
    if (!saved.empty() && (mark == saved.end() || !mark->is_number_integer() || *mark != 1))
        return {Found::Foreign, {}};

    Parsed parsed{Found::Save, {}};
    for (const auto& entry : saved.items()) {
        const json& value = entry.value();
        parsed.entries[entry.key()] =
            value.is_string() ? Value(value.get<std::string>()) : Value(value.get<std::int64_t>());
    }
    return parsed;
}

std::string SaveFormat::print(const Entries& entries) {
    // Without this, an empty map would print as null, which parse calls damaged.
    json saved = json::object();
    for (const auto& entry : entries)
        std::visit([&](const auto& value) { saved[entry.first] = value; }, entry.second);
    // Pretty-printed for whoever reads it, unless that makes it larger than the game reads back.
    std::string text = saved.dump(2) + '\n';
    if (std::ssize(text) > LARGEST)
        text = saved.dump() + '\n';
    if (std::ssize(text) > LARGEST)
        throw std::runtime_error("it would be larger than any save that the game reads");
    return text;
}

} // namespace platform
