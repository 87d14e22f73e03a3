/*
 * Pauses the game, shows one video and reports the outcome through a single exit,
 * _onVideoFinished(). start() must run first, as it fills in the id that playVideo() asks for. The
 * callback is static, so one is pending at a time and a new call replaces it.
 */
#include "services/CAdVideoManager.h"

#include "engine/Engine.h"
#include "screens/CMain.h"

void CAdVideoManager::start() {
    s_oAdVideoManager = this;
    _szZavinGameId = settings::ZAVIN_GAME_ID;
    _szZavinId = settings::ZAVIN_VIDEO_ID;
    if (engine::videoAds().isSupported())
        engine::videoAds().initialize(_szZavinGameId, false);
}

void CAdVideoManager::playVideo(const ActionWithParam& cbCompleted) {
    engine::host().log("PLAY VIDEO");
    _oCbCompleted = cbCompleted;
    if (CMain::s_oMain)
        CMain::s_oMain->stopUpdate();

    engine::host().log("Video AdColony Not Available");
    // A video that is not ready takes the same exit, or the game would stay paused.
    if (engine::videoAds().isReady(_szZavinId))
        _playZavinVideo();
    else
        _onVideoFinished(false);
}

void CAdVideoManager::_playZavinVideo() {
    engine::videoAds().show(_szZavinId, {this, &CAdVideoManager::_handleZavinShowResult});
}

void CAdVideoManager::_handleZavinShowResult(engine::VideoAds::Result result) {
    using enum engine::VideoAds::Result;
    switch (result) {
    case Finished: engine::host().log("The ad was successfully shown."); break;
    case Skipped: engine::host().log("The ad was skipped before reaching the end."); break;
    case Failed: engine::host().logError("The ad failed to be shown."); break;
    }
    _onVideoFinished(result == Finished);
}

void CAdVideoManager::_onVideoFinished(bool ad_was_shown) {
    if (CMain::s_oMain)
        CMain::s_oMain->startUpdate();
    if (ad_was_shown)
        _oCbCompleted();
}
