/*
 * Reads a tab-separated asset list into rows and answers questions about it by scanning them, so
 * results keep the order of the file. load() has to succeed before the queries mean anything.
 * splitFrameNumber() needs no list and takes the name of a numbered picture apart.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline yields no cell after a final tab, so a line ending in one gets its empty last cell
    // here.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

}  // namespace

bool Manifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the asset list \"" + path + "\"";
        return false;
    }
    // Cleared only once the file is open, so a failed open keeps the old rows. A bad line further
    // down leaves the rows read before it.
    rows.clear();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line is skipped unchecked as the heading. Blank lines still count, so the
        // number in an error matches the file.
        if (lineNo == 1 || line.empty()) continue;
        auto cells = splitTabs(line);
        if (cells.size() < 3 || cells[0].empty() || cells[1].empty() || cells[2].empty()) {
            error = path + ":" + std::to_string(lineNo) + ": expected name, type and container";
            return false;
        }
        // The fourth cell is not kept, and the fifth may be missing.
        rows.push_back({cells[0], cells[1], cells[2], cells.size() > 4 ? cells[4] : ""});
    }
    return true;
}

std::vector<std::string> Manifest::atlases() const {
    std::vector<std::string> out;
    for (const auto& r : rows)
        if (r.type == "atlas") out.push_back(r.name);
    return out;
}

std::vector<std::string> Manifest::framesOn(const std::string& atlas) const {
    std::vector<std::string> out;
    for (const auto& r : rows)
        if (r.type == "frame" && r.container == atlas) out.push_back(r.name);
    return out;
}

// The pointers lead into `rows`, so another load() or any other change to it makes them invalid.
std::vector<const ManifestRow*> Manifest::ofType(const std::string& type) const {
    std::vector<const ManifestRow*> out;
    for (const auto& r : rows)
        if (r.type == type) out.push_back(&r);
    return out;
}

// "plane_blue_07.png" gives family "plane_blue" and number 7, so the zero padding is lost. On
// false both outputs are left untouched.
bool splitFrameNumber(const std::string& name, std::string& family, int& number) {
    const std::string ext = ".png";
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    std::string stem = name.substr(0, name.size() - ext.size());
    auto us = stem.rfind('_');
    if (us == std::string::npos || us + 1 >= stem.size()) return false;
    std::string digits = stem.substr(us + 1);
    // At most three digits are taken, which also keeps std::stoi in range; a name ending in
    // "_1024.png" is not a numbered frame.
    if (digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    family = stem.substr(0, us);
    number = std::stoi(digits);
    return true;
}

}  // namespace assetgen
