#include "platform/PreferenceFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// How many links are followed to the save, as many as the system follows in a path.
constexpr int MOST_LINKS = 40;

/// Passes on the result of a system call, or throws its error.
template <class T>
T succeeded(T result, const std::string& what) {
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), what);
    return result;
}

int openFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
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

} // namespace

PreferenceFile::Descriptor::~Descriptor() {
    ::close(number);
}

PreferenceFile::PreferenceFile(const fs::path& folder, engine::Host& host, std::string_view marker)
    : file_(folder / "preferences.json"), host_(host), folder_(openFolder(folder)) {
    // The lock goes with the process, however that ends.
    if (::flock(folder_.number, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw std::runtime_error("the game is already running with the data folder " + folder.string());
    target_ = throughLinks(file_);
    const Found found = load(marker);
    if (found != Found::Nothing && found != Found::Save)
        moveAside(found);
}

PreferenceFile::~PreferenceFile() {
    commitsToSkip_ = 0;
    commit();
    if (changed_ && keeping_)
        host_.alert(fmt::format(
            "The last save, to {}, failed ({}): what changed since the last save that worked is lost.",
            target_.string(), failure_));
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
    if (!keeping_ || !changed_ || commitsToSkip_-- > 0)
        return;
    try {
        write();
        changed_ = failing_ = false;
        commitsToSkip_ = 0;
    } catch (const std::exception& error) {
        failure_ = error.what();
        if (!std::exchange(failing_, true))
            host_.logError(fmt::format("Cannot save {} ({}); will try again.", target_.string(), failure_));
        commitsToSkip_ = RETRY_AFTER;
    }
}

// A save that cannot be read is not known to be damaged, so that is an error, and the file stays as it is.
PreferenceFile::Found PreferenceFile::load(std::string_view marker) {
    const std::string failure = "cannot read the save file " + target_.string();
    // A pipe would hang the game and a device could feed it without end, so only a file is opened; and
    // that without blocking, and looked at again, in case it has been changed in between.
    struct stat status {};
    if (::stat(target_.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return Found::Nothing;
        if (errno == ELOOP)
            return Found::NotAFile;
        throw std::system_error(errno, std::generic_category(), failure);
    }
    if (!S_ISREG(status.st_mode))
        return Found::NotAFile;
    const int opened = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0 && errno == ELOOP)
        return Found::NotAFile;
    const Descriptor in(succeeded(opened, failure));
    succeeded(::fstat(in.number, &status), failure);
    if (!S_ISREG(status.st_mode))
        return Found::NotAFile;
    if (status.st_size > LARGEST)
        return Found::TooLarge;

    std::string text(LARGEST + 1, '\0');
    std::size_t size = 0;
    while (const auto got = succeeded(::read(in.number, &text[size], text.size() - size), failure))
        size += static_cast<std::size_t>(got);
    if (size > LARGEST)
        return Found::TooLarge;
    text.resize(size);
    const json saved = json::parse(text, nullptr, false);

    const auto isAllowed = [](const json& value) {
        if (value.is_number_unsigned())
            return std::in_range<std::int64_t>(value.get<std::uint64_t>());
        return value.is_number_integer() || value.is_string();
    };
    if (!saved.is_object() || !std::all_of(saved.begin(), saved.end(), isAllowed))
        return Found::Damaged;
    // The game marks every store that it sets up, so entries without the mark were written by another.
    const auto mark = saved.find(marker);
    if (!saved.empty() && (mark == saved.end() || !mark->is_number_integer() || *mark != 1))
        return Found::Foreign;

    for (const auto& entry : saved.items()) {
        const json& value = entry.value();
        values_[entry.key()] =
            value.is_string() ? Value(value.get<std::string>()) : Value(value.get<std::int64_t>());
    }
    return Found::Save;
}

// A save that stays in the way cannot be written over, as it may yet be recovered; the game plays on
// without saving.
void PreferenceFile::moveAside(Found found) {
    // What a link leads to is none of ours to move: the link itself is moved, and the next save makes a
    // plain file in its place.
    target_ = file_;
    const char* what = found == Found::Damaged    ? "was damaged"
                       : found == Found::Foreign  ? "was not written by this game"
                       : found == Found::NotAFile ? "is not a plain file"
                                                  : "is larger than any save";
    fs::path aside;
    std::error_code unknown;
    for (int n = 1; aside.empty() || fs::exists(fs::symlink_status(aside, unknown)); ++n)
        aside = fmt::format("{}.damaged-{}", target_.string(), n);

    if (::rename(target_.c_str(), aside.c_str()) != 0) {
        keeping_ = false;
        host_.alert(fmt::format("The save file {} {}, and cannot be moved aside ({}). The game goes on, but "
                                "nothing will be saved.",
                                target_.string(), what, std::generic_category().message(errno)));
        return;
    }
    host_.alert(fmt::format("The save file {} {}. It is kept as {}, and the game starts afresh.",
                            target_.string(), what, aside.string()));
}

void PreferenceFile::write() const {
    json saved = json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& value) { saved[entry.first] = value; }, entry.second);
    const std::string text = saved.dump(2) + '\n';

    // Whatever has the temporary file's name is left from a write cut short, or was put there by
    // someone else. Either way it goes, and what takes its place can be nothing but a new file of ours.
    const std::string temporary = target_.string() + ".tmp";
    ::unlink(temporary.c_str());
    const Descriptor out(succeeded(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), "open"));
    try {
        for (std::string_view rest = text; !rest.empty();)
            rest.remove_prefix(
                static_cast<std::size_t>(succeeded(::write(out.number, rest.data(), rest.size()), "write")));
        succeeded(::fsync(out.number), "sync");
        succeeded(::rename(temporary.c_str(), target_.c_str()), "rename");
    } catch (const std::exception&) {
        ::unlink(temporary.c_str());
        throw;
    }

    if (target_ == file_) {
        succeeded(::fsync(folder_.number), "sync");
        return;
    }
    const Descriptor folder(
        succeeded(::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), "open"));
    succeeded(::fsync(folder.number), "sync");
}

} // namespace platform
