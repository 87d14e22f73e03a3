/*
 * Turns raw values into the forms that the screen, the texts and the preference store need,
 * keeping no state but the cached screen size. The density conversions meet in GetScale(), and the
 * overloads for vectors, rectangles and styles pass their numbers through the same rounding. The
 * writer and the reader of 64-bit integers share one bit mapping, so they must change together.
 */
#include "services/vrk_utils.h"

#include "engine/SpriteRenderer.h"

#include <fmt/core.h>
#include <glm/geometric.hpp>

#include <charconv>
#include <cmath>

namespace {

// The place of a character is its digit's value, for writing and reading alike, so a new order
// would garble stored numbers.
constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Eight bytes fill eleven digits of six bits, and one "=" rounds them up to twelve.
constexpr std::size_t LONG_DIGITS = 11;

/// Where the `iBit`th bit of the Base64 stream lies in the number: bytes from the least significant,
/// each with its highest bit first.
constexpr std::size_t bitOfNumber(std::size_t iBit) {
    return iBit / 8 * 8 + 7 - iBit % 8;
}

float toPixels(float dp) {
    return static_cast<float>(vrk_utils::DpToPixel(dp));
}

} // namespace

std::string vrk_utils::formatTime(float iMillisec) {
    // Rounds to whole milliseconds, then drops the rest of the second: 59999.6 gives "01:00",
    // 59999 gives "00:59".
    const long iSeconds = std::lround(iMillisec) / 1000;
    return fmt::format("{:02}:{:02}", iSeconds / 60 % 60, iSeconds % 60);
}

std::string vrk_utils::formatTime2(float iSeconds) {
    const double iMinutes = std::floor(iSeconds / 60);
    // Rounding the minutes down keeps the seconds from going negative: -1 lies in minute -1 and
    // gives "59".
    return fmt::format("{:02}", static_cast<int>(std::floor(iSeconds - 60 * iMinutes)));
}

engine::Bounds vrk_utils::_getMaxBounds(engine::Node& g) {
    const auto aRenderers = g.collect<engine::SpriteRenderer>();
    if (aRenderers.empty())
        return {};
    const engine::SpriteRenderer& oFirst = *aRenderers.front();
    engine::Bounds oBounds{oFirst.node().local.position, oFirst.bounds().extents / 2.f};
    for (const engine::SpriteRenderer* oRenderer : std::span(aRenderers).subspan(1))
        oBounds.encapsulate(oRenderer->bounds());
    return oBounds;
}

engine::Color vrk_utils::HexToColor(std::string_view hex) {
    constexpr std::size_t iDigits = 6;
    std::uint32_t iValue = 0;
    // Just the first six characters are read, so "FF8000AA" gives FF8000; "0x1234" throws, as
    // reading stops at the x.
    if (hex.size() < iDigits ||
        std::from_chars(hex.data(), hex.data() + iDigits, iValue, 16).ptr != hex.data() + iDigits)
        throw std::invalid_argument(fmt::format("\"{}\" is not a colour", hex));
    return engine::rgb(iValue);
}

int vrk_utils::DpToPixel(int dp) {
    return DpToPixel(static_cast<float>(dp));
}

int vrk_utils::DpToPixel(float dp) {
    // Adding a half before the cut rounds a positive size to the nearest pixel: 33 dp at 240 dots
    // per inch are 49.5, which becomes 50.
    return static_cast<int>(std::trunc(dp * GetScale() + 0.5f));
}

engine::Vec2 vrk_utils::DpToPixel(engine::Vec2 vector) {
    return {toPixels(vector.x), toPixels(vector.y)};
}

engine::Vec3 vrk_utils::DpToPixel(engine::Vec3 vector) {
    return {toPixels(vector.x), toPixels(vector.y), toPixels(vector.z)};
}

engine::Rect vrk_utils::DpToPixel(engine::Rect rect) {
    return {toPixels(rect.x), toPixels(rect.y), toPixels(rect.width), toPixels(rect.height)};
}

engine::Edges vrk_utils::DpToPixel(engine::Edges rectOffset) {
    return {DpToPixel(rectOffset.left), DpToPixel(rectOffset.right), DpToPixel(rectOffset.top),
            DpToPixel(rectOffset.bottom)};
}

