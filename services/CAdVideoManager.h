// The rewarded video.
#pragma once

#include "engine/Advertising.h"
#include "engine/Component.h"

/// Plays a video with the game paused and silent, and rewards a player who watches it to the end.
class CAdVideoManager : public engine::Component {
public:
    using ActionWithParam = engine::Notice<>;

    static inline engine::Handle<CAdVideoManager> s_oAdVideoManager;

    /// `cbCompleted` runs once the game has resumed, and only if the video was watched to the end.
    void playVideo(const ActionWithParam& cbCompleted);

private:
    void start() override;

    void _playZavinVideo();
    void _handleZavinShowResult(engine::VideoAds::Result result);
    static void _onVideoFinished(bool ad_was_shown);

    std::string_view _szZavinGameId;
    std::string_view _szZavinId;
    static inline ActionWithParam _oCbCompleted;
};
