// assetgen: writes every asset of the game's list under the resource root.
//
//   assetgen --list assets.tsv --out <Resources> --fonts <DejaVu dir> [--jobs N] [--stamp FILE]
//            [--sheets DIR] [--only NAME,NAME...]
//
// --sheets writes the contact sheets for reviewing the art (one per atlas,
// one of the loose textures, one of the fonts) into DIR, outside the resource
// tree so that they are never shipped with the game.
// --only writes just the named assets (atlases, pictures, fonts, sounds) and
// leaves everything else in the folder alone.
// Output depends only on the generator, the list and the DejaVu typefaces:
// the same bytes every run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Art.h"
#include "Atlas.h"
#include "BitmapFonts.h"
#include "ContactSheet.h"
#include "Layout.h"
#include "Manifest.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    std::string list, out, fontDir, stamp, sheets;
    int jobs = 0;
    std::set<std::string> only;
};

std::set<std::string> splitNames(const std::string& list) {
    std::set<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) out.insert(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool parseOptions(int argc, char** argv, Options& o) {
    // Every option takes a value: one left over is a mistake, not something to skip.
    if (argc % 2 == 0) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--list")
            o.list = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--fonts")
            o.fontDir = value;
        else if (key == "--stamp")
            o.stamp = value;
        else if (key == "--sheets")
            o.sheets = value;
        else if (key == "--jobs")
            o.jobs = std::atoi(value.c_str());
        else if (key == "--only")
            o.only = splitNames(value);
        else
            return false;
    }
    return !o.list.empty() && !o.out.empty() && !o.fontDir.empty();
}

// Everything a task may report back; guarded by one mutex.
struct Results {
    std::mutex mutex;
    std::vector<std::string> errors;
    std::set<std::string> written;  // relative to the resource root
    std::map<std::string, Picture> thumbnails;
    std::map<std::string, Picture> fontSamples;

    void error(const std::string& e) {
        std::lock_guard lock(mutex);
        errors.push_back(e);
    }
    void wrote(const std::string& rel) {
        std::lock_guard lock(mutex);
        written.insert(rel);
    }
};

struct Task {
    std::string label;
    double cost = 1;  // rough, for ordering: expensive tasks start first
    std::function<void(const Fonts&)> run;
};

class Generator {
public:
    Generator(const Options& options, const Manifest& manifest) : o_(options), m_(manifest) {
        for (const auto& row : m_.rows) {
            std::string family;
            int number = 0;
            if (row.type == "frame" && splitFrameNumber(row.name, family, number))
                familyCount_[family] = std::max(familyCount_[family], number + 1);
        }
    }

    bool plan();
    void run();
    bool finish();
    std::size_t filesWritten() const { return results_.written.size(); }

private:
    int countFor(const std::string& name) const {
        std::string family;
        int number = 0;
        if (!splitFrameNumber(name, family, number)) return 1;
        auto it = familyCount_.find(family);
        return it != familyCount_.end() ? it->second : 1;
    }
    bool renderNamed(const std::string& name, const Fonts& fonts, Picture& out) {
        int frame = 0;
        const Recipe* r = findRecipe(name, &frame);
        if (!r) {
            results_.error("no drawing recipe for \"" + name + "\"");
            return false;
        }
        out = Picture{name, render(*r, fonts, frame, countFor(name))};
        return true;
    }
    std::string path(const std::string& rel) const { return (fs::path(o_.out) / rel).string(); }
    void writePicture(const Canvas& c, const std::string& rel, bool jpeg) {
        std::string err;
        bool ok = jpeg ? writeJpeg(path(rel), c, 88, err) : writePng(path(rel), c, err);
        if (ok)
            results_.wrote(rel);
        else
            results_.error(err);
    }
    // Contact sheets go to their own folder and are not part of the resource tree.
    void writeSheet(const Canvas& c, const std::string& name) {
        if (o_.sheets.empty()) return;
        std::string err;
        if (!writePng((fs::path(o_.sheets) / name).string(), c, err)) results_.error(err);
    }
    void writeText(const std::string& text, const std::string& rel) {
        std::string err;
        if (writeTextFile(path(rel), text, err))
            results_.wrote(rel);
        else
            results_.error(err);
    }
    void keepThumbnail(std::map<std::string, Picture>& into, const std::string& name, const Canvas& c);
    void addAtlasTask(const std::string& atlas, const std::vector<std::string>& frames);

    const Options& o_;
    const Manifest& m_;
    std::map<std::string, int> familyCount_;
    std::vector<Task> tasks_;
    Results results_;
};

Canvas scaledCopy(const Canvas& c, double maxSide) {
    double k = std::min(1.0, maxSide / std::max(c.width(), c.height()));
    Canvas out(std::max(1, int(c.width() * k)), std::max(1, int(c.height() * k)));
    cairo_t* cr = out.cr();
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, c.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    return out;
}

void Generator::keepThumbnail(std::map<std::string, Picture>& into, const std::string& name,
                              const Canvas& c) {
    Canvas small = scaledCopy(c, 480);
    std::lock_guard lock(results_.mutex);
    into.insert_or_assign(name, Picture{name, std::move(small)});
}

