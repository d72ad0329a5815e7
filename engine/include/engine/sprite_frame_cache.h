// Sprite frames by name, read from property-list atlases (the format that
// common sprite-sheet packers write: a "frames" dictionary and "metadata"
// naming the texture).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads the atlas and the size of its texture (through the texture cache,
    // which decodes the pixels later: TextureCache::addImageDeferred). Logs
    // one line and adds nothing when either is missing or malformed. Returns
    // the number of frames added.
    int addSpriteFramesWithFile(const std::string& plist);
    // With an already loaded texture (e.g. one loaded asynchronously).
    int addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Parses atlas text without touching files; for tests and fuzzing.
    int addSpriteFramesWithData(const std::string& plistText, Texture2D* texture, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

    // Null (and one log line) for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    ~SpriteFrameCache();

    using NamedFrame = std::pair<std::string, SpriteFrame*>;

private:
    SpriteFrameCache() = default;
    // Replaces the frames `file` held before; a frame of the same name from
    // another atlas is replaced too.
    int addFramesOfFile(const std::string& file, const std::vector<NamedFrame>& frames);

    std::map<std::string, SpriteFrame*> frames_;                    // retained
    std::map<std::string, std::vector<std::string>> framesOfFile_;  // plist -> names
    std::map<std::string, std::string> fileOfFrame_;                // name -> the plist that holds it now
};

}  // namespace engine
