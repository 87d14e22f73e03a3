// What the relay keeps of a stream and what it drops: what comes in, what the reader takes, what arrives.
#include "platform/Backlog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Backlog;

/// Holds 16 bytes.
constexpr std::size_t MEMORY = 16;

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
        // Under a full backlog, the rest of a begun line moves up to the lines that stay, or they move down
        // to it, where they are fewer, across the end of the memory.
        {"the rest of a begun line stays as it moves up",
         {"+one\ntwo\n", "<6", "+one\n", "+four\n", "+four\n", "+four\n", "+two\n"},
         "one\ntwo\nfour\nfour\ntwo\n"},
        {"the lines after the rest of a long begun line stay as they move down",
         {"+0123456789ab\n", "<3", "+a\n", "+b\n", "+c\n", "+d\n", "+e\n"},
         "0123456789ab\nc\nd\ne\n"},
        {"a reader that keeps taking gets every line, round and round the memory",
         {"+one\ntwo\n", "<6", "+three\n", "<4", "+four\nfive\n", "<9", "+six\nseven\n", "<20", "+eight\n"},
         "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n"},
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

TEST(Backlog, OffersALineAcrossTheEndOfTheMemoryWhole) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    backlog.hold("0123456789\nab\n");
    backlog.taken(11);
    backlog.hold("cdef\n");
    EXPECT_EQ(backlog.next(16), "ab\n") << "the lines before the end";
    backlog.taken(3);
    EXPECT_EQ(backlog.next(3), "cde");
    EXPECT_EQ(backlog.next(16), "cdef\n");
}

TEST(Backlog, RoomLetsTheOldestLinesGoButNotTheRestOfOneThatTheReaderHasBegun) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    backlog.hold("0123456789abcd\n");
    EXPECT_EQ(backlog.room(), backlog.capacity());
    backlog.taken(4);
    EXPECT_EQ(backlog.room(), 5U);
}

// A flood's memory goes back once the reader has it, or has gone.
TEST(Backlog, GivesBackTheMemoryThatHoldsNothing) {
    Relayed relayed;
    Backlog& backlog = relayed.backlog();
    const auto idle = [&](std::size_t grain, std::size_t least) {
        const auto [first, second] = backlog.idle(grain, least);
        return std::pair(first.size(), second.size());
    };
    using Sizes = std::pair<std::size_t, std::size_t>;
    backlog.hold("aaaaaaaaaaa\nbbb\n");
    EXPECT_EQ(idle(4, 4), Sizes(0, 0)) << "all of it is held";
    backlog.taken(12);
    EXPECT_EQ(idle(4, 4), Sizes(12, 0));
    EXPECT_EQ(idle(4, 4), Sizes(0, 0)) << "given back once";

    backlog.taken(4);
    backlog.hold("aaa\nbbb\n");
    backlog.taken(4);
    EXPECT_EQ(idle(3, 3), Sizes(6, 3)) << "after what is held and before it, inward to the grain";

    backlog.hold("ccc");
    backlog.dropAll();
    EXPECT_TRUE(backlog.empty());
    EXPECT_EQ(backlog.through(), backlog.cameIn());
    EXPECT_EQ(idle(4, 4), Sizes(16, 0));
    backlog.hold("c\nd\n");
    EXPECT_EQ(backlog.next(16), "d\n") << "the rest of a dropped line is dropped too";
}

} // namespace
