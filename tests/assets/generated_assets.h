// Shared by the tests of the generated assets: the project's asset list and
// an engine pointed at the build's resource tree with the game's own search
// paths, so that a file the generator puts where the game does not look fails.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "engine/bitmap_font.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace assets_test {

struct ListedAsset {
    std::string name, type, container;
};

inline const std::vector<ListedAsset>& assetList() {
    static const std::vector<ListedAsset> rows = [] {
        std::vector<ListedAsset> out;
        std::ifstream in(VANTOREL_ASSET_LIST);
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            std::istringstream cells(line);
            ListedAsset a;
            std::getline(cells, a.name, '\t');
            std::getline(cells, a.type, '\t');
            std::getline(cells, a.container, '\t');
            if (!a.name.empty()) out.push_back(a);
        }
        return out;
    }();
    return rows;
}

inline std::vector<ListedAsset> listed(const std::string& type) {
    std::vector<ListedAsset> out;
    for (const auto& a : assetList())
        if (a.type == type) out.push_back(a);
    return out;
}

class LogLines {
public:
    LogLines() {
        engine::setLogSink([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(VANTOREL_RESOURCES "/");
        engine::FileUtils::getInstance().setSearchPaths(GameApplication::searchPaths());
    }
    void TearDown() override {
        engine::BitmapFont::purgeCache();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::current().drain();
    }
};

}  // namespace assets_test
