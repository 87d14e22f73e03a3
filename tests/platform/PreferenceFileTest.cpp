// The save file in ordinary use, and when it is found damaged.
#include "tests/support/Bench.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;
using platform::PreferenceFile;

struct SaveFile : testing::Test {
    driver::TemporaryFolder folder;
    driver::RecordingHost host;
    std::filesystem::path file = folder.path() / "preferences.json";
};

TEST_F(SaveFile, ChangesReachTheDiskOnCommitAndUnknownKeysStay) {
    std::ofstream(file) << R"({"coins": 7, "theirs": "é", "big": 9007199254740993})";
    PreferenceFile preferences(folder.path(), host);
    EXPECT_EQ(preferences.getInt("theirs") + preferences.getInt("missing"), 0);
    EXPECT_EQ(preferences.getInt("big"), std::numeric_limits<int>::max());

    preferences.setInt("coins", 8);
    preferences.setString("name", "x");
    EXPECT_EQ(json::parse(test::readFile(file))["coins"], 7);
    preferences.commit();
    EXPECT_EQ(json::parse(test::readFile(file)),
              (json{{"coins", 8}, {"name", "x"}, {"theirs", "é"}, {"big", 9007199254740993}}));

    std::filesystem::remove(file);
    preferences.setInt("coins", 8);
    preferences.commit();
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, so nothing should be written";
}

TEST_F(SaveFile, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    int count = 0;
    for (const char* damage :
         {"", R"({"coins": 12)", "[1]", R"({"coins": 1.5})", R"({"coins": 3, "a": {}})", "\xff"}) {
        std::ofstream(file) << damage;
        PreferenceFile preferences(folder.path(), host);
        EXPECT_EQ(preferences.getInt("coins"), 0) << damage;
        preferences.setInt("coins", 1);
        preferences.commit();
        EXPECT_EQ(std::ssize(host.lines), ++count);
        EXPECT_EQ(test::readFile(file.string() + ".damaged-" + std::to_string(count)), damage);
    }
}

TEST_F(SaveFile, FolderServesOneGameAtATime) {
    {
        const PreferenceFile first(folder.path() / "new/folder", host);
        EXPECT_THAT([&] { PreferenceFile(folder.path() / "new/folder", host); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
    }
    EXPECT_NO_THROW(PreferenceFile(folder.path() / "new/folder", host));
}

} // namespace
