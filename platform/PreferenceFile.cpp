#include "platform/PreferenceFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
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

/// The link on the way to `folder` that leads nowhere, if there is one.
fs::path danglingLink(const fs::path& folder) {
    std::error_code unknown;
    for (fs::path part = folder; part.has_relative_path(); part = part.parent_path())
        if (fs::is_symlink(fs::symlink_status(part, unknown)) && !fs::exists(part, unknown))
            return part;
    return {};
}

int openFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Of a link that leads nowhere, the system says only that something exists.
    if (const fs::path link = error ? danglingLink(folder) : fs::path(); !link.empty())
        throw std::runtime_error(
            fmt::format("cannot make the data folder {}: {} is a link to {}, which leads nowhere",
                        folder.string(), link.string(), fs::read_symlink(link, error).string()));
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

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// What the temporary file of a save to `target` is called, but for the six letters that tell one from
/// another: the save's name, ".brimlow-", six of `TEMPORARY_LETTERS` and ".tmp".
std::string temporaryPrefix(const fs::path& target) {
    return target.filename().string() + ".brimlow-";
}
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::string_view TEMPORARY_LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TEMPORARY_LENGTH = 6;

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + TEMPORARY_LENGTH + TEMPORARY_SUFFIX.size() ||
        !name.starts_with(prefix) || !name.ends_with(TEMPORARY_SUFFIX))
        return false;
    const std::string_view letters = name.substr(prefix.size(), TEMPORARY_LENGTH);
    return letters.find_first_not_of(TEMPORARY_LETTERS) == std::string_view::npos;
}

/// Removes what a save cut short by a kill has left beside `target`: only files that the game would have
/// made, plain, the player's own and known by no other name.
void removeLeftovers(const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code unknown;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), unknown)) {
        struct stat status {};
        if (isTemporaryName(entry.path().filename().string(), prefix) &&
            ::lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && status.st_nlink == 1)
            fs::remove(entry.path(), unknown);
    }
}

/// Makes a new temporary file for a save to `target`, which nothing else can have made.
int createTemporary(const fs::path& target, std::string& name) {
    std::random_device chance;
    std::uniform_int_distribution<std::size_t> letter(0, TEMPORARY_LETTERS.size() - 1);
    for (int attempt = 0;; ++attempt) {
        name = (target.parent_path() / temporaryPrefix(target)).string();
        for (std::size_t n = 0; n < TEMPORARY_LENGTH; ++n)
            name += TEMPORARY_LETTERS[letter(chance)];
        name += TEMPORARY_SUFFIX;
        const int opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (opened >= 0 || errno != EEXIST || attempt == 100)
            return succeeded(opened, "open");
    }
}

void writeAll(int out, std::string_view text) {
    for (std::string_view rest = text; !rest.empty();)
        rest.remove_prefix(
            static_cast<std::size_t>(succeeded(::write(out, rest.data(), rest.size()), "write")));
    succeeded(::fsync(out), "sync");
}

/// A save that exists keeps its owner, where the process may set it, as when the superuser plays in a
/// player's folder; and its mode, which a change of owner may clear. A new one is for the player alone.
void takeOwnerAndMode(int out, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return;
    if (::fchown(out, existing.st_uid, existing.st_gid) != 0)
        static_cast<void>(::fchown(out, static_cast<uid_t>(-1), existing.st_gid));
    static_cast<void>(::fchmod(out, existing.st_mode & 0777));
}

} // namespace

