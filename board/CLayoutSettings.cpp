// The copying of the constant tables of layouts/ into the record, and the builders that do more than copy.
#include "board/CLayoutSettings.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cstddef>

namespace {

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

/// In whole numbers, so that rounding cannot tip a screen of exactly 16 by 9 either way.
bool screenIsNarrowerThan16By9() {
    const glm::ivec2 size = engine::screen().size();
    return size.x * 9 < size.y * 16;
}

} // namespace

void CLayoutSettings::write(const layouts::Table& table) {
    s_pBoardPos = toVector(table.boardPos);
    s_iScoreMultByDifficulty = table.scoreMultiplier;
    s_iCoinsBonusForWin = table.winBonus;
    for (const layouts::Slot& slot : table.slots) {
        const auto element = static_cast<std::size_t>(slot.index);
        s_aTilesPosition[element] = toVector(slot.position);
        s_aHeightTile[element] = slot.layer;
        s_aUpBlocks[slot.index] = slot.up;
        s_aLeftBlocks[slot.index] = slot.left;
        s_aRightBlocks[slot.index] = slot.right;
        s_aBlockingList[slot.index] = toBlockingList(slot.blocking);
    }
}

bool CLayoutSettings::build(std::string_view key) {
    const auto entries = keyMap();
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    if (entry == entries.end())
        return false;
    entry->build();
    return true;
}

void CLayoutSettings::initLayoutFortress() {
    write(layouts::FORTRESS);
    s_iStartScale = 0.95f;
}

void CLayoutSettings::initLayoutLetters() {
    write(layouts::LETTERS);
    if (screenIsNarrowerThan16By9())
        s_iStartScale = 0.85f;
}

void CLayoutSettings::initLayoutWest() {
    write(layouts::WEST);
    s_iStartScale = 0.95f;
}
