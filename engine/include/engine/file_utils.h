// Finding and reading files: a resource root with ordered search paths, and
// the writable directory (see Platform::writablePath).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The folder all relative search paths are under; ends with '/'.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    // Relative entries are taken under the resource root; tried in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file named `filename` in the search paths (absolute
    // names are taken as they are); empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file, or an empty vector (and `ok` false) when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& filename, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& filename) const;
    // The whole file at `fullPath` as it stands (no search), into `bytes`;
    // false when it cannot be opened or read. Holds no state: safe on any thread.
    static bool readFile(const std::string& fullPath, std::vector<uint8_t>& bytes);
    // The folder part of `path` with its trailing '/' ("fonts/a.fnt" -> "fonts/");
    // empty when the path names no folder.
    static std::string folderOf(const std::string& path);
    // Platform::writablePath(), for code that finds files here.
    std::string getWritablePath() const;

private:
    std::string root_ = "./";
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
