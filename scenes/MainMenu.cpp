// The first scene: the application object and the main menu.
#include "engine/Engine.h"
#include "scenes/Panels.h"
#include "scenes/Scenes.h"
#include "screens/CLoadingScreen.h"
#include "screens/CMain.h"
#include "screens/CMenu.h"
#include "screens/CPerformanceMeter.h"
#include "screens/SetResolution.h"
#include "services/CAdMobManager.h"
#include "services/CAdVideoManager.h"
#include "services/CSoundManager.h"

namespace scenes {
namespace {

// `CMain` comes first: on a return to this scene it removes the new object before the managers can wake.
void applicationObject(Node& scene, bool performanceOverlay) {
    Node& node = scene.addChild("Main");
    auto& main = node.add<CMain>();
    node.add<SetResolution>();
    node.add<CSoundManager>();
    node.add<CAdMobManager>();
    node.add<CAdVideoManager>();

    // The curtain is added inactive and with zero alpha, so nothing here brings it up; CMain is
    // only given the pointer to it. As a child of "Main" it lasts as long as the application
    // object.
    Node& curtain = makeCanvas(node.addChild("LoadingScreen", false), theme::CURTAIN);
    curtain.add<engine::Backdrop>(uiSprite("veil")).color.a = 0;
    curtain.add<CLoadingScreen>();
    main._oLoadingScreen = &curtain;

    if (performanceOverlay) {
        Node& overlay = node.addChild("PerformanceMeter");
        overlay.order = theme::DEBUG_TEXT;
        overlay.add<CPerformanceMeter>();
    }
}

// The returned Image has no sprite and draws nothing itself: it sits on the button's outer node
// and is what the menu holds as goPlay. The face is given no size and so takes that of its sprite.
Image& playButton(Node& canvas, At at, CMenu& menu) {
    Node& node = box(canvas, "but_play", at, Vec2(200));
    Node& face = picture(node, "face", "button_big").node();
    picture(face, "icon", "icon_play", {}, Vec2(88), theme::UMBER);
    makeControl(node).add<engine::Button>().onClick.bind({&menu, &CMenu::onButPlayRelease});
    return node.add<Image>();
}

void footnotes(Node& canvas, CMenu& menu) {
    // The labels are 30 high and centred here, so their lower edge is 3 units above the banner's
    // room.
    constexpr float y = view::BANNER_ROOM + 18;
    menu.appVersion = &label(canvas, "text_version", theme::FOOTNOTE, {-90, y, BOTTOM_RIGHT}, {120, 30});

    // A game that covers the screen should say how to get out.
    if (engine::host().kind() == engine::Host::Kind::Desktop) {
        // The text box runs from 71 to 161 from the left edge, and the icon, centred 16 before it,
        // from 40 to 70.
        Node& quit =
            label(canvas, "text_quit", theme::FOOTNOTE, {116, y, BOTTOM_LEFT}, {90, 30}, "Ctrl+Q").node();
        picture(quit, "icon", "icon_exit", {-16, 0, LEFT}, Vec2(30), theme::MIST);
    }
}

/// What the later scenes need is got ready while the buttons fade in, and found wanting now if it is broken.
void preload() {
    engine::assets().atlas("sprites/levelPreviewAtlas");
    engine::assets().atlas("sprites/tileAtlas");
    // The height itself is not used; asking for it is what gets the serif font ready.
    engine::fonts().capHeight(theme::SERIF);
}

} // namespace

// CMenu is added before its widgets because they bind its methods, and its pointers are filled in
// as each widget is made. It must therefore not use them until this function has run to its end.
// The camera goes in ahead of everything else.
void mainMenu(Node& scene, bool performanceOverlay) {
    const engine::SpriteRef lake = engine::assets().sprite("sprites/bg0");
    const engine::SpriteRef logo = engine::assets().sprite("sprites/logo");
    camera(scene);
    applicationObject(scene, performanceOverlay);

    Node& root = scene.addChild("Menu");
    auto& menu = root.add<CMenu>();
    background(root).sprite = lake;

    Node& canvas = makeCanvas(root.addChild("Canvas"), theme::CONTROLS);
    menu.goLogo = &box(canvas, "logo", {0, 160}, logo->size()).add<Image>(logo).node();
    menu._oPreloaderAnim = &picture(canvas, "preloader", "preloader").node();
    menu.goPlay = &playButton(canvas, {0, -250}, menu);
    footnotes(canvas, menu);

    const Control options = roundButton(canvas, "but_options", "icon_options", topRight(0));
    options.onClick.bind({&menu, &CMenu::onButConfigRelease});
    // This is the empty Image that roundButton() puts on the outer node, not the visible disc,
    // which is on the face. goStoreBtn below is of the same kind.
    menu.goSettings = &options.node.require<Image>();

    const Purse coins = purse(canvas);
    coins.shop.onClick.bind({&menu, &CMenu::onButCartRelease});
    menu.goCoins = &coins.pill;
    menu.goCoinCoin = &coins.coin;
    menu.currentCoins = &coins.balance;
    menu.goStoreBtn = &coins.shop.node.require<Image>();

    // The menu starts without its buttons. goCoinCoin and goStoreBtn need no entry, since both sit
    // beneath the coin pill and vanish with it.
    for (const Image* fadedIn : {menu.goPlay, menu.goSettings, menu.goCoins})
        fadedIn->node().setActive(false);

    const MenuOptions config =
        menuOptionsPanel(root, {&menu, &CMenu::onAudioToggle}, {&menu, &CMenu::onMoreGames});
    menu._oConfigPanel = &config.node;
    menu._oAudioToggle = &config.sound;
    shopPanel(root);
    preload();
}

} // namespace scenes
