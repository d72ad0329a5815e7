// The generator writes the same bytes every time: a second run of a few of
// its outputs, on fewer threads, matches what the build wrote.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "generated_assets.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// An unreadable file comes back as an empty string, not as an error, so callers must rule out an
// empty result before comparing.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AssetGenerator, RewritesTheSameBytes) {
    // The process id keeps test processes running at the same time out of each other's folder. Ids
    // get reused, so the folder is cleared first, or a stale file could pass as fresh output.
    fs::path out = fs::temp_directory_path() / ("assetgen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string("\"") + VANTOREL_ASSETGEN +
                                "\" --list \"" VANTOREL_ASSET_LIST "\" --out \"" + out.string() +
                                "\" --fonts \"" VANTOREL_DEJAVU_DIR
                                "\" --jobs 2 --only cloud2.plist,white-export.fnt,b2.png,pop_t2.png,boost.mp3"
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The five names given to --only must yield these seven files: the atlas and the font each
    // bring their .png along.
    const char* files[] = {"UI/cloud2.plist",
                           "UI/cloud2.png",
                           "UI/customFonts/white-export.fnt",
                           "UI/customFonts/white-export.png",
                           "UI/b2.png",
                           "UI/common/pop_t2.png",
                           "UI/sfxs/boost.mp3"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        std::string again = bytesOf(out / f);
        // Without this check, two missing files would compare equal.
        ASSERT_FALSE(again.empty());
        EXPECT_TRUE(again == bytesOf(fs::path(VANTOREL_RESOURCES) / f));
    }
    fs::remove_all(out);
}

}  // namespace
}  // namespace assets_test