engine::TextStyle vrk_utils::DpToPixel(engine::TextStyle style) {
    for (engine::Edges* oEdges : {&style.border, &style.padding, &style.margin, &style.overflow})
        *oEdges = DpToPixel(*oEdges);
    style.contentOffset = DpToPixel(style.contentOffset);
    style.fixedWidth = toPixels(style.fixedWidth);
    style.fixedHeight = toPixels(style.fixedHeight);
    style.fontSize = DpToPixel(style.fontSize);
    return style;
}

int vrk_utils::PixelToDp(int px) {
    return PixelToDp(static_cast<float>(px));
}

int vrk_utils::PixelToDp(float px) {
    return static_cast<int>(px / GetScale() - 0.5f);
}

engine::Rect vrk_utils::ScreenSizeDpUnit() {
    if (!std::exchange(isScreenSizeInitialized, true)) {
        const glm::ivec2 pPixels = engine::screen().size();
        ScreenSize = engine::Rect::between({0, 0}, {PixelToDp(pPixels.x), PixelToDp(pPixels.y)});
    }
    return ScreenSize;
}

// Each bound belongs to the lower class: 240 dots per inch are a scale of 1.5 and still hdpi, 160
// are mdpi and 120 ldpi.
vrk_utils::ResolutionType vrk_utils::GetResolutionType() {
    const float iScale = GetScale();
    if (iScale > 1.5f)
        return ResolutionType::xhdpi;
    if (iScale > 1)
        return ResolutionType::hdpi;
    return iScale > 0.75f ? ResolutionType::mdpi : ResolutionType::ldpi;
}

float vrk_utils::DeviceDiagonalSizeInInches() {
    // Takes the density as reported, unlike GetDPI(), which turns an unknown 0 into 160.
    return glm::length(engine::Vec2(engine::screen().size()) / engine::screen().dpi());
}

float vrk_utils::GetDPI() {
    const float iReported = engine::screen().dpi();
    return iReported == 0 ? DEFAULT_DPI : iReported;
}

float vrk_utils::GetScale() {
    return GetDPI() / DEFAULT_DPI;
}

void vrk_utils::PrefsSetBool(const std::string& key, bool state) {
    engine::preferences().setInt(key, state ? 1 : 0);
}

bool vrk_utils::PrefsGetBool(const std::string& key) {
    return engine::preferences().getInt(key) == 1;
}

void vrk_utils::PrefsSetLong(const std::string& key, std::int64_t x) {
    std::array<std::size_t, LONG_DIGITS> aDigits{};
    // For x = 1 the set bit is the eighth of the stream, so the second digit becomes 16 and the
    // text "AQAAAAAAAAA=". The last digit's two low bits stay zero.
    for (std::size_t iBit = 0; iBit < 64; ++iBit)
        aDigits[iBit / 6] |= (static_cast<std::uint64_t>(x) >> bitOfNumber(iBit) & 1) << (5 - iBit % 6);

    std::string szText;
    for (const std::size_t iDigit : aDigits)
        szText += BASE64_DIGITS[iDigit];
    engine::preferences().setString(key, szText + '=');
}

std::int64_t vrk_utils::PrefsGetLong(const std::string& key) {
    const std::string szText = engine::preferences().getString(key);
    // The first character outside the alphabet must be the twelfth, and a single "=" must end the
    // text. A shorter run of digits yields npos and throws before substr() is reached.
    if (szText.find_first_not_of(BASE64_DIGITS) != LONG_DIGITS || szText.substr(LONG_DIGITS) != "=")
        throw std::invalid_argument(fmt::format("the preference \"{}\" is not a 64-bit integer", key));

    std::uint64_t iValue = 0;
    for (std::size_t iBit = 0; iBit < 64; ++iBit) {
        const std::uint64_t iDigit = BASE64_DIGITS.find(szText[iBit / 6]);
        iValue |= (iDigit >> (5 - iBit % 6) & 1) << bitOfNumber(iBit);
    }
    return static_cast<std::int64_t>(iValue);
}

int vrk_utils::randomIndex(int iCount) {
    // The cap matters when the product reaches iCount: a draw of 1 with four items gives 4, cut to
    // 3. iCount must be at least 1, as 0 gives -1.
    return std::min(static_cast<int>(engine::random().unit() * static_cast<float>(iCount)), iCount - 1);
}
