// Saving with a failure or a kill at each system call of a write, and a save that the system refuses to
// read, to move or to lock. The linker sends those calls here.
#include "tests/support/Bench.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace {

enum class Fault { Error, Kill };

Fault fault = Fault::Error;
int callsUntilFault = -1;

/// The ends of the paths that the system refuses to open, to move or to lock, and the error it gives. The
/// superuser meets no permission that would refuse them.
struct {
    std::string open;
    std::string move;
    std::string lock;
    int error = 0;
} refusal;

bool strikes() {
    if (callsUntilFault < 0 || callsUntilFault-- > 0)
        return false;
    if (fault == Fault::Kill)
        std::raise(SIGKILL);
    errno = ENOSPC;
    return true;
}

bool refuses(const std::string& refused, std::string_view path) {
    if (refused.empty() || !path.ends_with(refused))
        return false;
    errno = refusal.error;
    return true;
}

} // namespace

extern "C" {
int __real_open(const char* path, int flags, mode_t mode);
ssize_t __real_write(int descriptor, const void* bytes, size_t count);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);
int __real_flock(int descriptor, int operation);

int __wrap_open(const char* path, int flags, mode_t mode) {
    return strikes() || refuses(refusal.open, path) ? -1 : __real_open(path, flags, mode);
}

// Writes come out short, so that a fault can fall in the middle of the text.
ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
    return strikes() ? -1 : __real_write(descriptor, bytes, std::min<size_t>(count, 16));
}

int __wrap_fsync(int descriptor) {
    return strikes() ? -1 : __real_fsync(descriptor);
}

int __wrap_rename(const char* from, const char* to) {
    return strikes() || refuses(refusal.move, from) ? -1 : __real_rename(from, to);
}

int __wrap_flock(int descriptor, int operation) {
    std::error_code unknown;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), unknown);
    return refuses(refusal.lock, path.string()) ? -1 : __real_flock(descriptor, operation);
}
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::PreferenceFile;
using testing::HasSubstr;

constexpr std::string_view MARKER = gameStateManager::_szGameName;
const json BEFORE{{MARKER, 1}, {"coins", 1000}, {"enabledlayout_1", 0}};
const json AFTER{{MARKER, 1}, {"coins", 0}, {"enabledlayout_1", 1}};

/// Open, four writes, sync, rename, and the sync of the folder.
constexpr int STEPS = 8;

struct SaveFaults : testing::TestWithParam<int> {
    SaveFaults() { std::ofstream(file) << BEFORE; }

    static void buyPack(PreferenceFile& preferences, Fault kind) {
        preferences.setInt("coins", 0);
        preferences.setInt("enabledlayout_1", 1);
        fault = kind;
        callsUntilFault = GetParam();
        preferences.commit();
    }

    json onDisk() const { return json::parse(test::readFile(file)); }

    /// What the folder holds besides the save.
    std::vector<fs::path> others() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != file)
                found.push_back(entry.path().filename());
        return found;
    }
    static json expected() { return GetParam() == STEPS - 1 ? AFTER : BEFORE; }

    driver::TemporaryFolder folder;
    fs::path file = folder.path() / "preferences.json";
    driver::RecordingHost host;
};

// An idle game runs no frames, so the retry is due at a time, which the engine waits for like any change.
TEST_P(SaveFaults, FailureLeavesAWholeFileAndIsTriedAgainInTime) {
    PreferenceFile::Clock::time_point now;
    PreferenceFile preferences(folder.path(), host, MARKER, [&] { return now; });
    EXPECT_EQ(preferences.secondsToRetry(), INFINITY);
    buyPack(preferences, Fault::Error);
    EXPECT_EQ(onDisk(), expected());
    EXPECT_THAT(others(), testing::IsEmpty());
    // Once the save is renamed into place, a folder that cannot be synced loses nothing.
    if (GetParam() == STEPS - 1) {
        EXPECT_THAT(host.lines, testing::IsEmpty());
        EXPECT_EQ(preferences.secondsToRetry(), INFINITY);
        return;
    }
    EXPECT_THAT(host.lines, testing::ElementsAre(HasSubstr("Cannot save")));

    EXPECT_EQ(preferences.secondsToRetry(), 1);
    now += PreferenceFile::RETRY_AFTER / 2;
    preferences.commit();
    EXPECT_EQ(onDisk(), BEFORE);
    EXPECT_EQ(preferences.secondsToRetry(), 0.5);
    now += PreferenceFile::RETRY_AFTER / 2;
    preferences.commit();
    EXPECT_EQ(onDisk(), AFTER);
    EXPECT_EQ(preferences.secondsToRetry(), INFINITY);
    EXPECT_THAT(host.alerts, testing::IsEmpty());
}

