// What the main menu's two source files and its popups share: the atlases the
// menu loads for itself and a button of two of its pictures.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/menu.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace SplashUIParts {

// The ribbon over the logo: its height (a fraction of the screen) and scale.
constexpr float TitleY = 0.9f;
constexpr float TitleScale = 0.6f;

// The badge atlas and the shop background atlas, by device class.
const char* badgeAtlas();
const char* badgeTexture();
const char* shopBackgroundAtlas();
const char* shopBackgroundTexture();
// The daily-bonus button and rank-wing pictures the menu preloads.
const std::vector<const char*>& preloadedTextures();

// A menu picture: with `fromAtlas`, the frame of a loaded atlas (one texture
// for many pictures, so they draw together), else the file.
engine::Sprite* menuPicture(const char* name, bool fromAtlas);

// A button of two menu pictures, tagged, placed and made taller as every
// picture is; by default from the interface atlases once they are in. Null
// (with one log line from the engine) when a picture is missing.
engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback);
engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback, bool fromAtlas);

}  // namespace SplashUIParts
