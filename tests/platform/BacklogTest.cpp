// What the relay keeps of a stream and what it drops: what comes in, what the reader takes, what arrives.
#include "platform/Backlog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::Backlog;

/// Holds 16 bytes.
constexpr std::size_t MEMORY = 32;

/// "+text" comes in, and "<n" is the reader taking up to n bytes in the pieces that it is offered. The
/// reader takes the rest at the end.
struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::string arrives;
};

class Relayed {
public:
    /// Whatever the steps, none comes in past the room, the backlog holds no more than its capacity, and all
    /// that came in is taken or dropped.
    std::string run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step[0] == '<') {
                take(std::stoul(step.substr(1)));
            } else {
                const std::string_view text = std::string_view(step).substr(1);
                EXPECT_LE(text.size(), backlog_.room()) << step;
                backlog_.hold(text);
                EXPECT_LE(backlog_.size(), backlog_.capacity()) << step;
            }
        }
        take(MEMORY);
        EXPECT_TRUE(backlog_.empty());
        EXPECT_EQ(backlog_.through(), backlog_.cameIn());
        return arrived_;
    }

    void take(std::size_t most) {
        for (std::size_t taken = 0; taken < most && !backlog_.empty();) {
            const std::string_view piece = backlog_.next(most - taken);
            if (piece.empty())
                return;
            arrived_ += piece;
            backlog_.taken(piece.size());
            taken += piece.size();
        }
    }

    Backlog& backlog() { return backlog_; }

private:
    std::array<char, MEMORY> memory_{};
    Backlog backlog_{memory_};
    std::string arrived_;
};

TEST(Backlog, KeepsWhatTheReaderCanGetAndDropsWholeLines) {
    const auto xs = [](std::size_t count) { return std::string(count, 'x'); };
    const Case cases[] = {
        {"a reader that keeps up gets all",
         {"+one\n", "<4", "+two\n", "+three\n", "<2", "+four\n"},
         "one\ntwo\nthree\nfour\n"},
        {"a line comes in pieces", {"+on", "+e\ntw", "<3", "+o\n"}, "one\ntwo\n"},
        {"past what is held the oldest lines go whole",
         {"+one\n", "+two\n", "+three\n", "+four\n", "+five\n"},
         "three\nfour\nfive\n"},
        {"as many as make room", {"+one\n", "+two\n", "+three\n", "+abcdefghijkl\n"}, "abcdefghijkl\n"},
        {"the rest of a begun line stays",
         {"+abcdefgh\n", "<3", "+one\n", "+two\n", "+three\n", "+four\n"},
         "abcdefgh\nfour\n"},
        {"a line past what is held goes whole, and the lines before and after it stay",
         {"+b\n", "+" + xs(10), "+" + xs(8), "+x\nafter\n"},
         "b\nafter\n"},
        {"beside the rest of a begun line, one that does not fit goes whole",
         {"+abcdefgh\n", "<2", "+" + xs(9), "+xx", "+x\nz\n"},
         "abcdefgh\nz\n"},
        {"an unended line that fits makes room as the others do",
         {"+1234567890\n", "+abcdefghijklmn"},
         "abcdefghijklmn"},
        {"a begun line past what is held arrives whole",
         {"+" + xs(16), "<6", "+xxxx", "<16", "+\nz\n"},
         xs(20) + "\nz\n"},
    };
    for (const Case& each : cases) {
        Relayed relayed;
        EXPECT_EQ(relayed.run(each.steps), each.arrives) << each.name;
    }
}

TEST(Backlog, GivesTheReaderWholeLinesOrAPieceOfALongOne) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    backlog.hold("aa\nbb\ncc\n");
    EXPECT_EQ(backlog.next(7), "aa\nbb\n");
    EXPECT_EQ(backlog.next(2), "aa");
    backlog.taken(9);
    backlog.hold("abcdefgh\nunended");
    EXPECT_EQ(backlog.next(4), "abcd");
    EXPECT_EQ(backlog.next(12), "abcdefgh\n");
    backlog.taken(9);
    EXPECT_EQ(backlog.next(12), "unended");
}

TEST(Backlog, RoomLetsTheOldestLinesGoButNotTheRestOfOneThatTheReaderHasBegun) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    backlog.hold("0123456789abcd\n");
    EXPECT_EQ(backlog.room(), backlog.capacity());
    backlog.taken(4);
    EXPECT_EQ(backlog.room(), 5U);
}

// A flood's memory goes back once the reader has it, and what is left moves down to make that so.
TEST(Backlog, GivesBackTheMemoryThatTheReaderHasEmptied) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    backlog.hold("aaaaaaaaaaa\nbbb\n");
    EXPECT_TRUE(backlog.idle(4, 4).empty()) << "all of it is held";
    backlog.taken(12);
    EXPECT_EQ(backlog.next(16), "bbb\n");
    const std::span<char> idle = backlog.idle(4, 4);
    EXPECT_EQ(idle.size(), 12U);
    EXPECT_TRUE(backlog.idle(4, 4).empty()) << "given back once";
    backlog.taken(4);
    EXPECT_EQ(backlog.idle(4, 4).size(), 4U);
    EXPECT_TRUE(backlog.idle(1, 1).empty());
}

} // namespace
