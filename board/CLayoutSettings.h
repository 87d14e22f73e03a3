// The layout record, which describes the layout being played, and the builders that fill it.
#pragma once

#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "layouts/Tables.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One entry of a blocking list: a tile that the list's owner holds down.
struct BlockingCell {
    int index = 0;      ///< The slot of the tile that is held.
    float decrease = 0; ///< 1, or 0.5 where two tiles share the holding of a side.

    bool operator==(const BlockingCell&) const = default;
};

/// The layouts, each named as its key, in the order of the key map, and after them their number.
enum class Layout {
    Classic,
    Monument,
    Pyramids,
    Arena,
    Arrow,
    Circle,
    Colossus,
    Fighter,
    Fir_Tree,
    Fortress,
    Four,
    Hanging_Gardens,
    Hot_Chocolate,
    Hourglass,
    Ice_Skate,
    Letters,
    Lighthouse,
    Mac,
    Mausoleum,
    Temple,
    Artemis_Temple,
    Great_Pyramid,
    Ship,
    Heart,
    Ruins,
    Snowflake,
    Snowman,
    Spider,
    Umbrella,
    The_Wall,
    West,
    Zeus,
    Tiger,
    Count, ///< Not a layout: a new one goes before it.
};

/// How hard a layout is, and so how well it pays.
enum class Difficulty { Easy, Medium, Hard };

/// The one description of the layout being played: where each tile lies, what holds it and what the layout
/// pays. A builder writes it when a game starts; the board and the tiles only read it. Every table is
/// indexed by slot, and once a builder has run each map of lists holds every slot, even if its list is empty.
class CLayoutSettings {
public:
    /// A layout key with its builder.
    struct Entry {
        std::string_view key;
        void (*build)();
    };

    static constexpr int SLOT_COUNT = layouts::SLOT_COUNT;

    CLayoutSettings() = delete;

    /// The empty record.
    struct Statics {
        /// Only a few builders write this, so unlike the rest it can outlast its layout.
        float s_iStartScale = 1;
        int s_iScoreMultByDifficulty = 0;
        int s_iCoinsBonusForWin = 0;
        glm::vec2 s_pBoardPos{};
        /// In layout units: x grows to the right, y downward.
        std::array<glm::vec2, SLOT_COUNT> s_aTilesPosition{};
        /// The tile pictures by face name. The board fills this; no builder touches it.
        std::map<std::string, engine::SpriteRef> s_aSpriteDictionary;
        /// The slots that lie on each slot.
        std::map<int, std::vector<int>> s_aUpBlocks;
        /// The slots that touch each slot's sides. Both lists are empty at the end of a row.
        std::map<int, std::vector<int>> s_aLeftBlocks;
        std::map<int, std::vector<int>> s_aRightBlocks;
        /// The inverse of the three maps above: the slots to tell when a tile leaves.
        std::map<int, std::vector<BlockingCell>> s_aBlockingList;
        /// The layer of each slot, 0 at the bottom. The last slot is always on the top layer.
        std::array<int, SLOT_COUNT> s_aHeightTile{};
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline float& s_iStartScale = s_oStatics.s_iStartScale;
    static inline int& s_iScoreMultByDifficulty = s_oStatics.s_iScoreMultByDifficulty;
    static inline int& s_iCoinsBonusForWin = s_oStatics.s_iCoinsBonusForWin;
    static inline glm::vec2& s_pBoardPos = s_oStatics.s_pBoardPos;
    static inline std::array<glm::vec2, SLOT_COUNT>& s_aTilesPosition = s_oStatics.s_aTilesPosition;
    static inline std::map<std::string, engine::SpriteRef>& s_aSpriteDictionary =
        s_oStatics.s_aSpriteDictionary;
    static inline std::map<int, std::vector<int>>& s_aUpBlocks = s_oStatics.s_aUpBlocks;
    static inline std::map<int, std::vector<int>>& s_aLeftBlocks = s_oStatics.s_aLeftBlocks;
    static inline std::map<int, std::vector<int>>& s_aRightBlocks = s_oStatics.s_aRightBlocks;
    static inline std::map<int, std::vector<BlockingCell>>& s_aBlockingList = s_oStatics.s_aBlockingList;
    static inline std::array<int, SLOT_COUNT>& s_aHeightTile = s_oStatics.s_aHeightTile;

    /// Every layout, in the order of `Layout`.
    static std::span<const Entry> keyMap();

    /// Runs the builder of `key`. For an unknown key it returns false and leaves the record as it was.
    static bool build(std::string_view key);

    // The builders: each replaces the layout in the record with its own. A few also set the start scale.
    static void initLayoutClassic() { write(layouts::CLASSIC); }
    static void initLayoutMonument() { write(layouts::MONUMENT); }
    static void initLayoutPyramids() { write(layouts::PYRAMIDS); }
    static void initLayoutArena() { write(layouts::ARENA); }
    static void initLayoutArrow() { write(layouts::ARROW); }
    static void initLayoutCircle() { write(layouts::CIRCLE); }
    static void initLayoutColossus() { write(layouts::COLOSSUS); }
    static void initLayoutFighter() { write(layouts::FIGHTER); }
    static void initLayoutFirTree() { write(layouts::FIR_TREE); }
    static void initLayoutFortress();
    static void initLayoutFour() { write(layouts::FOUR); }
    static void initLayoutHangingGardens() { write(layouts::HANGING_GARDENS); }
    static void initLayoutHotChocolate() { write(layouts::HOT_CHOCOLATE); }
    static void initLayoutHourglass() { write(layouts::HOURGLASS); }
    static void initLayoutIceSkate() { write(layouts::ICE_SKATE); }
    static void initLayoutLetters();
    static void initLayoutLighthouse() { write(layouts::LIGHTHOUSE); }
    static void initLayoutMac() { write(layouts::MAC); }
    static void initLayoutMausoleum() { write(layouts::MAUSOLEUM); }
    static void initLayoutTemple() { write(layouts::TEMPLE); }
    static void initLayoutArtemisTemple() { write(layouts::ARTEMIS_TEMPLE); }
    static void initLayoutGreatPyramid() { write(layouts::GREAT_PYRAMID); }
    static void initLayoutShip() { write(layouts::SHIP); }
    static void initLayoutHeart() { write(layouts::HEART); }
    static void initLayoutRuins() { write(layouts::RUINS); }
    static void initLayoutSnowflake() { write(layouts::SNOWFLAKE); }
    static void initLayoutSnowman() { write(layouts::SNOWMAN); }
    static void initLayoutSpider() { write(layouts::SPIDER); }
    static void initLayoutUmbrella() { write(layouts::UMBRELLA); }
    static void initLayoutTheWall() { write(layouts::THE_WALL); }
    static void initLayoutWest();
    static void initLayoutZeus() { write(layouts::ZEUS); }
    static void initLayoutTiger() { write(layouts::TIGER); }

private:
    /// Copies a table into the record. A table has a row for every slot, so nothing of an earlier layout
    /// survives this.
    static void write(const layouts::Table& table);
};

/// Every layout key with its builder, in the order of `Layout`. A key is its enumerator's name in lower case,
/// and `CLayoutSettings.cpp` does not build unless each enumerator has its row here in its place.
inline constexpr auto LAYOUT_KEY_MAP = std::to_array<CLayoutSettings::Entry>({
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

inline std::span<const CLayoutSettings::Entry> CLayoutSettings::keyMap() {
    return LAYOUT_KEY_MAP;
}
