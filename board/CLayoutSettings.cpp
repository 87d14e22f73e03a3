// The layout builders, which copy the constant tables of layouts/ into the record, and their key map.
#include "board/CLayoutSettings.h"

#include "engine/Engine.h"
#include "layouts/Tables.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr auto KEY_MAP = std::to_array<CLayoutSettings::Entry>({
    {"classic", CLayoutSettings::initLayoutClassic},
    {"monument", CLayoutSettings::initLayoutMonument},
    {"pyramids", CLayoutSettings::initLayoutPyramids},
    {"arena", CLayoutSettings::initLayoutArena},
    {"arrow", CLayoutSettings::initLayoutArrow},
    {"circle", CLayoutSettings::initLayoutCircle},
    {"colossus", CLayoutSettings::initLayoutColossus},
    {"fighter", CLayoutSettings::initLayoutFighter},
    {"fir_tree", CLayoutSettings::initLayoutFirTree},
    {"fortress", CLayoutSettings::initLayoutFortress},
    {"four", CLayoutSettings::initLayoutFour},
    {"hanging_gardens", CLayoutSettings::initLayoutHangingGardens},
    {"hot_chocolate", CLayoutSettings::initLayoutHotChocolate},
    {"hourglass", CLayoutSettings::initLayoutHourglass},
    {"ice_skate", CLayoutSettings::initLayoutIceSkate},
    {"letters", CLayoutSettings::initLayoutLetters},
    {"lighthouse", CLayoutSettings::initLayoutLighthouse},
    {"mac", CLayoutSettings::initLayoutMac},
    {"mausoleum", CLayoutSettings::initLayoutMausoleum},
    {"temple", CLayoutSettings::initLayoutTemple},
    {"artemis_temple", CLayoutSettings::initLayoutArtemisTemple},
    {"great_pyramid", CLayoutSettings::initLayoutGreatPyramid},
    {"ship", CLayoutSettings::initLayoutShip},
    {"heart", CLayoutSettings::initLayoutHeart},
    {"ruins", CLayoutSettings::initLayoutRuins},
    {"snowflake", CLayoutSettings::initLayoutSnowflake},
    {"snowman", CLayoutSettings::initLayoutSnowman},
    {"spider", CLayoutSettings::initLayoutSpider},
    {"umbrella", CLayoutSettings::initLayoutUmbrella},
    {"the_wall", CLayoutSettings::initLayoutTheWall},
    {"west", CLayoutSettings::initLayoutWest},
    {"zeus", CLayoutSettings::initLayoutZeus},
    {"tiger", CLayoutSettings::initLayoutTiger},
});
static_assert(KEY_MAP.size() == static_cast<std::size_t>(Layout::Tiger) + 1);

glm::vec2 toVector(layouts::Point point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

std::vector<BlockingCell> toBlockingList(std::span<const layouts::Cell> cells) {
    std::vector<BlockingCell> list;
    list.reserve(cells.size());
    for (const layouts::Cell& cell : cells)
        list.push_back({cell.index, cell.decrease});
    return list;
}

/// A table has a row for every slot, so nothing of an earlier layout survives this.
void writeRecord(const layouts::Table& table) {
    CLayoutSettings::s_pBoardPos = toVector(table.boardPos);
    CLayoutSettings::s_iScoreMultByDifficulty = table.scoreMultiplier;
    CLayoutSettings::s_iCoinsBonusForWin = table.winBonus;
    for (const layouts::Slot& slot : table.slots) {
        const auto element = static_cast<std::size_t>(slot.index);
        CLayoutSettings::s_aTilesPosition[element] = toVector(slot.position);
        CLayoutSettings::s_aHeightTile[element] = slot.layer;
        CLayoutSettings::s_aUpBlocks[slot.index] = slot.up;
        CLayoutSettings::s_aLeftBlocks[slot.index] = slot.left;
        CLayoutSettings::s_aRightBlocks[slot.index] = slot.right;
        CLayoutSettings::s_aBlockingList[slot.index] = toBlockingList(slot.blocking);
    }
}

/// In whole numbers, so that rounding cannot tip a screen of exactly 16 by 9 either way.
bool screenIsNarrowerThan16By9() {
    const glm::ivec2 size = engine::screen().size();
    return size.x * 9 < size.y * 16;
}

} // namespace

