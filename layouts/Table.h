// The form in which a layout is written down. Every layout's file includes this header, so it stays
// light: plain constants that the compiler can check, and no containers that allocate.
#pragma once

#include <array>
#include <initializer_list>

namespace layouts {

/// A full set of tiles: every layout has a slot for each.
inline constexpr int SLOT_COUNT = 144;

/// One entry of a blocking list. It converts from a slot number, since nearly all entries are whole.
struct Cell {
    constexpr Cell(int slot, float share = 1) : index(slot), decrease(share) {}

    int index;
    float decrease;
};

/// The entry for a slot whose side is held by two tiles, each standing half a row off.
constexpr Cell half(int slot) {
    return {slot, 0.5f};
}

/// A place in layout units: x grows to the right and y downward, and a tile is about 29 by 39.5.
/// Doubles spare the tables a suffix on every number.
struct Point {
    double x;
    double y;
};

/// One row of a table: where a tile lies, what holds it and what it holds. A tile at the end of its row
/// is open on one side anyway, so it lists no neighbour on either.
struct Slot {
    int index; ///< The row's own number, for the reader who follows a list.
    Point position;
    int layer;                            ///< 0 at the bottom.
    std::initializer_list<int> up;        ///< The slots that lie on this one.
    std::initializer_list<int> left;      ///< The slots that touch its left side.
    std::initializer_list<int> right;     ///< The slots that touch its right side.
    std::initializer_list<Cell> blocking; ///< The slots that name this one in any of those three lists.
};

/// A whole layout: what it pays, and its slots in drawing order.
struct Table {
    Point boardPos;
    int scoreMultiplier;
    int winBonus;
    std::array<Slot, SLOT_COUNT> slots;
};

} // namespace layouts
