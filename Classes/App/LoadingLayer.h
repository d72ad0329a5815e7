// The first scene of the process. It loads the atlases and textures the menus
// and the runs draw with, asks the host for its logo video and, once the host
// says the video has ended, shows the loading scene: a background, a tip, the
// finish flag and the plane flying in from the left across a row of spinning
// coins that vanish as it passes. When the plane arrives, the pictures of the
// two planes not in use are freed and the main menu takes over.
//
// Ownership: the pictures, labels and batches are descendants of this layer;
// `loadingCoins` retains the coins the plane has not passed yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace engine {
class Array;
class Label;
class Scene;
class Sprite;
class Texture2D;
}  // namespace engine

class LoadingLayer : public engine::Layer {
public:
    static LoadingLayer* create();
    // A new scene holding one loading layer.
    static engine::Scene* scene();
    bool init() override;
    ~LoadingLayer() override;

    // The atlases read before anything else, in order.
    static const std::vector<std::string>& atlases();
    // The textures the menus and the runs draw with, in the order they are asked for.
    static const std::vector<std::string>& asyncTextures();
    // Those of them decoded in the background at start-up for the plane `planeInUse`:
    // every texture but the pictures of planes that neither the loading scene
    // (the red plane) nor the player flies. The others keep their frame lists
    // and are decoded only if something draws them before the hand-over frees them.
    static std::vector<std::string> texturesToLoad(int planeInUse);
    // Decoded in the background too, without counting as loads: the loading
    // scene's pictures and the font pages of the tip and of the main menu.
    static const std::vector<const char*>& fontPagesAndPictures();
    // The tip texts by number (1-5): one or two lines.
    static const std::vector<std::string>& tipLines(int tip);

    // One background load has finished; after the last of those started, the
    // logo video is asked for and the per-frame update starts.
    void loadingAnimCallBack(engine::Texture2D* texture);
    // Waits for the host's video to end, then shows the loading scene; then
    // takes away each coin the plane's nose has passed.
    void update(float dt) override;
    // The background, the tip, the flag, the coins and the plane's flight.
    void addLoadingUI();
    // The plane has arrived.
    void planeMoveDone();
    // Frees the planes not in use, caches the interstitials, makes the missions
    // manager and hands over to the main menu.
    void addSplashScreen();

    // --- For tests
    int getLoadCount() const { return loadCount; }
    // How many background loads init started (the count that starts the video).
    int getLoadsStarted() const { return loadsStarted; }
    bool isUiShown() const { return uiShown; }
    engine::Sprite* getLoadingPlane() const { return loadingPlane; }
    engine::Array* getLoadingCoins() const { return loadingCoins; }
    // The tip's lines on screen (one or two); empty before the loading scene shows.
    const std::vector<engine::Label*>& getTipLabels() const { return tipLabels; }
    engine::Sprite* getFlag() const { return flag; }

    static constexpr float FlightSeconds = 2.0f;

protected:
    LoadingLayer() = default;

private:
    void addTip();
    void addCoins();
    void addPlane();

    bool uiShown = false;
    int loadCount = 0;
    int loadsStarted = 0;
    engine::Sprite* loadingPlane = nullptr;  // a descendant
    engine::Array* loadingCoins = nullptr;   // retained; the coins still on screen
    engine::Sprite* flag = nullptr;          // a child
    std::vector<engine::Label*> tipLabels;   // children
    // Cleared when the layer goes: a load that reports later finds nobody to count it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
