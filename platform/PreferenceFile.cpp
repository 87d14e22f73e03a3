#include "platform/PreferenceFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Passes on the result of a system call, or throws its error.
template <class T>
T succeeded(T result, const std::string& what) {
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}

int openFolder(const fs::path& folder) {
    std::error_code reportedBelow;
    fs::create_directories(folder, reportedBelow);
    const std::string failure = "cannot use the data folder " + folder.string();
    return succeeded(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), failure);
}

} // namespace

PreferenceFile::Descriptor::~Descriptor() {
    ::close(number);
}

PreferenceFile::PreferenceFile(const fs::path& folder, engine::Host& host)
    : file_(folder / "preferences.json"), host_(host), folder_(openFolder(folder)) {
    // The lock goes with the process, however that ends.
    if (::flock(folder_.number, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw std::runtime_error("the game is already running with the data folder " + folder.string());
    if (fs::exists(file_) && !load())
        moveAside();
}

PreferenceFile::~PreferenceFile() {
    commitsToSkip_ = 0;
    commit();
}

int PreferenceFile::getInt(const std::string& key) const {
    using Limits = std::numeric_limits<int>;
    const auto entry = values_.find(key);
    const auto* number = entry == values_.end() ? nullptr : std::get_if<std::int64_t>(&entry->second);
    return number ? static_cast<int>(std::clamp<std::int64_t>(*number, Limits::min(), Limits::max())) : 0;
}

std::string PreferenceFile::getString(const std::string& key) const {
    const auto entry = values_.find(key);
    const auto* text = entry == values_.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return text ? *text : std::string();
}

void PreferenceFile::set(const std::string& key, const Value& value) {
    changed_ |= !values_.contains(key) || values_[key] != value;
    values_[key] = value;
}

void PreferenceFile::deleteAll() {
    values_.clear();
    changed_ = true;
}

void PreferenceFile::commit() {
    if (!changed_ || commitsToSkip_-- > 0)
        return;
    try {
        write();
        changed_ = failing_ = false;
        commitsToSkip_ = 0;
    } catch (const std::exception& error) {
        if (!std::exchange(failing_, true))
            host_.logError(fmt::format("Cannot save {} ({}); will try again.", file_.string(), error.what()));
        commitsToSkip_ = RETRY_AFTER;
    }
}

bool PreferenceFile::load() {
    std::ostringstream text;
    text << std::ifstream(file_).rdbuf();
    const json saved = json::parse(text.str(), nullptr, false);

    const auto isAllowed = [](const json& value) {
        if (value.is_number_unsigned())
            return std::in_range<std::int64_t>(value.get<std::uint64_t>());
        return value.is_number_integer() || value.is_string();
    };
    if (!saved.is_object() || !std::all_of(saved.begin(), saved.end(), isAllowed))
        return false;

    for (const auto& entry : saved.items()) {
        const json& value = entry.value();
        values_[entry.key()] =
            value.is_string() ? Value(value.get<std::string>()) : Value(value.get<std::int64_t>());
    }
    return true;
}

// If this fails it throws: playing on would overwrite what may yet be recovered.
void PreferenceFile::moveAside() {
    fs::path aside;
    for (int n = 1; aside.empty() || fs::exists(aside); ++n)
        aside = fmt::format("{}.damaged-{}", file_.string(), n);
    fs::rename(file_, aside);
    host_.logError(
        fmt::format("The save file was damaged and is kept as {}; starting afresh.", aside.string()));
}

void PreferenceFile::write() const {
    json saved = json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& value) { saved[entry.first] = value; }, entry.second);
    const std::string text = saved.dump(2) + '\n';

    const std::string temporary = file_.string() + ".tmp";
    const Descriptor out(
        succeeded(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), "open"));
    for (std::string_view rest = text; !rest.empty();)
        rest.remove_prefix(
            static_cast<std::size_t>(succeeded(::write(out.number, rest.data(), rest.size()), "write")));
    succeeded(::fsync(out.number), "sync");
    succeeded(::rename(temporary.c_str(), file_.c_str()), "rename");
    succeeded(::fsync(folder_.number), "sync");
}

} // namespace platform