PreferenceFile::Identity PreferenceFile::identityOf(const struct ::stat& status) {
    return {static_cast<std::int64_t>(status.st_dev), static_cast<std::int64_t>(status.st_ino),
            status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

PreferenceFile::Descriptor::~Descriptor() {
    ::close(number);
}

PreferenceFile::PreferenceFile(const fs::path& folder, engine::Host& host, std::string_view marker,
                               std::function<Clock::time_point()> now)
    : file_(folder / "preferences.json"), host_(host), marker_(marker), folder_(openFolder(folder)),
      now_(std::move(now)) {
    // The lock goes with the process, however that ends.
    if (::flock(folder_.number, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw std::runtime_error("the game is already running with the data folder " + folder.string());
    followLinks();
    moveAside(examine(values_, found_));
}

PreferenceFile::~PreferenceFile() {
    retryAt_ = {};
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
    if (entry != values_.end() && !number)
        misread(key, entry->second);
    return number ? static_cast<int>(std::clamp<std::int64_t>(*number, Limits::min(), Limits::max())) : 0;
}

std::string PreferenceFile::getString(const std::string& key) const {
    const auto entry = values_.find(key);
    const auto* text = entry == values_.end() ? nullptr : std::get_if<std::string>(&entry->second);
    if (entry != values_.end() && !text)
        misread(key, entry->second);
    return text ? *text : std::string();
}

void PreferenceFile::misread(const std::string& key, const Value& found) const {
    if (told_.contains(key))
        return;
    const bool text = std::holds_alternative<std::string>(found);
    misread_.try_emplace(key,
                         fmt::format("\"{}\" as {}, where the game keeps {}", key, text ? "text" : "a number",
                                     text ? "a number" : "text"),
                         found.index());
}

void PreferenceFile::set(const std::string& key, const Value& value) {
    if (const auto entry = values_.find(key);
        entry != values_.end() && entry->second.index() != value.index())
        misread(key, entry->second);
    changed_ |= !values_.contains(key) || values_[key] != value;
    values_[key] = value;
}

void PreferenceFile::deleteAll() {
    values_.clear();
    changed_ = true;
}

void PreferenceFile::commit() {
    if (!keeping_ || (!changed_ && misread_.empty()) || (failing_ && now_() < retryAt_))
        return;
    try {
        keepMisreadEntries();
        if (changed_)
            write();
        changed_ = failing_ = false;
    } catch (const std::exception& error) {
        failure_ = error.what();
        if (!std::exchange(failing_, true))
            host_.logError(fmt::format("Cannot save {} ({}); will try again.", target_.string(), failure_));
        retryAt_ = now_() + RETRY_AFTER;
    }
}

float PreferenceFile::secondsToRetry() const {
    if (!failing_)
        return INFINITY;
    return std::max(std::chrono::duration<float>(retryAt_ - now_()).count(), 0.f);
}

// Whatever a text was meant to say, it is not guessed at: the entry reads as missing, and the save as it
// was found is kept, once. Then the entry is dropped and the save written without it, so that the player
// is told once, and not again at every start.
void PreferenceFile::keepMisreadEntries() {
    if (misread_.empty())
        return;
    if (copy_.empty()) {
        const fs::path copy = freeAsideName();
        const Descriptor out(succeeded(
            ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), "open"));
        try {
            writeAll(out.number, found_);
            succeeded(::fsync(folder_.number), "sync");
        } catch (const std::exception&) {
            // A copy cut short keeps nothing, and the next try makes a whole one.
            ::unlink(copy.c_str());
            throw;
        }
        copy_ = copy;
        found_.clear();
        found_.shrink_to_fit();
    }
    std::string entries;
    for (const auto& [key, entry] : misread_) {
        entries += (entries.empty() ? "" : "; and ") + entry.first;
        told_.insert(key);
        // What the game has set since is its own.
        if (const auto value = values_.find(key);
            value != values_.end() && value->second.index() == entry.second) {
            values_.erase(value);
            changed_ = true;
        }
    }
    host_.alert(fmt::format("The save file {} holds {}. It is kept as it was, as {}, and the game goes on as "
                            "if that were not there.",
                            target_.string(), entries, copy_.string()));
    misread_.clear();
}

// A save that cannot be read is not known to be damaged, so that is an error, and the file stays as it is.
PreferenceFile::Found PreferenceFile::examine(std::map<std::string, Value>& values, std::string& asFound) {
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
    known_ = identityOf(status);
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
    const auto mark = saved.find(marker_);
    if (!saved.empty() && (mark == saved.end() || !mark->is_number_integer() || *mark != 1))
        return Found::Foreign;

    asFound = std::move(text);
    for (const auto& entry : saved.items()) {
        const json& value = entry.value();
        values[entry.key()] =
            value.is_string() ? Value(value.get<std::string>()) : Value(value.get<std::int64_t>());
    }
    return Found::Save;
}

void PreferenceFile::followLinks() {
    target_ = throughLinks(file_);
    const fs::path folder = target_.parent_path();
    struct stat data {};
    struct stat theirs {};
    if (::fstat(folder_.number, &data) != 0 || ::stat(folder.c_str(), &theirs) != 0 ||
        isSameFile(data, theirs)) {
        targetFolder_.reset();
        return;
    }
    if (targetFolder_ && ::fstat(targetFolder_->number, &data) == 0 && isSameFile(data, theirs))
        return;
    // Two data folders may lead to one save, and the game in each would write over what the other saved.
    targetFolder_.reset();
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return; // Nor can the save be written there, which says why.
    targetFolder_.emplace(opened);
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        targetFolder_.reset();
        throw std::runtime_error("the game is already running with the save file " + target_.string());
    }
}

// The player may have moved the save and linked to it, or something else may have come in its place, while
// the game ran. The file that the game wrote last is known, and anything else is looked at as at start-up.
void PreferenceFile::takeWhatStands() {
    followLinks();
    struct stat status {};
    if (known_ && ::stat(target_.c_str(), &status) == 0 && identityOf(status) == *known_)
        return;
    std::map<std::string, Value> values;
    std::string text;
    moveAside(examine(values, text));
}

/// The first of "preferences.json.damaged-1", "-2" and so on that is free, in the data folder.
fs::path PreferenceFile::freeAsideName() const {
    fs::path aside;
    std::error_code unknown;
    for (int n = 1; aside.empty() || fs::exists(fs::symlink_status(aside, unknown)); ++n)
        aside = fmt::format("{}.damaged-{}", file_.string(), n);
    return aside;
}

// A save that stays in the way cannot be written over, as it may yet be recovered; the game plays on
// without saving.
void PreferenceFile::moveAside(Found found) {
    if (found == Found::Nothing || found == Found::Save)
        return;
    // What a link leads to is none of ours to move: the link itself is moved, and the next save makes a
    // plain file in its place.
    target_ = file_;
    targetFolder_.reset();
    known_.reset();
    const char* what = found == Found::Damaged    ? "was damaged"
                       : found == Found::Foreign  ? "was not written by this game"
                       : found == Found::NotAFile ? "is not a plain file"
                                                  : "is larger than any save";
    const fs::path aside = freeAsideName();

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

void PreferenceFile::write() {
    json saved = json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& value) { saved[entry.first] = value; }, entry.second);
    // Pretty-printed for whoever reads it, unless that makes it larger than the game reads back.
    std::string text = saved.dump(2) + '\n';
    if (std::ssize(text) > LARGEST)
        text = saved.dump() + '\n';
    if (std::ssize(text) > LARGEST)
        throw std::runtime_error("it would be larger than any save that the game reads");

    takeWhatStands();
    if (!keeping_)
        return;
    removeLeftovers(target_);
    std::string temporary;
    const Descriptor out(createTemporary(target_, temporary));
    try {
        takeOwnerAndMode(out.number, target_);
        writeAll(out.number, text);
        struct stat written {};
        succeeded(::fstat(out.number, &written), "stat");
        succeeded(::rename(temporary.c_str(), target_.c_str()), "rename");
        known_ = identityOf(written);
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
