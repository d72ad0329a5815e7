// Where each generated file goes under the resource root: the folders of the
// game's search paths.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The search-path folders, in the game's lookup order.
const std::vector<std::string>& searchPathFolders();

std::string folderForAtlas(const std::string& atlas);
// Whether the atlas stores its frames cut to their visible pixels: the planes,
// whose frames are mostly clear and whose sheets are the largest the loading
// scene waits for.
bool atlasTrimsFrames(const std::string& atlas);
std::string folderForTexture(const std::string& texture);
// Loose copies of interface pictures, by the screen that uses them.
std::string folderForGroup(const std::string& group);
// The interface atlas ("ui_1_small.plist" or "ui_2_small.plist") that holds
// the pictures of a screen.
std::string interfaceAtlasForGroup(const std::string& group);
std::string folderForFonts();
std::string folderForSounds();

}  // namespace assetgen
