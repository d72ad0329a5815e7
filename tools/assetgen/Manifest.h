// The asset list: every picture, frame, atlas, font, sound and music track the
// game names, with the atlas each frame must live on.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ManifestRow {
    std::string name;       // exactly as the game names it
    std::string type;       // frame, atlas, atlas-texture, texture, sound, music, font
    std::string container;  // an atlas ("X.plist"), "any" or "-"
    std::string notes;
};

struct Manifest {
    std::vector<ManifestRow> rows;

    // Reads the tab-separated list (header line first). Returns false and
    // fills `error` when the file cannot be read or a row is malformed.
    bool load(const std::string& path, std::string& error);

    std::vector<std::string> atlases() const;
    // Frames the list puts on `atlas`, in list order.
    std::vector<std::string> framesOn(const std::string& atlas) const;
    std::vector<const ManifestRow*> ofType(const std::string& type) const;
};

// "foo_12.png" -> ("foo", 12); false when the name has no "_<digits>.png" tail.
bool splitFrameNumber(const std::string& name, std::string& family, int& number);

}  // namespace assetgen
