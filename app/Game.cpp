/*
 * Joins the caller's devices, the advertisements and the scene list in one engine, then asks for
 * the main menu.
 */
#include "app/Game.h"

#include "platform/DesktopHost.h"
#include "scenes/Scenes.h"
#include "screens/CMain.h"

namespace app {

// ads_ is declared before engine_, so it outlives it.
Game::Game(const Options& options, Devices devices, std::uint32_t seed)
    : ads_(options.houseAds), engine_({devices.screen, devices.audio, devices.fonts, devices.preferences,
                                       devices.host, ads_, ads_, platform::assetFolder(), seed},
                                      scenes::repertoire(options.performanceOverlay)) {
    engine_.stage.loadScene(CMain::MAIN_MENU);
}

} // namespace app
