/*
 * Keeps a banner and an interstitial requested, loaded and replaced by means of atomic flags.
 * start() marks both requests as due, update() makes them, and the callbacks report back through a
 * Line by setting flags for a later frame. A new request first cuts the old advertisement's Line,
 * so late events cannot alter the flags of its successor. The advertisements are shared statics,
 * while the flags and Lines belong to one manager.
 */
#include "services/CAdMobManager.h"

#include "board/settings.h"
#include "services/vrk_utils.h"

#include <mutex>
#include <sstream>

namespace {

engine::AdRequest makeRequest() {
    engine::AdRequest oRequest{{"SIMULATOR"}};
    std::istringstream oDevices{std::string(settings::ADMOB_TEST_DEVICES)};
    for (std::string szDevice; std::getline(oDevices, szDevice, ',');)
        oRequest.testDevices.push_back(szDevice);
    return oRequest;
}

} // namespace

/// The way from one advertisement's events to the manager. The service may keep its callbacks for as long
/// as it likes: once the line is destroyed, none is running and none gets through.
class CAdMobManager::Line {
public:
    explicit Line(CAdMobManager& oManager) { _oEnd->oManager = &oManager; }
    Line(const Line&) = delete;

    // Waits for a handler that is running, since to() holds this mutex throughout the call. A
    // handler must therefore not destroy its own Line: its thread would lock a mutex that it
    // already holds.
    ~Line() {
        const std::scoped_lock oLock(_oEnd->oMutex);
        _oEnd->oManager = nullptr;
    }

    std::function<void()> to(void (CAdMobManager::*cbHandler)()) const {
        // Shares ownership of the End, so a callback kept after the Line has gone still finds a
        // mutex to lock and a null manager.
        return [oEnd = _oEnd, cbHandler] {
            const std::scoped_lock oLock(oEnd->oMutex);
            if (oEnd->oManager)
                (oEnd->oManager->*cbHandler)();
        };
    }

private:
    struct End {
        std::mutex oMutex;
        CAdMobManager* oManager = nullptr;
    };

    std::shared_ptr<End> _oEnd = std::make_shared<End>();
};

CAdMobManager::CAdMobManager() = default;

// The Lines are declared after the flags and so are destroyed before them: no handler writes to a
// flag that is gone.
CAdMobManager::~CAdMobManager() {
    // The advertisements go with the last manager; a successor has replaced them or is about to.
    if (!s_oAdMobManager) {
        s_oBannerView.reset();
        s_oInterstitial.reset();
    }
}

void CAdMobManager::start() {
    s_oAdMobManager = this;
    s_iBannerHeight = calculateBannerHeight();
    s_oBannerPosition = engine::BannerView::Position::Bottom;
    _bStartUpdateBanner = true;
    _bStartUpdateInterstitial = true;
    _bBannerActive = false;
    _bBannerVisible = false;
    _bInterstitialActive = false;
}

void CAdMobManager::update() {
    _replaceClosedInterstitial();
    // exchange() clears the flag before the request is made, so a failure reported meanwhile sets
    // it again and is served next frame.
    if (_bStartUpdateBanner.exchange(false))
        RequestBanner();
    if (_bStartUpdateInterstitial.exchange(false))
        RequestInterstitial();
}

void CAdMobManager::initADS() {
    RequestBanner();
    RequestInterstitial();
}

// A screen of unknown density counts as infinitely large and gets 90 dp, which at scale 1 are 90
// pixels. Landscape scales by the width: 64 of 1280 pixels make a twentieth of CANVAS_WIDTH.
float CAdMobManager::calculateBannerHeight() {
    constexpr float iLargestPhone = 6.5f;
    const bool bLandscape = engine::screen().orientation() != engine::Screen::Orientation::Other;
    const int iPhoneDp = bLandscape ? 32 : 50;
    const int iDp = vrk_utils::DeviceDiagonalSizeInInches() > iLargestPhone ? 90 : iPhoneDp;

    const auto iPixels = static_cast<float>(vrk_utils::DpToPixel(iDp));
    const engine::Vec2 pScreen = engine::screen().size();
    return bLandscape ? iPixels / pScreen.x * settings::CANVAS_WIDTH
                      : iPixels / pScreen.y * settings::CANVAS_HEIGHT;
}

void CAdMobManager::RequestBanner() {
    s_oBannerPosition = engine::BannerView::Position::Bottom;
    _oBannerLine = std::make_unique<Line>(*this);
    s_oBannerView.reset();
    s_oBannerView = engine::displayAds().createBanner(settings::ADMOB_BANNER_ID,
                                                      engine::BannerView::Size::Smart, s_oBannerPosition);
    s_oBannerView->load(makeRequest(), {_oBannerLine->to(&CAdMobManager::BannerHandleOnAdLoaded),
                                        _oBannerLine->to(&CAdMobManager::BannerHandleOnAdFailedToLoad)});
    s_oBannerView->show();
}

void CAdMobManager::BannerHandleOnAdLoaded() {
    _bBannerActive = true;
    _bBannerVisible = true;
}

void CAdMobManager::BannerHandleOnAdFailedToLoad() {
    _bBannerActive = false;
    _bBannerVisible = false;
    _bStartUpdateBanner = true;
}

void CAdMobManager::showBanner() {
    if (!_bBannerActive)
        return;
    _bBannerVisible = true;
    s_oBannerView->show();
}

void CAdMobManager::hideBanner() {
    _bBannerVisible = false;
    if (_bBannerActive)
        s_oBannerView->hide();
    else
        _bStartUpdateBanner = false;
}

void CAdMobManager::RequestInterstitial() {
    _destroyInterstitial();
    _oInterstitialLine = std::make_unique<Line>(*this);
    s_oInterstitial = engine::displayAds().createInterstitial(settings::ADMOB_INTERSTITIAL_ID);
    s_oInterstitial->load(makeRequest(),
                          {_oInterstitialLine->to(&CAdMobManager::InterstitialHandleOnAdLoaded),
                           _oInterstitialLine->to(&CAdMobManager::InterstitialHandleOnAdFailedToLoad),
                           _oInterstitialLine->to(&CAdMobManager::InterstitialHandleOnAdClosed)});
}

void CAdMobManager::InterstitialHandleOnAdLoaded() {
    _bInterstitialActive = true;
}

void CAdMobManager::InterstitialHandleOnAdFailedToLoad() {
    _bInterstitialActive = false;
    _bStartUpdateInterstitial = true;
}

void CAdMobManager::InterstitialHandleOnAdClosed() {
    // Only marks the ad: destroying it here would destroy the Line whose mutex this call holds.
    _bInterstitialClosed = true;
}

void CAdMobManager::showInterstitial() {
    _replaceClosedInterstitial();
    if (_bInterstitialActive && s_oInterstitial)
        s_oInterstitial->show();
}

void CAdMobManager::hideInterstitial() {
    if (_bInterstitialActive) {
        _destroyInterstitial();
        _bInterstitialActive = false;
    } else {
        _bStartUpdateInterstitial = false;
    }
}

void CAdMobManager::_destroyInterstitial() {
    // The Line goes first: an event from the dying ad could otherwise set _bInterstitialClosed
    // after it is cleared, and the successor would be taken for closed.
    _oInterstitialLine.reset();
    _bInterstitialClosed = false;
    s_oInterstitial.reset();
}

void CAdMobManager::_replaceClosedInterstitial() {
    if (!_bInterstitialClosed)
        return;
    _destroyInterstitial();
    // After a failed load this flag is false, and the failure handler has already marked a request
    // as due.
    if (_bInterstitialActive)
        RequestInterstitial();
}
