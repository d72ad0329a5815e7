/*
 * Resolves resource names to full paths and reads whole files into memory. A relative name is
 * folded first, then tried under each search path in order and finally under the root, and the
 * first regular file wins. The setters store folders with a trailing slash, so joining is plain
 * concatenation. A name that cannot be resolved gives an empty path, which the reading methods
 * turn into empty data.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/log.h"
#include "engine/platform.h"

namespace engine {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string withTrailingSlash(std::string path) {
    // An empty path must stay empty: adding a slash would turn it into the file system root.
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    return path;
}

// Folds "." and ".." in a relative name. Returns false when ".." would climb
// above the folder the name is taken under.
bool normalizeRelative(const std::string& name, std::string& out) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For example, "a/./b/../c.png" pushes a and b, drops b and gives "a/c.png", while "a/../../b"
    // finds nothing left to drop at the second ".." and fails. Empty parts from doubled or
    // trailing slashes are skipped.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    out.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts; folders and missing paths
    // do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    // An empty root means the process's current folder.
    root_ = root.empty() ? "./" : withTrailingSlash(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Entries keep their given order, which is the lookup priority; refused ones are left out.
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    if (isAbsolute(path)) {
        searchPaths_.push_back(withTrailingSlash(path));
        return;
    }
    // A path such as "." folds to an empty entry, which stands for the root itself.
    std::string folded;
    if (!normalizeRelative(path, folded)) {
        log("FILEUTILS: search path \"%s\" leaves the resource root; ignored", path.c_str());
        return;
    }
    // Relative entries stay relative so that they follow a later change of the root.
    searchPaths_.push_back(withTrailingSlash(folded));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Absolute names are neither folded nor looked up in the search paths.
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();

    std::string name;
    // A name like "a/.." folds to nothing; it names a folder, not a file, and is refused too.
    if (!normalizeRelative(filename, name) || name.empty()) {
        log("FILEUTILS: refusing \"%s\": it leaves the resource folders", filename.c_str());
        return {};
    }
    for (const auto& dir : searchPaths_) {
        // With root "res/" and name "a.png", the entry "hd/" gives "res/hd/a.png" and "/data/"
        // gives "/data/a.png".
        std::string candidate = isAbsolute(dir) ? dir + name : root_ + dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = root_ + name;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::readFile(const std::string& fullPath, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Reads until the end of the file, not just its size: a file may grow
    // while it is read, and a pipe has no size.
    auto readSome = [fd](uint8_t* into, std::size_t room) {
        ssize_t got;
        do {
            // A signal can interrupt the read before any data arrives; that is retried, not
            // treated as a failure.
            got = ::read(fd, into, room);
        } while (got < 0 && errno == EINTR);
        return got;
    };
    struct stat st {};
    // The whole file in one read where its size is known.
    bytes.resize(::fstat(fd, &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) : 0);
    std::size_t used = 0;
    bool ok = true;
    for (;;) {
        // A 10-byte file fills its buffer in one read, then the probe returns 0 and ends the loop
        // without growing the buffer.
        if (used == bytes.size()) {
            // At the size the file had: one small read tells the end from more to come.
            uint8_t probe[4096];
            const ssize_t got = readSome(probe, sizeof probe);
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            bytes.insert(bytes.end(), probe, probe + got);
            used = bytes.size();
            // Growing by half plus the probe size keeps repeated copying low: after a first 4096
            // bytes from a pipe, the buffer becomes 10240.
            bytes.resize(used + used / 2 + sizeof probe);
            continue;
        }
        const ssize_t got = readSome(bytes.data() + used, bytes.size() - used);
        // Zero here means the file ended before its reported size, which still succeeds with the
        // bytes read.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        used += std::size_t(got);
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
        return false;
    }
    // Cuts off the unused room at the end of the buffer.
    bytes.resize(used);
    return true;
}

std::string FileUtils::folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept: "a/b.png" gives "a/", and a bare "b.png" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename, bool* ok) const {
    std::vector<uint8_t> data;
    const std::string path = fullPathForFilename(filename);
    const bool read = !path.empty() && readFile(path, data);
    // Lets the caller tell an empty file from a failed read, since both return no bytes.
    if (ok) *ok = read;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const { return Platform::writablePath(); }

}  // namespace engine
