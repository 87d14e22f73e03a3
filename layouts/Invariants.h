// What the board takes for granted about a layout, checked while the layout compiles. The board trusts
// the lists, so a slip in a table would otherwise show only as a tile that never comes free.
#pragma once

#include "layouts/Table.h"

#include <cstddef>

namespace layouts {
namespace invariants {

/// Stops the compiler, which then quotes the calling line and with it the broken rule.
consteval void require(bool holds, const char* rule) {
    if (!holds)
        throw rule;
}

consteval const Slot& slotAt(const Table& table, int index) {
    require(index >= 0 && index < SLOT_COUNT, "a list names only slots that exist");
    return table.slots[static_cast<std::size_t>(index)];
}

template <typename Entry>
consteval int mentions(std::initializer_list<Entry> list, int index) {
    int count = 0;
    for (const Cell cell : list)
        count += cell.index == index ? 1 : 0;
    return count;
}

/// A later slot is drawn in front, a layer is drawn in one piece, and the last slot gives the top layer.
consteval void checkStacking(const Table& table, const Slot& slot) {
    const int topLayer = table.slots.back().layer;
    require(topLayer >= 1 && slot.layer <= topLayer, "the last slot is on top of at least two layers");
    require(slot.layer >= 0, "no slot is below the bottom layer");
    require(slot.index == 0 || slotAt(table, slot.index - 1).layer <= slot.layer, "layers come in order");
    for (const int cover : slot.up) {
        require(slotAt(table, cover).layer > slot.layer, "a covering tile is on a higher layer");
        require(cover > slot.index, "a covering tile has a later slot");
    }
}

consteval void checkSides(const Table& table, const Slot& slot) {
    require((slot.left.size() == 0) == (slot.right.size() == 0), "a slot lists both sides or neither");
    for (const int index : slot.left) {
        const Slot& other = slotAt(table, index);
        require(other.layer == slot.layer && other.position.x < slot.position.x, "left is to the left");
    }
    for (const int index : slot.right) {
        const Slot& other = slotAt(table, index);
        require(other.layer == slot.layer && other.position.x > slot.position.x, "right is to the right");
    }
}

/// The blocking lists are the exact inverse of the other three, which also rules out repeated entries.
consteval void checkBlocking(const Table& table, const Slot& slot) {
    for (const auto& holders : {slot.up, slot.left, slot.right}) {
        for (const int holder : holders) {
            const int cells = mentions(slotAt(table, holder).blocking, slot.index);
            require(cells == 1, "a tile that holds a slot has one blocking cell for it");
        }
    }
    for (const Cell cell : slot.blocking) {
        const Slot& held = slotAt(table, cell.index);
        const int entries = mentions(held.up, slot.index) + mentions(held.left, slot.index) +
                            mentions(held.right, slot.index);
        require(entries == 1, "a blocked slot names its holder once");
    }
}

} // namespace invariants

/// True for a table that keeps every invariant; any other table does not compile.
consteval bool isSound(const Table& table) {
    for (int index = 0; index < SLOT_COUNT; ++index)
        invariants::require(invariants::slotAt(table, index).index == index, "there is one row per slot");
    for (const Slot& slot : table.slots) {
        invariants::checkStacking(table, slot);
        invariants::checkSides(table, slot);
        invariants::checkBlocking(table, slot);
    }
    return true;
}

} // namespace layouts
