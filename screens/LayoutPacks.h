// Which layouts make up which pack. A pack is one page of the chooser.
#pragma once

#include "board/settings.h"
#include "screens/CLang.h"

#include <span>

// One layout as the chooser offers it. The entry holds pointers and views but no text of its own,
// which lets the tables below be built at compile time.
struct PackedLayout {
    // CModeMenu also keeps its previews by layout key, so a key used twice would share one
    // preview. No key is repeated in the tables below.
    std::string_view szKey;
    int iDifficulty;
    // Points at the field instead of copying it, so whoever follows the pointer reads the text the
    // field holds at that moment.
    const std::string_view* szName; ///< A field of `CLang`.
};

struct LayoutPack {
    const std::string_view* szTitle; ///< A field of `CLang`.
    // A view, not a copy: it must refer to an array that lives as long as the program, as those in
    // packs do. It also lets packs differ in length.
    std::span<const PackedLayout> aLayouts;
};

namespace packs {

// The length is deduced from the rows, so a layout can be added or removed without changing a
// count.
inline constexpr auto BASE_1 = std::to_array<PackedLayout>({
    {"classic", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_CLASSIC},
    {"monument", settings::MODE_EASY, &CLang::TEXT_LAYOUT_MONUMENT},
    {"pyramids", settings::MODE_HARD, &CLang::TEXT_LAYOUT_PYRAMIDS},
    {"arena", settings::MODE_EASY, &CLang::TEXT_LAYOUT_ARENA},
    {"four", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_FOUR},
    {"the_wall", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_THE_WALL},
});

inline constexpr auto BASE_2 = std::to_array<PackedLayout>({
    {"fortress", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_FORTRESS},
    {"spider", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_SPIDER},
    {"circle", settings::MODE_HARD, &CLang::TEXT_LAYOUT_CIRCLE},
    {"ship", settings::MODE_EASY, &CLang::TEXT_LAYOUT_SHIP},
    {"heart", settings::MODE_HARD, &CLang::TEXT_LAYOUT_HEART},
    {"ruins", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_RUINS},
});

inline constexpr auto PACK_1 = std::to_array<PackedLayout>({
    {"arrow", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_ARROW},
    {"temple", settings::MODE_HARD, &CLang::TEXT_LAYOUT_TEMPLE},
    {"west", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_WEST},
    {"hourglass", settings::MODE_EASY, &CLang::TEXT_LAYOUT_HOURGLASS},
    {"letters", settings::MODE_EASY, &CLang::TEXT_LAYOUT_LETTERS},
    {"fighter", settings::MODE_EASY, &CLang::TEXT_LAYOUT_FIGHTER},
});

// Seven rows where the other four packs have six, so code that walks a page must take its length
// from the span.
inline constexpr auto SEVEN_WONDERS = std::to_array<PackedLayout>({
    {"artemis_temple", settings::MODE_EASY, &CLang::TEXT_LAYOUT_ARTEMIS_TEMPLE},
    {"zeus", settings::MODE_EASY, &CLang::TEXT_LAYOUT_ZEUS},
    {"hanging_gardens", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_HANGING_GARDENS},
    {"lighthouse", settings::MODE_HARD, &CLang::TEXT_LAYOUT_LIGHTHOUSE},
    {"colossus", settings::MODE_HARD, &CLang::TEXT_LAYOUT_COLOSSUS},
    {"mausoleum", settings::MODE_EASY, &CLang::TEXT_LAYOUT_MAUSOLEUM},
    {"great_pyramid", settings::MODE_HARD, &CLang::TEXT_LAYOUT_GREAT_PYRAMID},
});

inline constexpr auto WINTER = std::to_array<PackedLayout>({
    {"snowflake", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_SNOWFLAKE},
    {"snowman", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_SNOWMAN},
    {"umbrella", settings::MODE_HARD, &CLang::TEXT_LAYOUT_UMBRELLA},
    {"ice_skate", settings::MODE_HARD, &CLang::TEXT_LAYOUT_ICE_SKATE},
    {"hot_chocolate", settings::MODE_HARD, &CLang::TEXT_LAYOUT_HOT_CHOCOLATE},
    {"fir_tree", settings::MODE_MEDIUM, &CLang::TEXT_LAYOUT_FIR_TREE},
});

} // namespace packs

// The position is the page number: CModeMenu goes to page 3 for the wonders and page 4 for winter,
// so reordering these rows means changing those calls. More rows than PACK_COUNT do not compile,
// but fewer would leave entries with a null title and no layouts.
inline constexpr std::array<LayoutPack, settings::PACK_COUNT> LAYOUT_PACKS{{
    {&CLang::TEXT_PACK_BASE1, packs::BASE_1},
    {&CLang::TEXT_PACK_BASE2, packs::BASE_2},
    {&CLang::TEXT_PACK_PACK1, packs::PACK_1},
    {&CLang::TEXT_PACK_WONDER, packs::SEVEN_WONDERS},
    {&CLang::TEXT_PACK_WINTER, packs::WINTER},
}};
