#include "platform/PreferenceFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

PreferenceFile::PreferenceFile(const fs::path& folder, engine::Host& host, std::string_view marker,
                               std::function<Clock::time_point()> now)
    : folder_(folder), host_(host), format_(marker), now_(std::move(now)) {
    Reading reading = readWhatStands();
    values_ = std::move(reading.entries);
    found_ = std::move(reading.text);
    tellIfNotHeld();
    moveAside(reading.found, "the game starts afresh");
}

PreferenceFile::~PreferenceFile() {
    if (const auto lost = saveLast())
        host_.alert(*lost);
}

std::optional<std::string> PreferenceFile::saveLast() {
    retryAt_ = {};
    commit();
    if (!changed_ || !keeping_)
        return std::nullopt;
    return fmt::format(
        "The last save, to {}, failed ({}): what changed since the last save that worked is lost.",
        folder_.target().string(), failure_);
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
    misread_.try_emplace(
        key, Misread{.description = fmt::format("\"{}\" as {}, where the game keeps {}", key,
                                                text ? "text" : "a number", text ? "a number" : "text"),
                     .kind = found.index()});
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
            host_.logError(
                fmt::format("Cannot save {} ({}); will try again.", folder_.target().string(), failure_));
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
        const fs::path copy = freeAsideName(folder_.file());
        keepCopy(copy, found_, folder_.data());
        copy_ = copy;
        found_.clear();
        found_.shrink_to_fit();
    }
    std::string entries;
    for (const auto& [key, entry] : misread_) {
        entries += (entries.empty() ? "" : "; and ") + entry.description;
        told_.insert(key);
        // What the game has set since is its own.
        if (const auto value = values_.find(key);
            value != values_.end() && value->second.index() == entry.kind) {
            values_.erase(value);
            changed_ = true;
        }
    }
    host_.alert(fmt::format("The save file {} holds {}. It is kept as it was, as {}, and the game goes on as "
                            "if that were not there.",
                            folder_.target().string(), entries, copy_.string()));
    misread_.clear();
}

// A save that cannot be read is not known to be damaged, so that is an error, and the file stays as it is.
PreferenceFile::Reading PreferenceFile::readWhatStands() {
    const fs::path& target = folder_.target();
    const std::string failure = "cannot read the save file " + target.string();
    // A pipe would hang the game and a device could feed it without end, so only a file is opened; and
    // that without blocking, and looked at again, in case it has been changed in between.
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return {.found = Found::Nothing};
        if (errno == ELOOP)
            return {.found = Found::NotAFile};
        throw std::system_error(errno, std::generic_category(), failure);
    }
    if (!S_ISREG(status.st_mode))
        return {.found = Found::NotAFile};
    const int opened = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0 && errno == ELOOP)
        return {.found = Found::NotAFile};
    const Descriptor in(succeeded(opened, failure));
    succeeded(::fstat(in.number, &status), failure);
    if (!S_ISREG(status.st_mode))
        return {.found = Found::NotAFile};
    known_ = FileIdentity::of(status);
    if (status.st_size > LARGEST)
        return {.found = Found::TooLarge};

    std::string text(LARGEST + 1, '\0');
    std::size_t size = 0;
    while (const auto got = succeeded(::read(in.number, &text[size], text.size() - size), failure))
        size += static_cast<std::size_t>(got);
    if (size > LARGEST)
        return {.found = Found::TooLarge};
    text.resize(size);
    auto [found, entries] = format_.parse(text);
    if (found != Found::Save)
        return {.found = found};
    return {found, std::move(entries), std::move(text)};
}

// The player may have moved the save and linked to it, or something else may have come in its place, while
// the game ran. The file that the game wrote last is known, and anything else is looked at as at start-up.
void PreferenceFile::makeWayForSave() {
    folder_.followLinks();
    tellIfNotHeld();
    struct stat status {};
    if (known_ && ::stat(folder_.target().c_str(), &status) == 0 && FileIdentity::of(status) == *known_)
        return;
    moveAside(readWhatStands().found, "the game saves what it holds in its place");
}

// Whether the folder cannot be opened or will not be locked, the game plays on and saves, as it would on a
// system without locks; the player is told once in a game, wherever the links lead later.
void PreferenceFile::tellIfNotHeld() {
    const SaveFolder::NotHeld& notHeld = folder_.notHeld();
    if (notHeld.because.empty() || std::exchange(toldNotHeld_, true))
        return;
    const std::string target = folder_.target().string();
    if (notHeld.opened)
        host_.alert(
            fmt::format("The save file {} is not held for this game alone, as the system will not lock "
                        "its folder ({}): a second game that saves there would not be stopped, and "
                        "could write over this one's save.",
                        target, notHeld.because));
    else
        host_.alert(
            fmt::format("The save file {} is in a folder that the game cannot open ({}), so it cannot keep "
                        "a game on another data folder that leads there from writing over this one's save.",
                        target, notHeld.because));
}

// A save that stays in the way cannot be written over, as it may yet be recovered; the game plays on
// without saving.
void PreferenceFile::moveAside(Found found, std::string_view then) {
    if (found == Found::Nothing || found == Found::Save)
        return;
    // What a link leads to is none of ours to move: the link itself is moved, and the next save makes a
    // plain file in its place.
    folder_.stopAtFile();
    known_.reset();
    const char* what = found == Found::Damaged    ? "was damaged"
                       : found == Found::Foreign  ? "was not written by this game"
                       : found == Found::NotAFile ? "is not a plain file"
                                                  : "is larger than any save";
    const fs::path& file = folder_.file();
    const fs::path aside = freeAsideName(file);

    if (::rename(file.c_str(), aside.c_str()) != 0) {
        keeping_ = false;
        host_.alert(fmt::format("The save file {} {}, and cannot be moved aside ({}). The game goes on, but "
                                "nothing will be saved.",
                                file.string(), what, std::generic_category().message(errno)));
        return;
    }
    host_.alert(fmt::format("The save file {} {}. It is kept as {}, and {}.", file.string(), what,
                            aside.string(), then));
}

void PreferenceFile::write() {
    const std::string text = SaveFormat::print(values_);
    makeWayForSave();
    if (!keeping_)
        return;
    known_ = replaceWhole(folder_.target(), text);
    folder_.syncTargetFolder();
}

} // namespace platform
