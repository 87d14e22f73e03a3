// The banner and the interstitial.
#pragma once

#include "engine/Advertising.h"
#include "engine/Component.h"
#include "engine/ProcessState.h"

#include <atomic>

/// Keeps one banner on screen and one interstitial ready, asking again whenever a load fails. The five
/// `Handle` functions may run on any thread, so they only set flags for the frame loop to act on.
class CAdMobManager : public engine::Component {
public:
    struct Statics {
        /// The banner's nominal height in world units, which `view::bannerBand` gives no more than the
        /// room that the menus leave it.
        float s_iBannerHeight = 0;
        engine::BannerView::Position s_oBannerPosition = engine::BannerView::Position::Bottom;
        std::unique_ptr<engine::BannerView> s_oBannerView;
        std::unique_ptr<engine::Ad> s_oInterstitial;
    };
    static inline engine::ProcessState<Statics> s_oStatics;
    static inline float& s_iBannerHeight = s_oStatics.s_iBannerHeight;
    static inline engine::BannerView::Position& s_oBannerPosition = s_oStatics.s_oBannerPosition;
    static inline engine::Handle<CAdMobManager> s_oAdMobManager;
    static inline std::unique_ptr<engine::BannerView>& s_oBannerView = s_oStatics.s_oBannerView;
    static inline std::unique_ptr<engine::Ad>& s_oInterstitial = s_oStatics.s_oInterstitial;

    CAdMobManager();
    ~CAdMobManager() override;

    void initADS();

    bool isBannerVisible() const { return _bBannerActive && _bBannerVisible; }
    void showBanner();
    void hideBanner();

    bool isInterstitialActive() const { return _bInterstitialActive; }
    void showInterstitial();
    void hideInterstitial();

    void BannerHandleOnAdLoaded();
    void BannerHandleOnAdFailedToLoad();
    void InterstitialHandleOnAdLoaded();
    void InterstitialHandleOnAdFailedToLoad();
    void InterstitialHandleOnAdClosed();

private:
    class Line;

    void start() override;
    void update() override;

    static float calculateBannerHeight();
    void RequestBanner();
    void RequestInterstitial();
    void _destroyInterstitial();
    void _replaceClosedInterstitial();

    std::atomic<bool> _bStartUpdateBanner = false;       ///< A banner request is due.
    std::atomic<bool> _bStartUpdateInterstitial = false; ///< An interstitial request is due.
    std::atomic<bool> _bBannerActive = false;            ///< The banner has loaded.
    std::atomic<bool> _bBannerVisible = false;
    std::atomic<bool> _bInterstitialActive = false; ///< One has loaded; stays true while its successor loads.
    std::atomic<bool> _bInterstitialClosed = false;

    std::unique_ptr<Line> _oBannerLine;
    std::unique_ptr<Line> _oInterstitialLine;
};