std::span<const CLayoutSettings::Entry> CLayoutSettings::keyMap() {
    return KEY_MAP;
}

bool CLayoutSettings::build(std::string_view key) {
    const auto entries = keyMap();
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    if (entry == entries.end())
        return false;
    entry->build();
    return true;
}

void CLayoutSettings::initLayoutClassic() {
    writeRecord(layouts::CLASSIC);
}

void CLayoutSettings::initLayoutMonument() {
    writeRecord(layouts::MONUMENT);
}

void CLayoutSettings::initLayoutPyramids() {
    writeRecord(layouts::PYRAMIDS);
}

void CLayoutSettings::initLayoutArena() {
    writeRecord(layouts::ARENA);
}

void CLayoutSettings::initLayoutArrow() {
    writeRecord(layouts::ARROW);
}

void CLayoutSettings::initLayoutCircle() {
    writeRecord(layouts::CIRCLE);
}

void CLayoutSettings::initLayoutColossus() {
    writeRecord(layouts::COLOSSUS);
}

void CLayoutSettings::initLayoutFighter() {
    writeRecord(layouts::FIGHTER);
}

void CLayoutSettings::initLayoutFirTree() {
    writeRecord(layouts::FIR_TREE);
}

void CLayoutSettings::initLayoutFortress() {
    writeRecord(layouts::FORTRESS);
    s_iStartScale = 0.95f;
}

void CLayoutSettings::initLayoutFour() {
    writeRecord(layouts::FOUR);
}

void CLayoutSettings::initLayoutHangingGardens() {
    writeRecord(layouts::HANGING_GARDENS);
}

void CLayoutSettings::initLayoutHotChocolate() {
    writeRecord(layouts::HOT_CHOCOLATE);
}

void CLayoutSettings::initLayoutHourglass() {
    writeRecord(layouts::HOURGLASS);
}

void CLayoutSettings::initLayoutIceSkate() {
    writeRecord(layouts::ICE_SKATE);
}

void CLayoutSettings::initLayoutLetters() {
    writeRecord(layouts::LETTERS);
    if (screenIsNarrowerThan16By9())
        s_iStartScale = 0.85f;
}

void CLayoutSettings::initLayoutLighthouse() {
    writeRecord(layouts::LIGHTHOUSE);
}

void CLayoutSettings::initLayoutMac() {
    writeRecord(layouts::MAC);
}

void CLayoutSettings::initLayoutMausoleum() {
    writeRecord(layouts::MAUSOLEUM);
}

void CLayoutSettings::initLayoutTemple() {
    writeRecord(layouts::TEMPLE);
}

void CLayoutSettings::initLayoutArtemisTemple() {
    writeRecord(layouts::ARTEMIS_TEMPLE);
}

void CLayoutSettings::initLayoutGreatPyramid() {
    writeRecord(layouts::GREAT_PYRAMID);
}

void CLayoutSettings::initLayoutShip() {
    writeRecord(layouts::SHIP);
}

void CLayoutSettings::initLayoutHeart() {
    writeRecord(layouts::HEART);
}

void CLayoutSettings::initLayoutRuins() {
    writeRecord(layouts::RUINS);
}

void CLayoutSettings::initLayoutSnowflake() {
    writeRecord(layouts::SNOWFLAKE);
}

void CLayoutSettings::initLayoutSnowman() {
    writeRecord(layouts::SNOWMAN);
}

void CLayoutSettings::initLayoutSpider() {
    writeRecord(layouts::SPIDER);
}

void CLayoutSettings::initLayoutUmbrella() {
    writeRecord(layouts::UMBRELLA);
}

void CLayoutSettings::initLayoutTheWall() {
    writeRecord(layouts::THE_WALL);
}

void CLayoutSettings::initLayoutWest() {
    writeRecord(layouts::WEST);
    s_iStartScale = 0.95f;
}

void CLayoutSettings::initLayoutZeus() {
    writeRecord(layouts::ZEUS);
}

void CLayoutSettings::initLayoutTiger() {
    writeRecord(layouts::TIGER);
}