TEST_P(SaveFaults, KillLeavesAWholeFileThatTheNextGameCanUse) {
    const auto doomed = [&] {
        PreferenceFile preferences(folder.path(), host, MARKER);
        buyPack(preferences, Fault::Kill);
    };
    EXPECT_EXIT(doomed(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(onDisk(), expected());

    PreferenceFile next(folder.path(), host, MARKER);
    next.setInt("coins", 5);
    next.commit();
    EXPECT_EQ(onDisk()["coins"], 5);
    EXPECT_THAT(others(), testing::IsEmpty()) << "what the killed save left is cleaned up";
    EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_P(SaveFaults, LastSaveThatFailsIsToldToThePlayer) {
    {
        PreferenceFile preferences(folder.path(), host, MARKER);
        preferences.setInt("coins", 0);
        fault = Fault::Error;
        callsUntilFault = GetParam();
    }
    EXPECT_THAT(others(), testing::IsEmpty());
    if (GetParam() < STEPS - 1) {
        EXPECT_EQ(onDisk(), BEFORE);
        EXPECT_THAT(host.alerts, testing::ElementsAre(testing::AllOf(HasSubstr("The last save"),
                                                                     HasSubstr("No space left on device"))));
    }
}

INSTANTIATE_TEST_SUITE_P(AtStep, SaveFaults, testing::Range(0, STEPS));

// A copy of a save that holds an entry of the other kind, cut short at each of its steps (open, three
// writes, the syncs of the copy and of the folder), is not left behind, and the retry makes a whole one.
struct CopyFaults : SaveFaults {};

TEST_F(CopyFaults, CopyThatFailsLeavesNothingAndTheRetryMakesAWholeOne) {
    const std::string found = R"({"MahjongBrimlow":1,"coins":"5000"})";
    std::ofstream(file) << found;
    PreferenceFile::Clock::time_point now;
    PreferenceFile preferences(folder.path(), host, MARKER, [&] { return now; });
    EXPECT_EQ(preferences.getInt("coins"), 0);
    for (int step = 0; step < 6; ++step) {
        fault = Fault::Error;
        callsUntilFault = step;
        preferences.commit();
        EXPECT_THAT(others(), testing::IsEmpty()) << "at step " << step;
        now += PreferenceFile::RETRY_AFTER;
    }
    callsUntilFault = -1;
    preferences.commit();
    EXPECT_EQ(test::readFile(folder.path() / "preferences.json.damaged-1"), found);
    EXPECT_EQ(onDisk(), (json{{MARKER, 1}}));
    EXPECT_THAT(others(), testing::SizeIs(1));
}

struct SaveRefused : SaveFaults {
    ~SaveRefused() override { refusal = {}; }
};

TEST_F(SaveRefused, SaveThatCannotBeReadIsNamedAndLeftAlone) {
    for (const int error : {EACCES, EIO}) {
        refusal = {.open = "preferences.json", .move = "", .lock = "", .error = error};
        EXPECT_THAT([&] { PreferenceFile(folder.path(), host, MARKER); },
                    testing::ThrowsMessage<std::system_error>(
                        testing::AllOf(HasSubstr(file.string()), HasSubstr(std::strerror(error)))));
        EXPECT_EQ(onDisk(), BEFORE);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_F(SaveRefused, DamagedSaveThatCannotBeMovedLeavesAGameThatSavesNothing) {
    std::ofstream(file) << "{";
    refusal = {.open = "", .move = "preferences.json", .lock = "", .error = EACCES};
    {
        PreferenceFile preferences(folder.path(), host, MARKER);
        EXPECT_EQ(preferences.getInt("coins"), 0);
        preferences.setInt("coins", 50);
        preferences.commit();
    }
    EXPECT_EQ(test::readFile(file), "{");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    EXPECT_THAT(host.alerts, testing::ElementsAre(testing::AllOf(HasSubstr("Permission denied"),
                                                                 HasSubstr("nothing will be saved"))));
}

// As on some network file systems, which lock nothing: a second game would not be stopped, so the player is
// told once, with the system's reason, and the game plays and saves on. What counts is the folder of the
// save: where that is held, a second game on the data folder follows the same link and is stopped there.
TEST_F(SaveRefused, FolderThatTheSystemWillNotLockIsToldOnceAndTakesItsSaves) {
    const struct {
        const char* data;
        const char* saveFolder;
        const char* refused;
        bool told;
    } rows[] = {
        {.data = "alone", .saveFolder = "alone", .refused = "alone", .told = true},
        {.data = "linking", .saveFolder = "linked", .refused = "linked", .told = true},
        {.data = "unlocked", .saveFolder = "held", .refused = "unlocked", .told = false},
    };
    for (const auto& row : rows) {
        host.lines.clear();
        host.alerts.clear();
        fs::create_directories(folder.path() / row.data);
        fs::create_directories(folder.path() / row.saveFolder);
        fs::path save = folder.path() / row.data / "preferences.json";
        if (row.data != std::string_view(row.saveFolder)) {
            save = folder.path() / row.saveFolder / "save.json";
            fs::create_symlink(fs::path("..") / row.saveFolder / "save.json",
                               folder.path() / row.data / "preferences.json");
        }
        refusal = {.open = "", .move = "", .lock = row.refused, .error = ENOLCK};
        {
            PreferenceFile preferences(folder.path() / row.data, host, MARKER);
            for (const int coins : {6, 7}) {
                preferences.setInt("coins", coins);
                preferences.commit();
            }
            if (!row.told) {
                EXPECT_THAT([&] { PreferenceFile(folder.path() / row.data, host, MARKER); },
                            testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
            }
        }
        EXPECT_EQ(json::parse(test::readFile(save))["coins"], 7) << row.data;
        EXPECT_EQ(host.alerts.size(), row.told ? 1 : 0) << row.data;
        EXPECT_THAT(host.alerts, testing::Each(testing::AllOf(HasSubstr(save.filename().string()),
                                                              HasSubstr("not held for this game alone"),
                                                              HasSubstr(std::strerror(ENOLCK)))));
        EXPECT_EQ(host.lines, host.alerts) << row.data;
    }
}

} // namespace