void Generator::addAtlasTask(const std::string& atlas, const std::vector<std::string>& frames) {
    std::string stem = atlas.substr(0, atlas.size() - std::string(".plist").size());
    std::string dir = folderForAtlas(atlas);
    double cost = 0;
    for (const auto& f : frames) {
        const Recipe* r = findRecipe(f, nullptr);
        if (r) cost += double(r->width) * r->height;
    }
    tasks_.push_back({atlas, cost, [this, atlas, stem, dir, frames](const Fonts& fonts) {
                          std::vector<Picture> pictures;
                          pictures.reserve(frames.size());
                          for (const auto& f : frames) {
                              Picture p{f, Canvas(1, 1)};
                              if (!renderNamed(f, fonts, p)) return;
                              pictures.push_back(std::move(p));
                          }
                          PackedSheet sheet;
                          const FrameTrim trim =
                              atlasTrimsFrames(atlas) ? FrameTrim::ToVisible : FrameTrim::Whole;
                          if (!packPictures(pictures, 2048, sheet, trim)) {
                              results_.error(atlas + ": the frames do not fit on a 2048 x 2048 sheet");
                              return;
                          }
                          writePicture(composeSheet(pictures, sheet), dir + "/" + stem + ".png", false);
                          writeText(plistText(sheet, stem + ".png"), dir + "/" + atlas);
                          if (o_.sheets.empty()) return;
                          Canvas review = contactSheet(pictures, fonts,
                                                       atlas + "  (" + std::to_string(pictures.size()) +
                                                           " frames, " + std::to_string(sheet.width) + " x " +
                                                           std::to_string(sheet.height) + ")");
                          writeSheet(review, stem + ".png");
                      }});
}

bool Generator::plan() {
    std::vector<std::string> problems;
    std::map<std::string, std::vector<std::string>> atlasFrames;
    std::set<std::string> atlasSet;
    for (const auto& a : m_.atlases()) {
        atlasSet.insert(a);
        atlasFrames[a] = m_.framesOn(a);
    }
    // Pictures the game creates by name live on the interface atlases (loaded
    // at the first menu and never unloaded), as loose files too, and, where a
    // screen loads an atlas of its own for them, on that atlas as well.
    for (const auto* row : m_.ofType("frame")) {
        if (row->container != "any") continue;
        const Recipe* r = findRecipe(row->name, nullptr);
        if (!r) continue;
        if (r->group.empty()) {
            problems.push_back("\"" + row->name + "\" has no screen group");
            continue;
        }
        atlasFrames[interfaceAtlasForGroup(r->group)].push_back(row->name);
        const std::string mark = "likely ";
        if (auto at = row->notes.find(mark); at != std::string::npos) {
            std::string rest = row->notes.substr(at + mark.size());
            auto end = rest.find(".plist");
            std::string screenAtlas = end == std::string::npos ? "" : rest.substr(0, end) + ".plist";
            if (atlasSet.count(screenAtlas) && screenAtlas != "hud.plist" && screenAtlas.rfind("ui_", 0) != 0)
                atlasFrames[screenAtlas].push_back(row->name);
        }
    }
    for (const auto& row : m_.rows) {
        if ((row.type == "frame" || row.type == "texture") && !findRecipe(row.name, nullptr))
            problems.push_back("no drawing recipe for \"" + row.name + "\"");
        if (row.type == "font" && !isKnownFont(row.name))
            problems.push_back("unknown font \"" + row.name + "\"");
        if ((row.type == "sound" || row.type == "music") && !isKnownSound(row.name))
            problems.push_back("unknown sound \"" + row.name + "\"");
        if (row.type == "atlas-texture") {
            std::string expected = row.container.substr(0, row.container.size() - 6) + ".png";
            if (row.name != expected)
                problems.push_back("atlas texture \"" + row.name + "\" is not " + expected);
        }
    }
    for (const auto& [atlas, frames] : atlasFrames)
        if (frames.empty()) problems.push_back(atlas + " would hold no frames");
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "assetgen: %s\n", p.c_str());
        return false;
    }

    std::vector<std::string> folders;
    for (const auto& folder : searchPathFolders()) folders.push_back(path(folder));
    if (!o_.sheets.empty()) folders.push_back(o_.sheets);
    for (const auto& folder : folders) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create the folder \"%s\": %s\n", folder.c_str(),
                         ec.message().c_str());
            return false;
        }
    }

    for (const auto& [atlas, frames] : atlasFrames) addAtlasTask(atlas, frames);
    for (const auto* row : m_.ofType("frame")) {
        if (row->container != "any") continue;
        std::string name = row->name;
        const Recipe* r = findRecipe(name, nullptr);
        std::string rel = folderForGroup(r->group) + "/" + name;
        tasks_.push_back({name, double(r->width) * r->height, [this, name, rel](const Fonts& fonts) {
                              Picture p{name, Canvas(1, 1)};
                              if (renderNamed(name, fonts, p)) writePicture(p.canvas, rel, false);
                          }});
    }
    for (const auto* row : m_.ofType("texture")) {
        std::string name = row->name;
        const Recipe* r = findRecipe(name, nullptr);
        std::string rel = folderForTexture(name) + "/" + name;
        bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
        tasks_.push_back(
            {name, double(r->width) * r->height * 2, [this, name, rel, jpeg](const Fonts& fonts) {
                 Picture p{name, Canvas(1, 1)};
                 if (!renderNamed(name, fonts, p)) return;
                 writePicture(p.canvas, rel, jpeg);
                 if (!o_.sheets.empty()) keepThumbnail(results_.thumbnails, name, p.canvas);
             }});
    }
    for (const auto* row : m_.ofType("font")) {
        std::string name = row->name;
        tasks_.push_back({name, 4e5, [this, name](const Fonts& fonts) {
                              std::string err;
                              Canvas sample(1, 1);
                              if (!writeBitmapFont(fonts, name, path(folderForFonts()), &sample, err)) {
                                  results_.error(err);
                                  return;
                              }
                              results_.wrote(folderForFonts() + "/" + name);
                              results_.wrote(folderForFonts() + "/" + fontPageName(name));
                              std::lock_guard lock(results_.mutex);
                              results_.fontSamples.insert_or_assign(name, Picture{name, std::move(sample)});
                          }});
    }
    for (const auto& row : m_.rows) {
        if (row.type != "sound" && row.type != "music") continue;
        std::string name = row.name;
        std::string rel = folderForSounds() + "/" + name;
        tasks_.push_back({name, 3e5, [this, name, rel](const Fonts&) {
                              std::string err;
                              if (writeSound(name, path(rel), err))
                                  results_.wrote(rel);
                              else
                                  results_.error(err);
                          }});
    }
    if (!o_.only.empty()) {
        std::erase_if(tasks_, [this](const Task& t) { return !o_.only.count(t.label); });
        if (tasks_.size() != o_.only.size()) {
            std::fprintf(stderr, "assetgen: --only names something that is not an output of the list\n");
            return false;
        }
    }
    // Expensive first, then by label: the pool stays busy until the end.
    std::stable_sort(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.label < b.label;
    });
    return true;
}

