// Bitmap fonts in the text .fnt format with one page picture each, rendered
// from DejaVu in the game's four looks.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Text.h"

namespace assetgen {

// The page picture's file name for a font ("white-export.fnt" -> "white-export.png").
std::string fontPageName(const std::string& fntName);
bool isKnownFont(const std::string& fntName);
// Writes `fntName` and its page into `dir`. `sample` receives a preview of
// the look for the contact sheet.
bool writeBitmapFont(const Fonts& fonts, const std::string& fntName, const std::string& dir, Canvas* sample,
                     std::string& error);

}  // namespace assetgen
