// Every layout as its builder leaves it in the record. The invariants of the tables are checked while
// they compile; here the record is counted, played to the end and overwritten.
#include "board/CLayoutSettings.h"
#include "screens/LayoutPacks.h"
#include "tests/support/Bench.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using Record = CLayoutSettings;
using testing::IsEmpty;

// Checks each layout as its builder leaves it in the static fields of CLayoutSettings. Each row of
// LAYOUTS is one Expected, and the EveryLayout tests run once for each row: they count the record,
// clear it with FacelessBoard and build it again over other layouts. Since the record is static,
// it keeps what the last builder wrote, so a test must build before it reads. The remaining tests
// compare the keys of the key map, of LAYOUTS and of the packs, and check single values, unknown
// keys and the start scale.
struct Expected {
    const char* key;
    int multiplier;
    int winBonus;
    // The height of the last slot, not a maximum taken over all slots.
    int topLayer;
    // The lengths of the lists added up over the slots, not a number of tiles: a tile with two
    // others on top counts twice.
    int upEntries;
    int leftEntries;
    int rightEntries;
    int cells;
    int halfCells;
    // Tiles with nothing on top and an open left or right side before the first move.
    int freeAtStart;
};

// GoogleTest prints the parameter through this, and PrintToStringParamName makes the test's name
// of it, as in Layouts/EveryLayout.ClearsInPairs/fir_tree. Keys must therefore be unique and hold
// only letters, digits and underscores.
std::ostream& operator<<(std::ostream& out, const Expected& layout) {
    return out << layout.key;
}

// clang-format off
constexpr auto LAYOUTS = std::to_array<Expected>({
    // key              mult  bonus   top    up  left  right  cells  halves  free
    {"classic",            2,    30,    4,   96,  106,   105,   307,      2,   35},
    {"monument",           1,    10,    4,  110,   54,    54,   218,      0,   72},
    {"pyramids",           3,    50,    4,  320,    0,     0,   320,      0,   16},
    {"arena",              1,    10,    4,  141,   43,    43,   227,      0,   63},
    {"arrow",              2,    30,    4,  266,   70,    68,   404,      4,   26},
    {"circle",             3,    50,    4,  370,   78,    78,   526,      0,   16},
    {"colossus",           3,    50,    3,  246,   52,    52,   350,      0,   22},
    {"fighter",            1,    10,    2,  138,   48,    48,   234,      0,   40},
    {"fir_tree",           2,    30,    2,  132,   66,    66,   264,      0,   38},
    {"fortress",           2,    30,    2,  100,   72,    72,   244,      0,   38},
    {"four",               2,    30,    3,  150,   53,    53,   256,      0,   36},
    {"hanging_gardens",    2,    30,    3,  194,   36,    36,   266,      0,   23},
    {"hot_chocolate",      3,    50,    3,  192,   91,    97,   380,     12,   19},
    {"hourglass",          1,    10,    3,  112,   68,    68,   248,      0,   31},
    {"ice_skate",          3,    50,    2,  252,  104,   104,   460,      0,   15},
    {"letters",            1,    10,    3,  189,    6,     6,   201,      0,   40},
    {"lighthouse",         3,    50,    4,  383,   68,    67,   518,     14,   15},
    {"mac",                2,    30,    1,   62,   91,    91,   244,      8,   36},
    {"mausoleum",          1,    10,    2,  142,   63,    63,   268,      0,   40},
    {"temple",             3,    50,    5,  250,   58,    58,   366,      8,   16},
    {"artemis_temple",     1,    10,    2,  128,   66,    66,   260,      0,   50},
    {"great_pyramid",      3,    50,    7,  393,   96,    96,   585,      0,   17},
    {"ship",               1,    10,    3,   81,   78,    78,   237,      0,   42},
    {"heart",              3,    50,    2,   96,  174,   174,   444,    272,   33},
    {"ruins",              2,    30,    2,  129,  106,   106,   341,      0,   38},
    {"snowflake",          2,    30,    3,  180,   81,    81,   342,     60,   24},
    {"snowman",            2,    30,    3,  180,   65,    65,   310,      0,   30},
    {"spider",             2,    30,    2,  130,   84,    84,   298,      0,   30},
    {"umbrella",           3,    50,    4,  286,   64,    64,   414,      0,   17},
    {"the_wall",           2,    30,    3,  192,   84,    84,   360,      0,   28},
    {"west",               2,    30,    3,  264,   54,    54,   372,      0,   21},
    {"zeus",               1,    10,    2,  144,   34,    34,   212,      0,   36},
    {"tiger",              2,    30,    2,  111,   85,    79,   275,     64,   37},
});
// clang-format on

template <typename Entry>
int countEntries(const std::map<int, std::vector<Entry>>& lists) {
    int count = 0;
    for (const auto& [slot, list] : lists)
        count += static_cast<int>(list.size());
    return count;
}

int countHalfCells() {
    int count = 0;
    for (const auto& [slot, cells] : Record::s_aBlockingList)
        count += static_cast<int>(std::ranges::count(cells, 0.5f, &BlockingCell::decrease));
    return count;
}

