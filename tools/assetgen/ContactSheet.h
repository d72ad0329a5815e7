// Review sheets: every frame of an atlas drawn on a checkerboard with its name.
#pragma once

#include <string>
#include <vector>

#include "Atlas.h"
#include "Text.h"

namespace assetgen {

Canvas contactSheet(const std::vector<Picture>& pictures, const Fonts& fonts, const std::string& title,
                    int maxWidth = 2000);

}  // namespace assetgen
