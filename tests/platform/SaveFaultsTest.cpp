// Saving with a failure or a kill at each system call of a write. The linker sends those calls here.
#include "tests/support/Bench.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace {

enum class Fault { Error, Kill };

Fault fault = Fault::Error;
int callsUntilFault = -1;

bool strikes() {
    if (callsUntilFault < 0 || callsUntilFault-- > 0)
        return false;
    if (fault == Fault::Kill)
        std::raise(SIGKILL);
    errno = ENOSPC;
    return true;
}

} // namespace

extern "C" {
int __real_open(const char* path, int flags, mode_t mode);
ssize_t __real_write(int descriptor, const void* bytes, size_t count);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, mode_t mode) {
    return strikes() ? -1 : __real_open(path, flags, mode);
}

// Writes come out short, so that a fault can fall in the middle of the text.
ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
    return strikes() ? -1 : __real_write(descriptor, bytes, std::min<size_t>(count, 16));
}

int __wrap_fsync(int descriptor) {
    return strikes() ? -1 : __real_fsync(descriptor);
}

int __wrap_rename(const char* from, const char* to) {
    return strikes() ? -1 : __real_rename(from, to);
}
}

namespace {

using nlohmann::json;
using platform::PreferenceFile;

const json BEFORE{{"coins", 1000}, {"enabledlayout_1", 0}};
const json AFTER{{"coins", 0}, {"enabledlayout_1", 1}};

/// Open, three writes, sync, rename, and the sync of the folder.
constexpr int STEPS = 7;

struct SaveFaults : testing::TestWithParam<int> {
    SaveFaults() { std::ofstream(folder.path() / "preferences.json") << BEFORE; }

    static void buyPack(PreferenceFile& preferences, Fault kind) {
        preferences.setInt("coins", 0);
        preferences.setInt("enabledlayout_1", 1);
        fault = kind;
        callsUntilFault = GetParam();
        preferences.commit();
    }

    json onDisk() const { return json::parse(test::readFile(folder.path() / "preferences.json")); }
    static json expected() { return GetParam() == STEPS - 1 ? AFTER : BEFORE; }

    driver::TemporaryFolder folder;
    driver::RecordingHost host;
};

TEST_P(SaveFaults, FailureLeavesAWholeFileAndIsTriedAgain) {
    PreferenceFile preferences(folder.path(), host);
    buyPack(preferences, Fault::Error);
    EXPECT_EQ(onDisk(), expected());
    EXPECT_THAT(host.lines, testing::ElementsAre(testing::HasSubstr("Cannot save")));

    for (int frame = 0; frame <= PreferenceFile::RETRY_AFTER; ++frame)
        preferences.commit();
    EXPECT_EQ(onDisk(), AFTER);
}

TEST_P(SaveFaults, KillLeavesAWholeFileThatTheNextGameCanUse) {
    const auto doomed = [&] {
        PreferenceFile preferences(folder.path(), host);
        buyPack(preferences, Fault::Kill);
    };
    EXPECT_EXIT(doomed(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(onDisk(), expected());

    PreferenceFile next(folder.path(), host);
    next.setInt("coins", 5);
    next.commit();
    EXPECT_EQ(onDisk()["coins"], 5);
    EXPECT_THAT(host.lines, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtStep, SaveFaults, testing::Range(0, STEPS));

} // namespace