/// A copy of all that a builder must replace.
auto snapshot() {
    // The tuple copies the fields, so later builds cannot change a snapshot. The start scale is
    // left out, because a builder may leave it as it was.
    return std::tuple(Record::s_pBoardPos, Record::s_iScoreMultByDifficulty, Record::s_iCoinsBonusForWin,
                      Record::s_aTilesPosition, Record::s_aHeightTile, Record::s_aUpBlocks,
                      Record::s_aLeftBlocks, Record::s_aRightBlocks, Record::s_aBlockingList);
}

/// The layout in the record, played with the faces ignored.
class FacelessBoard {
public:
    /// In ascending order.
    std::vector<int> freeSlots() const {
        // Goes by the entries of up, so a slot that has been taken is no longer offered. A slot
        // without covers needs an entry in left and, if that one is not empty, in right too, or
        // at() throws.
        std::vector<int> slots;
        for (const auto& [slot, covers] : up)
            if (covers.empty() && (left.at(slot).empty() || right.at(slot).empty()))
                slots.push_back(slot);
        return slots;
    }

    // The blocking list names the tiles that a slot hems in, the reverse of the three maps. In
    // heart, slot 0 lists 3 and 4: taking it leaves 4 with slot 1 on its left, so that side stays
    // shut until 1 goes too.
    void take(int slot) {
        for (const BlockingCell& cell : Record::s_aBlockingList.at(slot)) {
            // The neighbour may have been taken already by way of its other side, and then up has
            // no entry for it; without the check, at() would throw.
            for (auto* lists : {&up, &left, &right})
                if (lists->contains(cell.index))
                    std::erase(lists->at(cell.index), slot);
        }
        // Only up loses its entry: left and right may keep those of taken tiles, since freeSlots
        // starts from up.
        up.erase(slot);
    }

private:
    // Copied when the board is made, so the layout must be built first, and playing leaves the
    // record as it was.
    std::map<int, std::vector<int>> up = Record::s_aUpBlocks; ///< Only of the tiles still on the board.
    std::map<int, std::vector<int>> left = Record::s_aLeftBlocks;
    std::map<int, std::vector<int>> right = Record::s_aRightBlocks;
};

/// Builds one layout before each test.
class EveryLayout : public testing::TestWithParam<Expected> {
protected:
    void SetUp() override { ASSERT_TRUE(Record::build(GetParam().key)); }

private:
    // Members exist before SetUp runs, so the builder finds this screen. It matters: the builder
    // of letters writes the start scale at 1280 by 800 but not at 1920 by 1080.
    test::Bench bench{{1280, 800}};
};

TEST_P(EveryLayout, HasItsTotals) {
    const Expected& expected = GetParam();
    EXPECT_EQ(Record::s_iScoreMultByDifficulty, expected.multiplier);
    EXPECT_EQ(Record::s_iCoinsBonusForWin, expected.winBonus);
    EXPECT_EQ(Record::s_aHeightTile.back(), expected.topLayer);
    EXPECT_EQ(countEntries(Record::s_aUpBlocks), expected.upEntries);
    EXPECT_EQ(countEntries(Record::s_aLeftBlocks), expected.leftEntries);
    EXPECT_EQ(countEntries(Record::s_aRightBlocks), expected.rightEntries);
    EXPECT_EQ(countEntries(Record::s_aBlockingList), expected.cells);
    EXPECT_EQ(countHalfCells(), expected.halfCells);
    EXPECT_EQ(std::ssize(FacelessBoard().freeSlots()), expected.freeAtStart);
}

// Takes the two highest free slots each time. This proves that one way of clearing the layout
// exists, not that every choice of pairs leads there.
TEST_P(EveryLayout, ClearsInPairs) {
    FacelessBoard board;
    for (int tiles = Record::SLOT_COUNT; tiles > 0; tiles -= 2) {
        const std::vector<int> slots = board.freeSlots();
        // Ends the test when fewer than two are free, so size() - 2 below cannot wrap round.
        ASSERT_GE(slots.size(), 2U) << "stuck with " << tiles << " tiles left";
        board.take(slots[slots.size() - 1]);
        board.take(slots[slots.size() - 2]);
    }
}

