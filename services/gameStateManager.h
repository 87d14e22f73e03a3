// The player's progress from one run to the next.
#pragma once

#include "engine/ProcessState.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

/// Loads and saves the coin balance and the unlocked packs, which live in `CMain`. Despite the names, all
/// of it stays in the local preference store. Each callback may be null, and runs before its call returns.
class gameStateManager {
public:
    using ActionWithParam = std::function<void(const std::vector<std::any>&)>;

    /// The preference that is 1 once the tutorial was finished or skipped.
    static constexpr const char* TUTORIAL_DISABLED_KEY = "tutorialDisabled";

private:
    struct Statics {
        bool tutorialEnabled = false;
        ActionWithParam _oCbInitCompleted;
        ActionWithParam _oCbLoadCompleted;
        ActionWithParam _oCbSaveCompleted;
    };
    static inline engine::ProcessState<Statics> s_oStatics;

public:
    /// The key that marks a store as set up. The save file tells the game's own saves by it.
    static constexpr const char* _szGameName = "MahjongBrimlow";

    /// Whether the next game begins with the tutorial.
    static inline bool& tutorialEnabled = s_oStatics.tutorialEnabled;

    /// Loads the state, or on the very first run saves that of a new player.
    static void initData(const ActionWithParam& cbCompleted);
    static void getData(const ActionWithParam& cbCompleted);
    static void setData(const ActionWithParam& cbCompleted);

    /// Empties the whole preference store.
    static void DeleteGameData();

private:
    static void _loadFromCloud();
    static void _saveOnCloud();
    static void _setBool(const std::string& szKey, bool bVal);
    static bool _getBool(const std::string& szKey);
    static void nullFunc(const std::vector<std::any>& /*aParam*/) {}

    static inline ActionWithParam& _oCbInitCompleted = s_oStatics._oCbInitCompleted;
    static inline ActionWithParam& _oCbLoadCompleted = s_oStatics._oCbLoadCompleted;
    static inline ActionWithParam& _oCbSaveCompleted = s_oStatics._oCbSaveCompleted;
};