void Generator::run() {
    int n = o_.jobs > 0 ? o_.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    n = std::min<int>(n, int(tasks_.size()));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        Fonts fonts(o_.fontDir);
        for (std::size_t i = next++; i < tasks_.size(); i = next++) tasks_[i].run(fonts);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < n; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
}

bool Generator::finish() {
    if (!o_.only.empty()) {
        for (const auto& e : results_.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return results_.errors.empty();
    }
    if (!o_.sheets.empty()) {
        Fonts fonts(o_.fontDir);
        auto sheetOf = [&](std::map<std::string, Picture>& pictures, const std::string& title,
                           const std::string& name) {
            std::vector<Picture> list;
            for (auto& [n, p] : pictures) list.push_back(std::move(p));
            writeSheet(contactSheet(list, fonts, title), name);
        };
        sheetOf(results_.thumbnails, "loose textures (reduced)", "textures.png");
        sheetOf(results_.fontSamples, "bitmap fonts", "fonts.png");
    }
    for (const auto& e : results_.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!results_.errors.empty()) return false;

    // Files of an earlier run that this one no longer writes are removed.
    fs::path listFile = fs::path(o_.out) / ".assetgen-files";
    if (std::ifstream old(listFile); old) {
        std::string rel;
        std::error_code ec;
        while (std::getline(old, rel)) {
            if (rel.empty() || results_.written.count(rel)) continue;
            fs::path gone = fs::path(o_.out) / rel;
            fs::remove(gone, ec);
            // A folder left empty goes too, unless it is one of the search paths.
            fs::path dir = fs::path(rel).parent_path();
            const auto& keep = searchPathFolders();
            if (!dir.empty() && std::find(keep.begin(), keep.end(), dir.string()) == keep.end() &&
                fs::is_empty(fs::path(o_.out) / dir, ec))
                fs::remove(fs::path(o_.out) / dir, ec);
        }
    }
    std::string list;
    for (const auto& rel : results_.written) list += rel + "\n";
    std::string err;
    if (!writeTextFile(listFile, list, err) ||
        (!o_.stamp.empty() &&
         !writeTextFile(o_.stamp, std::to_string(results_.written.size()) + " files\n", err))) {
        std::fprintf(stderr, "assetgen: %s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: assetgen --list assets.tsv --out DIR --fonts DEJAVU_DIR [--jobs N] [--stamp FILE]\n"
            "                [--sheets DIR] [--only NAME,NAME...]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    Manifest manifest;
    std::string error;
    if (!manifest.load(options.list, error) || !Fonts::check(options.fontDir, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    Generator generator(options, manifest);
    if (!generator.plan()) return 1;
    generator.run();
    bool ok = generator.finish();
    cairo_debug_reset_static_data();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files for the %zu listed assets written to %s in %.1f s\n",
                generator.filesWritten(), manifest.rows.size(), options.out.c_str(), seconds);
    return ok ? 0 : 1;
}