TEST_P(EveryLayout, LeavesNothingOfAnEarlierLayout) {
    // SetUp has just built the layout. The loop puts every layout before it, itself too, so a
    // builder that adds to a list instead of replacing it leaves a longer one and fails.
    const auto expected = snapshot();
    for (const Record::Entry& earlier : Record::keyMap()) {
        earlier.build();
        Record::build(GetParam().key);
        EXPECT_TRUE(snapshot() == expected) << "after " << earlier.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, testing::ValuesIn(LAYOUTS), testing::PrintToStringParamName());

std::vector<std::string_view> keys(std::span<const Record::Entry> entries) {
    std::vector<std::string_view> list;
    for (const Record::Entry& entry : entries)
        list.push_back(entry.key);
    return list;
}

/// The keys of `keys` that `list` does not hold exactly once.
std::vector<std::string_view> notOnceIn(const std::vector<std::string_view>& list,
                                        const std::vector<std::string_view>& keys) {
    std::vector<std::string_view> missed;
    for (const std::string_view key : keys)
        if (std::ranges::count(list, key) != 1)
            missed.push_back(key);
    return missed;
}

TEST(LayoutRecord, KeyMapListsEveryLayoutInOrder) {
    const std::vector<std::string_view> mapped = keys(Record::keyMap());
    std::vector<std::string_view> totalled(LAYOUTS.size());
    std::ranges::transform(LAYOUTS, totalled.begin(), &Expected::key);
    EXPECT_THAT(notOnceIn(totalled, mapped), IsEmpty()) << "these need their totals here, once";
    EXPECT_THAT(notOnceIn(mapped, totalled), IsEmpty()) << "these need a row of the key map, once";
    // The order is compared only at equal length; otherwise mismatch could stop at the end of
    // totalled alone, where *inTotals must not be read.
    if (mapped.size() == totalled.size()) {
        const auto [inMap, inTotals] = std::ranges::mismatch(mapped, totalled);
        if (inMap != mapped.end())
            ADD_FAILURE() << "the key map has " << *inMap << " where the totals have " << *inTotals;
    }
}

// What a new layout needs besides its table: a place in one pack, a preview and a name.
TEST(LayoutPacks, HoldEveryLayoutOnceButThoseThatOnlyTheDriverStarts) {
    std::vector<std::string_view> packed;
    for (const LayoutPack& pack : LAYOUT_PACKS)
        for (const PackedLayout& layout : pack.aLayouts)
            packed.push_back(layout.szKey);
    std::vector<std::string_view> all = keys(Record::keyMap());
    // With these two gone from all, the second check also fails if one of them is put in a pack.
    std::erase_if(all, [](std::string_view key) { return key == "mac" || key == "tiger"; });
    EXPECT_THAT(notOnceIn(packed, all), IsEmpty()) << "these need a place in one pack";
    EXPECT_THAT(notOnceIn(all, packed), IsEmpty())
        << "these are packed but not in the key map, or are the driver's";
}

TEST(LayoutPacks, GiveEachLayoutAPreviewAndANameInEveryLanguage) {
    const test::Bench bench;
    for (const LayoutPack& pack : LAYOUT_PACKS) {
        for (const PackedLayout& layout : pack.aLayouts) {
            EXPECT_TRUE(engine::assets().sprite("sprites/levelPreviewAtlas", layout.szKey)) << layout.szKey;
            for (const std::string_view language : CLang::s_aLanguages) {
                // szName points at text that depends on the language, so the name has to be read
                // again after each switch.
                CLang::setLanguage(language);
                EXPECT_FALSE(layout.szName->empty()) << layout.szKey << " in " << language;
            }
        }
    }
}

TEST(LayoutRecord, KeepsPositionsAndTheOrderOfLists) {
    Record::initLayoutHeart();
    EXPECT_EQ(Record::s_pBoardPos, glm::vec2(97, 90));
    EXPECT_EQ(Record::s_aTilesPosition[4], glm::vec2(29.85f, 86.35f));
    EXPECT_EQ(Record::s_aLeftBlocks.at(4), (std::vector{0, 1}));
    EXPECT_EQ(Record::s_aRightBlocks.at(4), (std::vector{8, 9}));
    // Slot 0 is one of two on the left of slot 4 and counts half there; for slot 3 it counts
    // whole.
    EXPECT_EQ(Record::s_aBlockingList.at(0), (std::vector<BlockingCell>{{3, 1}, {4, 0.5f}}));
}

TEST(LayoutRecord, UnknownKeyChangesNothing) {
    Record::initLayoutTiger();
    const auto before = snapshot();
    // One key differs from classic by its case, one by a character at the end: keys match whole
    // and exactly.
    for (const char* key : {"", "Classic", "classic2"}) {
        EXPECT_FALSE(Record::build(key)) << key;
        EXPECT_TRUE(snapshot() == before) << key;
    }
}

TEST(LayoutRecord, OnlyThreeLayoutsWriteTheStartScale) {
    // Not one of the scales expected below, so a builder that writes nothing can be told from one
    // that does.
    static constexpr float EARLIER = 0.5f;
    const auto expectScales = [](glm::ivec2 screen, const std::map<std::string_view, float>& written) {
        const test::Bench bench(screen);
        for (const auto& [key, build] : Record::keyMap()) {
            // Set anew before each build, or the scale of the layout before would pass for this
            // one's.
            Record::s_iStartScale = EARLIER;
            build();
            EXPECT_EQ(Record::s_iStartScale, written.contains(key) ? written.at(key) : EARLIER) << key;
        }
    };
    expectScales({1280, 800}, {{"fortress", 0.95f}, {"west", 0.95f}, {"letters", 0.85f}});
    expectScales({1920, 1080}, {{"fortress", 0.95f}, {"west", 0.95f}});
    // The record outlives the test, so the scale must not stay at what the last round left.
    Record::s_iStartScale = 1;
}

} // namespace
