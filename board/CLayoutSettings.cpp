// The copying of the constant tables of layouts/ into the record, and the builders that do more than copy.
#include "board/CLayoutSettings.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

/// The name of `eLayout` as it stands in `Layout`, such as "Fir_Tree", read from the name that the compiler
/// gives this function, which ends "[with Layout eLayout = Layout::Fir_Tree; ...]" or so.
template <Layout eLayout>
consteval std::string_view nameOf() {
    constexpr std::string_view szScope = "Layout::";
    const std::string_view szSignature = __PRETTY_FUNCTION__;
    const std::string_view szRest = szSignature.substr(szSignature.rfind(szScope) + szScope.size());
    return szRest.substr(0, szRest.find_first_of(";]"));
}

/// A key is the name of its enumerator in lower case: "fir_tree" for `Fir_Tree`.
consteval bool isKeyOf(std::string_view szKey, std::string_view szName) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(szKey, szName, {}, {}, lower);
}

/// The first layout whose key is not at its place in the key map, or `Count` if each is.
template <std::size_t... iLayout>
consteval Layout firstLayoutWithoutItsRow(std::index_sequence<iLayout...>) {
    constexpr std::array aNames{nameOf<static_cast<Layout>(iLayout)>()...};
    for (std::size_t i = 0; i < aNames.size(); ++i)
        if (i >= LAYOUT_KEY_MAP.size() || !isKeyOf(LAYOUT_KEY_MAP[i].key, aNames[i]))
            return static_cast<Layout>(i);
    return Layout::Count;
}

/// Defined for no layout, so that the first layout whose row is missing or out of order stops the compiler,
/// whose first error names it: "incomplete type EachLayoutNeedsItsRowOfTheKeyMapInOrder<Layout::Mac>".
template <Layout eLayout>
struct EachLayoutNeedsItsRowOfTheKeyMapInOrder;
template <>
struct EachLayoutNeedsItsRowOfTheKeyMapInOrder<Layout::Count> {};
struct EveryLayoutHasItsRow : EachLayoutNeedsItsRowOfTheKeyMapInOrder<firstLayoutWithoutItsRow(
                                  std::make_index_sequence<static_cast<std::size_t>(Layout::Count)>())> {};
static_assert(LAYOUT_KEY_MAP.size() == static_cast<std::size_t>(Layout::Count),
              "each row of the key map has an enumerator of Layout");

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
