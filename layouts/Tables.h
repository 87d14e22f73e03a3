// The tables of all the layouts. Each is defined in the file that is named after its layout key.
#pragma once

#include "layouts/Table.h"

namespace layouts {

extern const Table CLASSIC;
extern const Table MONUMENT;
extern const Table PYRAMIDS;
extern const Table ARENA;
extern const Table ARROW;
extern const Table CIRCLE;
extern const Table COLOSSUS;
extern const Table FIGHTER;
extern const Table FIR_TREE;
extern const Table FORTRESS;
extern const Table FOUR;
extern const Table HANGING_GARDENS;
extern const Table HOT_CHOCOLATE;
extern const Table HOURGLASS;
extern const Table ICE_SKATE;
extern const Table LETTERS;
extern const Table LIGHTHOUSE;
extern const Table MAC;
extern const Table MAUSOLEUM;
extern const Table TEMPLE;
extern const Table ARTEMIS_TEMPLE;
extern const Table GREAT_PYRAMID;
extern const Table SHIP;
extern const Table HEART;
extern const Table RUINS;
extern const Table SNOWFLAKE;
extern const Table SNOWMAN;
extern const Table SPIDER;
extern const Table UMBRELLA;
extern const Table THE_WALL;
extern const Table WEST;
extern const Table ZEUS;
extern const Table TIGER;

} // namespace layouts
