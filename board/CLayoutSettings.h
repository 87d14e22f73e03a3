// The layout record, which describes the layout being played, and the builders that fill it.
#pragma once

#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "layouts/Table.h"

#include <glm/vec2.hpp>

#include <array>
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

/// The layouts, in the order of the key map.
enum class Layout {
    Classic,
    Monument,
    Oyramids,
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

    // The builders: each replaces the layout in the record with its own.
    static void initLayoutClassic();
    static void initLayoutMonument();
    static void initLayoutPyramids();
    static void initLayoutArena();
    static void initLayoutArrow();
    static void initLayoutCircle();
    static void initLayoutColossus();
    static void initLayoutFighter();
    static void initLayoutFirTree();
    static void initLayoutFortress();
    static void initLayoutFour();
    static void initLayoutHangingGardens();
    static void initLayoutHotChocolate();
    static void initLayoutHourglass();
    static void initLayoutIceSkate();
    static void initLayoutLetters();
    static void initLayoutLighthouse();
    static void initLayoutMac();
    static void initLayoutMausoleum();
    static void initLayoutTemple();
    static void initLayoutArtemisTemple();
    static void initLayoutGreatPyramid();
    static void initLayoutShip();
    static void initLayoutHeart();
    static void initLayoutRuins();
    static void initLayoutSnowflake();
    static void initLayoutSnowman();
    static void initLayoutSpider();
    static void initLayoutUmbrella();
    static void initLayoutTheWall();
    static void initLayoutWest();
    static void initLayoutZeus();
    static void initLayoutTiger();
};
