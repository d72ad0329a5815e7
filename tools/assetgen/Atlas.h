// Packing named pictures onto one sheet, and the property list that a
// sprite-sheet packer writes for it (format 2).
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct Picture {
    std::string name;
    Canvas canvas;
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // on the sheet, pixels, y down
};

struct PackedSheet {
    int width = 0, height = 0;
    int border = 1;                   // extruded pixels around each frame
    std::vector<PlacedFrame> frames;  // in the order the pictures were given
};

// Places every picture (with a one-pixel extruded border each, none for a
// lone picture) on the smallest sheet no wider or taller than `maxSide`.
// False when they do not fit.
bool packPictures(const std::vector<Picture>& pictures, int maxSide, PackedSheet& sheet);
// The sheet's pixels: every picture at its place, edges extruded into the border.
Canvas composeSheet(const std::vector<Picture>& pictures, const PackedSheet& sheet);
std::string plistText(const PackedSheet& sheet, const std::string& textureFile);

}  // namespace assetgen
