// The game's toolbox.
#pragma once

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/ProcessState.h"

#include <span>
#include <type_traits>
#include <typeinfo>

/// Clock texts, bounds, screen density, typed preferences, component copies and shuffles. One
/// density-independent unit (dp) is one pixel at 160 dots per inch.
class vrk_utils {
public:
    enum class ResolutionType { ldpi, mdpi, hdpi, xhdpi };

    /// Minutes and seconds, as "02:47". Hours are dropped.
    static std::string formatTime(float iMillisec);

    /// The seconds within the minute, as "09".
    static std::string formatTime2(float iSeconds);

    /// The box round the active sprites of `g` and its descendants. Beware: the first of them counts
    /// with half its size, and at its local position as though that were its place in the world.
    static engine::Bounds _getMaxBounds(engine::Node& g);

    /// The opaque colour of "RRGGBB". Throws `std::invalid_argument` on anything shorter or not hexadecimal.
    static engine::Color HexToColor(std::string_view hex);

    static int DpToPixel(int dp);
    static int DpToPixel(float dp);
    static engine::Vec2 DpToPixel(engine::Vec2 vector);
    static engine::Vec3 DpToPixel(engine::Vec3 vector);
    static engine::Rect DpToPixel(engine::Rect rect);
    static engine::Edges DpToPixel(engine::Edges rectOffset);
    static engine::TextStyle DpToPixel(engine::TextStyle style);

    /// Takes off a half before it drops the fraction, so 100 pixels at 160 dots per inch are 99.
    static int PixelToDp(int px);
    static int PixelToDp(float px);

    /// The screen in dp, as it was at the first call.
    static engine::Rect ScreenSizeDpUnit();
    static ResolutionType GetResolutionType();

    /// Infinite where the density is unknown.
    static float DeviceDiagonalSizeInInches();

    static void PrefsSetBool(const std::string& key, bool state);

    /// True only for a stored 1.
    static bool PrefsGetBool(const std::string& key);

    /// Stores the eight bytes, least significant first, as Base64.
    static void PrefsSetLong(const std::string& key, std::int64_t x);

    /// Throws `std::invalid_argument` if the key holds nothing that `PrefsSetLong` wrote.
    static std::int64_t PrefsGetLong(const std::string& key);

    /// Copies what `T` declares from `other` to `comp`, and nothing that it inherits: a graphic keeps its
    /// own colour. Null, and no copy, if they differ in type.
    template <class T>
    static T* GetCopyOf(engine::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other))
            return nullptr;
        T& oCopy = static_cast<T&>(comp);
        if constexpr (std::is_base_of_v<engine::Graphic, T>) {
            const engine::Color oOwnColor = oCopy.color;
            oCopy = other;
            oCopy.color = oOwnColor;
        } else {
            oCopy = other;
        }
        return &oCopy;
    }

    /// One of 0 to `iCount` - 1, from a single draw between 0 and 1.
    static int randomIndex(int iCount);

    template <class T>
    static void shuffle(std::span<T> array) {
        for (auto oItem = array.begin(); oItem != array.end(); ++oItem)
            std::iter_swap(oItem, oItem + randomIndex(static_cast<int>(array.end() - oItem)));
    }

    template <class T>
    static void shuffleList(std::vector<T>& list) {
        for (auto n = static_cast<int>(list.size()); n > 1; --n)
            std::iter_swap(list.begin() + engine::random().below(n), list.begin() + n - 1);
    }

private:
    static constexpr float DEFAULT_DPI = 160;

    static float GetDPI();

    /// Pixels per dp.
    static float GetScale();

    struct Statics {
        bool isScreenSizeInitialized = false;
        engine::Rect ScreenSize;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline bool& isScreenSizeInitialized = s_oStatics.isScreenSizeInitialized;
    static inline engine::Rect& ScreenSize = s_oStatics.ScreenSize;
};
