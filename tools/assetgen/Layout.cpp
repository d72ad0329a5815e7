/*
 * Maps the names of atlases, loose textures and interface groups to folders through fixed tables.
 * A name missing from a table gets that function's default and no error, so a misspelt one quietly
 * ends up there. Each folder returned here also stands in searchPathFolders(), and a new one has
 * to be added to that list for the game to find its files.
 */
#include "Layout.h"

#include <map>

namespace assetgen {

const std::vector<std::string>& searchPathFolders() {
    static const std::vector<std::string> folders = {
        "UI",       "UI/gameOver", "UI/customFonts", "UI/splash", "UI/HUD",    "UI/common",
        "UI/store", "UI/IPAD",     "UI/IPHONE",      "UI/sfxs",   "UI/planes", "fonts"};
    return folders;
}

// Names are compared whole, with case and extension: "hud.plist" gives "UI/HUD", while "hud" would
// fall through to "UI".
std::string folderForAtlas(const std::string& atlas) {
    static const std::map<std::string, std::string> folders = {
        {"splashAnim.plist", "UI/splash"},  {"hud.plist", "UI/HUD"},
        {"plane.plist", "UI/planes"},       {"bluePlane.plist", "UI/planes"},
        {"greenPlane.plist", "UI/planes"},  {"badges_0.plist", "UI/IPHONE"},
        {"ui_1_small.plist", "UI/IPHONE"},  {"ui_2_small.plist", "UI/IPHONE"},
        {"shop_bg.plist", "UI/store"},      {"shop_ui.plist", "UI/store"},
        {"nhs.plist", "UI/gameOver"},       {"pop_info.plist", "UI/common"},
        {"game_update.plist", "UI/common"}, {"rate_PopUp.plist", "UI/common"},
        {"spinner.plist", "UI/common"}};
    auto it = folders.find(atlas);
    return it != folders.end() ? it->second : "UI";  // the in-game atlases
}

// Another plane atlas needs its name here as well as in folderForAtlas(), or its frames stay
// untrimmed.
bool atlasTrimsFrames(const std::string& atlas) {
    return atlas == "plane.plist" || atlas == "greenPlane.plist" || atlas == "bluePlane.plist";
}

// The extension counts here too: "nhs.jpg" goes to "UI/gameOver", but "nhs.png" would go to "UI".
std::string folderForTexture(const std::string& texture) {
    static const std::map<std::string, std::string> folders = {
        {"loading-bg.jpg", "UI/splash"},      {"flag.png", "UI/splash"}, {"wing_left.png", "UI/common"},
        {"wing_right.png", "UI/common"},      {"dlb.png", "UI/common"},  {"dlb_press.png", "UI/common"},
        {"badges_intro_bg.png", "UI/common"}, {"hero.png", "UI/common"}, {"nhs.jpg", "UI/gameOver"},
        {"game-over-bg.jpg", "UI/gameOver"}};
    auto it = folders.find(texture);
    return it != folders.end() ? it->second : "UI";  // backdrops, terrain, clouds, smoke
}

// The default is "UI/common" here, not "UI", which is why "tutorial" needs an entry of its own.
// Groups such as "popup", "missions" and "badges" rely on that default.
std::string folderForGroup(const std::string& group) {
    static const std::map<std::string, std::string> folders = {
        {"run", "UI/HUD"},      {"hud", "UI/HUD"},    {"pause", "UI/HUD"},      {"gameover", "UI/gameOver"},
        {"nhs", "UI/gameOver"}, {"shop", "UI/store"}, {"upgrades", "UI/store"}, {"daily", "UI/store"},
        {"planes", "UI/store"}, {"free", "UI/store"}, {"tutorial", "UI"}};
    auto it = folders.find(group);
    return it != folders.end() ? it->second : "UI/common";
}

// Only the groups of the second atlas are listed; others, such as "hud" or "pause", get the first.
// folderForAtlas() puts both atlases in "UI/IPHONE", whatever folder folderForGroup() gives for
// the loose copies.
std::string interfaceAtlasForGroup(const std::string& group) {
    static const std::map<std::string, std::string> atlases = {
        {"shop", "ui_2_small.plist"},     {"upgrades", "ui_2_small.plist"}, {"daily", "ui_2_small.plist"},
        {"planes", "ui_2_small.plist"},   {"free", "ui_2_small.plist"},     {"popup", "ui_2_small.plist"},
        {"missions", "ui_2_small.plist"}, {"badges", "ui_2_small.plist"}};
    auto it = atlases.find(group);
    return it != atlases.end() ? it->second : "ui_1_small.plist";
}

std::string folderForFonts() { return "UI/customFonts"; }
std::string folderForSounds() { return "UI/sfxs"; }

}  // namespace assetgen
