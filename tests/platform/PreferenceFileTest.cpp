// The save file in ordinary use, when it is found damaged, and when what stands in its place is hostile.
#include "tests/support/Bench.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <future>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using platform::PreferenceFile;
using testing::HasSubstr;

// The tests mix this constant with raw save texts that spell the key out as "MahjongBrimlow", so a
// change to the game's name has to be made in those texts too, or they turn into saves of a
// stranger.
constexpr std::string_view MARKER = gameStateManager::_szGameName;

// The json library makes an object of this list because each element is a pair that begins with a
// string. ourSave(5) gives {"MahjongBrimlow":1,"coins":5}, a save that the game accepts as its
// own.
std::string ourSave(int coins) {
    return json{{MARKER, 1}, {"coins", coins}}.dump();
}

struct SaveFile : testing::Test {
    driver::TemporaryFolder folder;
    driver::RecordingHost host;
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    fs::path file = folder.path() / "preferences.json";
};

TEST_F(SaveFile, ChangesReachTheDiskOnCommitAndUnknownKeysStay) {
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // next line reads it. The value of "big" is 2^53 + 1, the first whole number that a double
    // cannot hold; a trip through floating point would bring it back as 9007199254740992.
    std::ofstream(file) << R"({"MahjongBrimlow": 1, "coins": 7, "theirs": "é", "big": 9007199254740993})";
    PreferenceFile preferences(folder.path(), host, MARKER);
    EXPECT_EQ(preferences.getInt("missing"), 0);
    // A number too large for an int is read as the nearest int. Cutting it to its low 32 bits
    // would give 1 instead. Only the reading is limited: the comparison after the commit expects
    // the full number on disk.
    EXPECT_EQ(preferences.getInt("big"), std::numeric_limits<int>::max());

    preferences.setInt("coins", 8);
    preferences.setString("name", "x");
    // Setting a value changes memory alone; the disk still has the old 7 until commit.
    EXPECT_EQ(json::parse(test::readFile(file))["coins"], 7);
    preferences.commit();
    // Parsed values are compared, so spacing and the order of keys do not matter, but a lost,
    // added or altered entry does.
    EXPECT_EQ(
        json::parse(test::readFile(file)),
        (json{
            {"MahjongBrimlow", 1}, {"coins", 8}, {"name", "x"}, {"theirs", "é"}, {"big", 9007199254740993}}));

    // Taking the file away makes a write visible: coins is already 8, so this set changes nothing,
    // and a commit that wrote regardless would bring the file back.
    fs::remove(file);
    preferences.setInt("coins", 8);
    preferences.commit();
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, so nothing should be written";
    EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_F(SaveFile, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    int count = 0;
    // In turn: an empty file, an object cut short, an array at the top, a number that is not
    // whole, a nested object, and a byte that is not UTF-8. The objects here lack the marker as
    // well, yet the alert must say "was damaged" and not "was not written by this game", so the
    // form of the file is judged before its origin.
    for (const char* damage :
         {"", R"({"coins": 12)", "[1]", R"({"coins": 1.5})", R"({"coins": 3, "a": {}})", "\xff"}) {
        std::ofstream(file) << damage;
        PreferenceFile preferences(folder.path(), host, MARKER);
        // One bad entry spoils the whole file: the row with "coins": 3 beside a nested object must
        // also read as 0.
        EXPECT_EQ(preferences.getInt("coins"), 0) << damage;
        preferences.setInt("coins", 1);
        preferences.commit();
        EXPECT_EQ(std::ssize(host.alerts), ++count);
        // The number in the name rises with each damaged file, so the sixth is kept as .damaged-6
        // and the first five are not written over. The copy must match byte for byte.
        EXPECT_EQ(test::readFile(file.string() + ".damaged-" + std::to_string(count)), damage);
    }
    EXPECT_THAT(host.alerts, testing::Each(HasSubstr("was damaged")));
}

// The text is not guessed at: the entry reads as missing, and the save as found is kept before it is saved
// over without the entry. So the next start has nothing more to tell.
TEST_F(SaveFile, EntryOfTheOtherKindIsKeptAsFoundToldOnceAndDropped) {
    // The key is the entry of the wrong kind in the saved text, and told is the part of the alert
    // that names it and its kind.
    struct Case {
        const char* saved;
        const char* key;
        const char* told;
    };
    int count = 0;
    for (const Case& row : {
             Case{R"({"MahjongBrimlow":1,"coins":"5000","enabledlayout_0":1})", "coins",
                  R"("coins" as text)"},
             Case{R"({"MahjongBrimlow":1,"enabledlayout_1":"yes"})", "enabledlayout_1",
                  R"("enabledlayout_1" as text)"},
             Case{R"({"MahjongBrimlow":1,"tutorialDisabled":"1"})", "tutorialDisabled",
                  R"("tutorialDisabled" as text)"},
             Case{R"({"MahjongBrimlow":1,"name":7})", "name", R"("name" as a number)"},
         }) {
        std::ofstream(file) << row.saved;
        // The first start meets the bad entry. The second and third read what the first one saved,
        // and would add alerts and .damaged files if the entry had survived.
        for (int start = 0; start < 3; ++start) {
            PreferenceFile preferences(folder.path(), host, MARKER);
            // The first start reads 0 in each row: in the first because "5000" is text, in the
            // others because they have no coins. Later starts find the 25 that was committed.
            EXPECT_EQ(preferences.getInt("coins"), start == 0 ? 0 : 25) << row.saved;
            EXPECT_EQ(preferences.getInt("enabledlayout_1"), 0) << row.saved;
            EXPECT_EQ(preferences.getInt("tutorialDisabled"), 0) << row.saved;
            EXPECT_EQ(preferences.getString("name"), "");
            // What the game sets is its own, even where it found the other kind.
            preferences.setInt("coins", 25);
            preferences.commit();
        }
        // The count goes up once for a row, not once for a start. After the second row .damaged-2
        // exists and .damaged-3 must not, though the game has by then started six times.
        EXPECT_EQ(test::readFile(file.string() + ".damaged-" + std::to_string(++count)), row.saved);
        EXPECT_FALSE(fs::exists(file.string() + ".damaged-" + std::to_string(count + 1)));
        const json saved = json::parse(test::readFile(file));
        EXPECT_EQ(saved["coins"], 25);
        // The bad entry is gone from the new save, except for coins, which the game itself has set
        // to a number since.
        EXPECT_EQ(saved.contains(row.key), std::string_view(row.key) == "coins") << saved;
        // Stops the test on a wrong count, since back() on an empty list is undefined.
        ASSERT_EQ(std::ssize(host.alerts), count);
        EXPECT_THAT(host.alerts.back(), testing::AllOf(HasSubstr(row.told), HasSubstr(".damaged-")));
    }
}

TEST_F(SaveFile, WhatItWritesItReadsBack) {
    // Keys run from x100000 to x179999, all of one length, so an entry such as "x100000":1, takes
    // 12 bytes and the whole about 960,000. Any byte that the game's own way of writing adds to an
    // entry counts 80,000 times, and a save that grew past LARGEST would be turned away at the
    // next start.
    json saved{{MARKER, 1}, {"coins", 7}};
    for (int n = 0; n < 80'000; ++n)
        saved["x" + std::to_string(100'000 + n)] = 1;
    std::ofstream(file) << saved.dump();
    ASSERT_LT(fs::file_size(file), PreferenceFile::LARGEST);
    {
        // Lives in a block of its own, because the folder must be released before the second
        // PreferenceFile can open it.
        PreferenceFile preferences(folder.path(), host, MARKER);
        preferences.setInt("coins", 8);
        preferences.commit();
    }
    EXPECT_EQ(PreferenceFile(folder.path(), host, MARKER).getInt("coins"), 8);
    EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_F(SaveFile, SaveKeepsItsModeAndOwnerAndANewOneIsThePlayersAlone) {
    std::ofstream(file) << ourSave(5);
    ::chmod(file.c_str(), 0644);
    // Only the superuser can give a file to another, and then the game must keep it theirs.
    const bool root = ::geteuid() == 0;
    if (root) {
        // User and group differ, so that a mix-up of the two would show.
        ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
    }
    // Reads the permission bits without the file type. Without superuser rights the owner is given
    // as 0 on both sides of the comparison, which leaves only the mode to be checked. If stat
    // fails, the zeroed mode matches neither 0644 nor 0600.
    const auto modeAndOwner = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return std::tuple(status.st_mode & 07777, root ? status.st_uid : 0, root ? status.st_gid : 0);
    };
    // A save that puts a new file in the old one's place has to carry mode and owner over, or the
    // file would end up with those of the process that wrote it.
    PreferenceFile preferences(folder.path(), host, MARKER);
    preferences.setInt("coins", 6);
    preferences.commit();
    EXPECT_EQ(modeAndOwner(), std::tuple(0644U, root ? 1234U : 0U, root ? 5678U : 0U));
    EXPECT_EQ(json::parse(test::readFile(file))["coins"], 6);

    // With no file there, the mode must be 0600 and not the 0644 of the file that was loaded
    // earlier.
    fs::remove(file);
    preferences.setInt("coins", 7);
    preferences.commit();
    EXPECT_EQ(std::get<0>(modeAndOwner()), 0600U);
}

TEST_F(SaveFile, FolderServesOneGameAtATime) {
    {
        // Neither "new" nor "folder" exists yet, so the constructor has to make both. The object
        // is named to keep it alive, and with it the hold on the folder, until the block ends.
        const PreferenceFile first(folder.path() / "new/folder", host, MARKER);
        EXPECT_THAT([&] { PreferenceFile(folder.path() / "new/folder", host, MARKER); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    // The hold ends with its owner, so the same folder opens again.
    EXPECT_NO_THROW(PreferenceFile(folder.path() / "new/folder", host, MARKER));
}

// Each game would write over what the other saved, and clean up the other's temporary files.
TEST_F(SaveFile, FoldersLinkedToOneSaveServeOneGameAtATime) {
    const fs::path linked = folder.path() / "linked";
    fs::create_directory(linked);
    std::ofstream(linked / "save.json") << ourSave(5);
    for (const char* name : {"a", "b"}) {
        fs::create_directory(folder.path() / name);
        // A relative target is resolved from the folder that the link stands in: from a,
        // "../linked/save.json" leads to linked/save.json.
        fs::create_symlink("../linked/save.json", folder.path() / name / "preferences.json");
    }
    {
        // Opening a must hold linked as well, where the save really lies. That is what refuses b,
        // whose own folder is free, and linked, which is opened directly.
        const PreferenceFile first(folder.path() / "a", host, MARKER);
        for (const char* other : {"b", "linked"})
            EXPECT_THAT([&] { PreferenceFile(folder.path() / other, host, MARKER); },
                        testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")))
                << other;
    }
    EXPECT_EQ(PreferenceFile(folder.path() / "b", host, MARKER).getInt("coins"), 5);

    // A link within the data folder leads to a folder that the game already holds.
    fs::rename(linked / "save.json", folder.path() / "a/real.json");
    fs::remove(folder.path() / "a/preferences.json");
    fs::create_symlink("real.json", folder.path() / "a/preferences.json");
    // Here the save's folder and the data folder are one and the same. Taking the hold a second
    // time must not make the game refuse itself as already running.
    EXPECT_EQ(PreferenceFile(folder.path() / "a", host, MARKER).getInt("coins"), 5);
}

// As the player that the game runs as, whom a folder's permissions do bind: a folder of the save that may be
// written but not listed cannot be held, which the player is told once, and a save that goes into it is
// whole.
TEST_F(SaveFile, LinkedFolderThatCannotBeListedIsToldOnceAndTakesItsSaves) {
    // The child process below may give up its superuser rights, and must still be able to make
    // folders in here.
    fs::permissions(folder.path(), fs::perms::all);
    // Runs in a child process, so the dropped rights do not stick to the test program. The group
    // goes first, as setuid takes away the right to change it. What host recorded exists only in
    // the child, so the checks are made there and handed back as the exit code: 0 for success, 1
    // for a failed check, 2 if the rights could not be dropped. Write and search permission
    // without read lets files be made and opened by name, but not listed. Two commits must give
    // one alert and nothing else.
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(2);
            const fs::path linked = folder.path() / "linked";
            fs::create_directory(linked);
            std::ofstream(linked / "save.json") << ourSave(5);
            fs::permissions(linked, fs::perms::owner_write | fs::perms::owner_exec);
            fs::create_directory(folder.path() / "a");
            fs::create_symlink("../linked/save.json", folder.path() / "a/preferences.json");
            {
                PreferenceFile preferences(folder.path() / "a", host, MARKER);
                preferences.setInt("coins", 6);
                preferences.commit();
                preferences.setInt("coins", 7);
                preferences.commit();
            }
            const bool told =
                host.alerts.size() == 1 && host.alerts[0].find("cannot open") != std::string::npos;
            fs::permissions(linked, fs::perms::owner_all);
            const bool saved = json::parse(test::readFile(linked / "save.json"))["coins"] == 7;
            for (const std::string& line : host.lines)
                std::fprintf(stderr, "said: %s\n", line.c_str());
            std::_Exit(told && saved && host.lines == host.alerts ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

/// What the player, or another program, puts at the save's path while the game runs.
struct Replaced {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(const fs::path& file, const fs::path& elsewhere)> replace;
    const char* saved; ///< Where the next save goes, beside the data folder.
    const char* told;  ///< What the player is told of the one in the way, if anything.
};

// GoogleTest finds this by the type of its argument and prints the row's name in messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Replaced& row, std::ostream* out) {
    *out << row.name;
}

struct ReplacedWhilePlaying : testing::TestWithParam<Replaced> {
    driver::TemporaryFolder root;
    driver::RecordingHost host;
};

TEST_P(ReplacedWhilePlaying, NextSaveTakesWhatStandsAtThePathThen) {
    const Replaced& row = GetParam();
    const fs::path data = root.path() / "data";
    const fs::path file = data / "preferences.json";
    fs::create_directories(root.path() / "elsewhere");
    // Stays open across the replacement, so what now stands at the path is met by a commit and not
    // by a start. It also makes the data folder, which does not exist yet.
    PreferenceFile preferences(data, host, MARKER);
    preferences.setInt("coins", 6);
    preferences.commit();

    row.replace(file, root.path() / "elsewhere");
    // The value has to differ from the 6 already saved, because a commit without a change writes
    // nothing.
    preferences.setInt("coins", 7);
    preferences.commit();
    EXPECT_EQ(json::parse(test::readFile(root.path() / row.saved))["coins"], 7);
    // An empty text means that the row expects no alert.
    if (*row.told) {
        // The game holds what it has, rather than starting afresh.
        EXPECT_THAT(host.alerts, testing::ElementsAre(testing::AllOf(
                                     HasSubstr(row.told), HasSubstr("preferences.json.damaged-1"),
                                     HasSubstr("the game saves what it holds in its place"))));
        // Looks at the name itself without following it, so a link or a pipe that was set aside
        // counts as well.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged-1")));
    } else {
        EXPECT_THAT(host.alerts, testing::IsEmpty());
    }
}

const Replaced REPLACED[] = {
    {"SaveMovedAndLinked",
     [](auto& file, auto& elsewhere) {
         // The next save must go through the link. If it replaced the link instead, moved.json
         // would still hold 6.
         fs::rename(file, elsewhere / "moved.json");
         fs::create_symlink("../elsewhere/moved.json", file);
     },
     "elsewhere/moved.json", ""},
    {"Pipe",
     [](auto& file, auto&) {
         // mkfifo fails on a name that is taken, so the old save goes first.
         fs::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
     },
     "data/preferences.json", "is not a plain file"},
    {"WrittenOverByAnother",
     [](auto& file, auto&) { std::ofstream(file) << R"({"coins": 4321, "theirs": 1})"; },
     "data/preferences.json", "was not written by this game"},
    {"Removed", [](auto& file, auto&) { fs::remove(file); }, "data/preferences.json", ""},
};

// The last argument names each test after its row, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Each, ReplacedWhilePlaying, testing::ValuesIn(REPLACED),
                         [](const auto& row) { return std::string(row.param.name); });

/// What stands in a data folder, or beside it, when the game starts there.
struct Hostile {
    const char* name;
    // Called when both folders exist and before the game starts; it may remove the data folder
    // again.
    std::function<void(const fs::path& data, const fs::path& elsewhere)> plant;
    // This and the other paths are relative to the folder that holds both data and elsewhere.
    const char* planted; ///< What the row put there and the game must not lose, if anything.
    const char* keptAs;  ///< Where that must be found afterwards.
    const char* told;    ///< What the player is told, if anything.
    const char* refused; ///< Why the game does not start, if it does not.
    const char* saved;   ///< Where the new save goes.
    // A fresh start gives 0 + 1 = 1, a save from ourSave(5) gives 6. Rows that refuse to start
    // have no saved path, so their 0 is not looked at.
    int coins;           ///< The coins saved, the one earned included.
};

void PrintTo(const Hostile& row, std::ostream* out) {
    *out << row.name;
}

void write(const fs::path& file, std::string_view text) {
    std::ofstream(file) << text;
}

// Takes the link first and its target second, the reverse of create_symlink. The target is stored
// as given, so a relative one is read from the link's own folder.
void link(const fs::path& link, const fs::path& target) {
    fs::create_symlink(target, link);
}

/// A thing told apart from every other, without opening it unless it is a plain file.
std::string describe(const fs::path& path) {
    // Does not follow links, so a link to /dev/zero is described as a link and the endless device
    // is never read. A pipe is known by its kind alone, since opening it could block.
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status))
        return "link to " + fs::read_symlink(path).string();
    if (fs::is_regular_file(status))
        return "file of " + test::readFile(path);
    return "thing of kind " + std::to_string(static_cast<int>(status.type()));
}

/// Starts a game on the folder, earns a coin and quits, on a thread of its own, so that a step that
/// blocks fails the test rather than hanging it. Gives what start-up threw, if anything.
std::string playOnce(const fs::path& data, driver::RecordingHost& host) {
    // The path is copied into the task, so the thread has its own. The PreferenceFile is destroyed
    // before the result becomes ready, so the folder is free again once the caller has its answer.
    std::packaged_task<std::string()> play([data, &host] {
        try {
            PreferenceFile preferences(data, host, MARKER);
            // A missing entry reads as 0, so this saves 1 on a fresh start and 6 over a save of 5.
            preferences.setInt("coins", preferences.getInt("coins") + 1);
            preferences.commit();
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    });
    // The future must be taken before the task is moved into the thread.
    auto played = play.get_future();
    // Detached, because joining a blocked thread would block the test too. The future of a
    // packaged_task does not wait when it is destroyed, unlike one from std::async, so the time
    // limit below can really end the wait.
    std::thread(std::move(play)).detach();
    if (played.wait_for(20s) != std::future_status::ready)
        throw std::runtime_error("the game never answered");
    return played.get();
}

struct HostileFolder : testing::TestWithParam<Hostile> {
    driver::TemporaryFolder root;
    fs::path data = root.path() / "data";
    fs::path elsewhere = root.path() / "elsewhere";
    driver::RecordingHost host;
};

TEST_P(HostileFolder, LosesNothingNeverBlocksAndSaysWhy) {
    const Hostile& row = GetParam();
    fs::create_directory(data);
    fs::create_directory(elsewhere);
    row.plant(data, elsewhere);
    // GTEST_SKIP inside a row's plant leaves only that lambda, so the test has to ask here whether
    // to go on.
    if (IsSkipped())
        return;
    // Taken before the game runs, to be compared with what stands at keptAs afterwards.
    const std::string before = *row.planted ? describe(root.path() / row.planted) : "";

    // An empty refused matches any answer. Each such row names a saved file instead, and the coins
    // in it show that the game did start and save.
    ASSERT_THAT(playOnce(data, host), HasSubstr(row.refused));
    if (*row.planted) {
        EXPECT_EQ(describe(root.path() / row.keptAs), before);
    }
    if (*row.told) {
        EXPECT_THAT(host.alerts, testing::ElementsAre(testing::AllOf(
                                     HasSubstr(row.told), HasSubstr("preferences.json.damaged-1"))));
    } else {
        EXPECT_THAT(host.alerts, testing::IsEmpty());
    }
    if (*row.saved) {
        EXPECT_EQ(json::parse(test::readFile(root.path() / row.saved))["coins"], row.coins);
    }
    // No temporary file of the game may remain. The planted one is exempt, as some rows plant a
    // name of that form which must survive. LeftOverByAKilledSave plants its file without naming
    // it, so there this loop demands that the game has removed it.
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
        if (entry.path() != root.path() / row.planted) {
            EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr(".brimlow-")));
        }
    }
}

const Hostile HOSTILE[] = {
    {"LinkToASaveElsewhere",
     [](auto& data, auto& elsewhere) {
         // The save goes through the link: real.json must rise from 5 to 6 while the link stays as
         // it was.
         write(elsewhere / "real.json", ourSave(5));
         link(data / "preferences.json", "../elsewhere/real.json");
     },
     "data/preferences.json", "data/preferences.json", "", "", "elsewhere/real.json", 6},
    {"LinkToASaveThatIsNotOurs",
     [](auto& data, auto& elsewhere) {
         // What is watched is the target, which must keep its text. The link gives way to a new
         // save, so coins is 1.
         write(elsewhere / "notes", "keep me");
         link(data / "preferences.json", elsewhere / "notes");
     },
     "elsewhere/notes", "elsewhere/notes", "was damaged", "", "data/preferences.json", 1},
    {"LinkToAnEndlessDevice", [](auto& data, auto&) { link(data / "preferences.json", "/dev/zero"); },
     "data/preferences.json", "data/preferences.json.damaged-1", "is not a plain file", "",
     "data/preferences.json", 1},
    {"LinkToItself", [](auto& data, auto&) { link(data / "preferences.json", "preferences.json"); },
     "data/preferences.json", "data/preferences.json.damaged-1", "is not a plain file", "",
     "data/preferences.json", 1},
    {"Pipe", [](auto& data, auto&) { ASSERT_EQ(::mkfifo((data / "preferences.json").c_str(), 0600), 0); },
     "data/preferences.json", "data/preferences.json.damaged-1", "is not a plain file", "",
     "data/preferences.json", 1},
    {"Device",
     [](auto& data, auto&) {
         if (::mknod((data / "preferences.json").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
             GTEST_SKIP() << "only a privileged user can make a device";
     },
     "data/preferences.json", "data/preferences.json.damaged-1", "is not a plain file", "",
     "data/preferences.json", 1},
    {"Folder",
     [](auto& data, auto&) {
         fs::create_directory(data / "preferences.json");
         // describe tells only the kind of a folder, so the row watches a file inside, which shows
         // that the folder was set aside with its contents.
         write(data / "preferences.json/inside", ourSave(5));
     },
     "data/preferences.json/inside", "data/preferences.json.damaged-1/inside", "is not a plain file", "",
     "data/preferences.json", 1},
    {"HugeFile",
     [](auto& data, auto&) {
         // One byte over the limit. The text is no valid JSON either, yet the alert must speak of
         // the size, so that is checked before the text is judged.
         write(data / "preferences.json", std::string(PreferenceFile::LARGEST + 1, '['));
     },
     "data/preferences.json", "data/preferences.json.damaged-1", "is larger than any save", "",
     "data/preferences.json", 1},
    {"ForeignObject",
     [](auto& data, auto&) { write(data / "preferences.json", R"({"coins": 4321, "enabledlayout_1": 1})"); },
     "data/preferences.json", "data/preferences.json.damaged-1", "was not written by this game", "",
     "data/preferences.json", 1},
    {"MarkerNotTheInteger1",
     [](auto& data, auto&) { write(data / "preferences.json", R"({"MahjongBrimlow": "1", "coins": 4321})"); },
     "data/preferences.json", "data/preferences.json.damaged-1", "was not written by this game", "",
     "data/preferences.json", 1},
    {"LinkNamedLikeATemporaryFile",
     [](auto& data, auto& elsewhere) {
         write(data / "preferences.json", ourSave(5));
         write(elsewhere / "victim", "keep me");
         // The row watches the link itself: a save that used this plain .tmp name and moved it
         // into place would take the link away.
         link(data / "preferences.json.tmp", elsewhere / "victim");
     },
     "data/preferences.json.tmp", "data/preferences.json.tmp", "", "", "data/preferences.json", 6},
    {"PipeNamedLikeATemporaryFile",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         // Opening a pipe to write waits for a reader, so a save that used this name would run
         // into the time limit of playOnce.
         ASSERT_EQ(::mkfifo((data / "preferences.json.tmp").c_str(), 0600), 0);
     },
     "data/preferences.json.tmp", "data/preferences.json.tmp", "", "", "data/preferences.json", 6},
    {"FolderNamedLikeATemporaryFile",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         fs::create_directory(data / "preferences.json.tmp");
         write(data / "preferences.json.tmp/inside", "keep me");
     },
     "data/preferences.json.tmp/inside", "data/preferences.json.tmp/inside", "", "", "data/preferences.json",
     6},
    {"PlayersFileBesideALinkedSave",
     [](auto& data, auto& elsewhere) {
         write(elsewhere / "mine.json", ourSave(5));
         // Temporary files for a linked save may be made beside its target, where this name
         // belongs to the player.
         write(elsewhere / "mine.json.tmp", "keep me");
         link(data / "preferences.json", "../elsewhere/mine.json");
     },
     "elsewhere/mine.json.tmp", "elsewhere/mine.json.tmp", "", "", "elsewhere/mine.json", 6},
    {"LeftOverByAKilledSave",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         // Holds 9, so a game that took up the leftover would end with 10 and not 6.
         write(data / "preferences.json.brimlow-k1ll3d.tmp", ourSave(9));
     },
     "", "", "", "", "data/preferences.json", 6},
    {"TemporaryNameNotOfTheGamesLetters",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         // Differs from the name in the row above only in its capitals, which is enough for the
         // file to be left alone.
         write(data / "preferences.json.brimlow-K1LL3D.tmp", "keep me");
     },
     "data/preferences.json.brimlow-K1LL3D.tmp", "data/preferences.json.brimlow-K1LL3D.tmp", "", "",
     "data/preferences.json", 6},
    {"TemporaryNameOfAFileWithAnotherName",
     [](auto& data, auto& elsewhere) {
         write(data / "preferences.json", ourSave(5));
         write(elsewhere / "victim", "keep me");
         // The name fits the game's pattern, but the same file is also known as victim, so it must
         // not be cleaned up.
         fs::create_hard_link(elsewhere / "victim", data / "preferences.json.brimlow-k1ll3d.tmp");
     },
     "data/preferences.json.brimlow-k1ll3d.tmp", "data/preferences.json.brimlow-k1ll3d.tmp", "", "",
     "data/preferences.json", 6},
    {"TemporaryNameOfAnotherUsersFile",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         write(data / "preferences.json.brimlow-k1ll3d.tmp", "keep me");
         if (::geteuid() != 0)
             GTEST_SKIP() << "only the superuser can give a file to another user";
         // Here the name fits and the owner does not, and the file must stay.
         ASSERT_EQ(::chown((data / "preferences.json.brimlow-k1ll3d.tmp").c_str(), 1234, 1234), 0);
     },
     "data/preferences.json.brimlow-k1ll3d.tmp", "data/preferences.json.brimlow-k1ll3d.tmp", "", "",
     "data/preferences.json", 6},
    {"CoinsAsText",
     [](auto& data, auto&) {
         // The text is neither read as a number nor lost: the new save has 1 and not 5001, and the
         // old file is kept whole.
         write(data / "preferences.json", R"({"MahjongBrimlow":1,"coins":"5000","enabledlayout_0":1})");
     },
     "data/preferences.json", "data/preferences.json.damaged-1", R"("coins" as text)", "",
     "data/preferences.json", 1},
    {"UnreadableFile",
     [](auto& data, auto&) {
         write(data / "preferences.json", ourSave(5));
         // A save that cannot be read may still be good, so the game refuses to start instead of
         // setting it aside and beginning at 0.
         fs::permissions(data / "preferences.json", fs::perms::none);
         if (::geteuid() == 0)
             GTEST_SKIP() << "permissions do not stop the superuser; the fault tests refuse the open instead";
     },
     "data/preferences.json", "data/preferences.json", "", "Permission denied", "", 0},
    {"FileInPlaceOfTheFolder",
     [](auto& data, auto&) {
         // Works because the folder is still empty; fs::remove does not delete one with contents.
         fs::remove(data);
         write(data, "keep me");
     },
     "data", "data", "", "cannot make the data folder", "", 0},
    {"DanglingLinkInPlaceOfTheFolder",
     [](auto& data, auto&) {
         fs::remove(data);
         // Resolved from the folder that holds data, where elsewhere exists but gone does not.
         link(data, "elsewhere/gone");
     },
     "data", "data", "", "data is a link to elsewhere/gone, which leads nowhere", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Each, HostileFolder, testing::ValuesIn(HOSTILE),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
