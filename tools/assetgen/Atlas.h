// Packing named pictures onto one sheet, and the property list that a
// sprite-sheet packer writes for it (format 2). A sheet may store its frames
// trimmed: each picture cut to its visible pixels, the frame still telling
// the picture's whole size and where the cut part sat in it.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct Picture {
    std::string name;
    Canvas canvas;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, y down
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // on the sheet, pixels, y down
    // The part of the picture stored (all of it unless trimmed): its top-left
    // corner in the picture, pixels, y down, and the whole picture's size.
    int sourceX = 0, sourceY = 0;
    int sourceW = 0, sourceH = 0;
};

enum class FrameTrim {
    Whole,  // every picture stored as drawn
    // Every picture cut to the bounds of its visible pixels plus one clear
    // pixel on each side (within the picture), so that filtering at the cut
    // samples what it would in the whole picture; a picture with nothing
    // visible keeps one clear pixel at its centre.
    ToVisible,
};

struct PackedSheet {
    int width = 0, height = 0;
    int border = 1;                   // extruded pixels around each frame
    std::vector<PlacedFrame> frames;  // in the order the pictures were given
};

// Places every picture (with a one-pixel extruded border each, none for a
// lone picture) on the smallest sheet no wider or taller than `maxSide`.
// False when they do not fit. A lone picture is never trimmed: it fills its
// sheet, so that the sheet read as a plain picture is that picture.
bool packPictures(const std::vector<Picture>& pictures, int maxSide, PackedSheet& sheet,
                  FrameTrim trim = FrameTrim::Whole);
// The part of `canvas` that `ToVisible` keeps.
PixelRect visiblePart(const Canvas& canvas);
// The sheet's pixels: every picture (or its stored part) at its place, edges
// extruded into the border.
Canvas composeSheet(const std::vector<Picture>& pictures, const PackedSheet& sheet);
// Each frame's `frame` (its place on the sheet), `offset` (the stored part's
// centre against the picture's, y up), `sourceColorRect` and `sourceSize`.
std::string plistText(const PackedSheet& sheet, const std::string& textureFile);

}  // namespace assetgen
