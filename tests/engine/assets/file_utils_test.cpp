/*
 * Builds a small folder tree on disk and checks how names are resolved against it and how files
 * are read. Lookup goes through the search paths in order and then the root; both.txt exists in
 * three folders with a different text in each, so a read shows which copy won. FileUtils is one
 * shared instance, so SetUp resets its root and search paths before each fixture test. The static
 * readFile and folderOf work on the path they are given, without that state.
 */
#include "engine/file_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "asset_test_support.h"
#include "engine/platform.h"

namespace engine {
namespace {

using testing::LogCapture;

// A resource tree in a temporary folder:
//   root/only-root.txt, root/both.txt, root/hd/both.txt, root/hd/hd-only.txt,
//   root/sd/both.txt, root/sd/deep/x.txt
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so the pattern has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/vantorel-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // mkdir makes one level at a time, so /sd has to come before /sd/deep.
        for (const char* dir : {"/hd", "/sd", "/sd/deep"}) mkdir((root + dir).c_str(), 0755);
        write("only-root.txt", "root");
        write("both.txt", "root");
        write("hd/both.txt", "hd");
        write("hd/hd-only.txt", "hd");
        write("sd/both.txt", "sd");
        write("sd/deep/x.txt", "deep");
        files.setResourceRoot(root);
        files.setSearchPaths({});
    }
    void TearDown() override {
        std::string command = "rm -rf '" + root + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so it can be read at once. The folder must already exist, since ofstream does not
    // create one.
    void write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }

    std::string root;
    FileUtils& files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, RootAlwaysEndsWithASlash) {
    // SetUp passed the root without a slash, so one was added; the second check shows that a slash
    // already there is not doubled.
    EXPECT_EQ(files.getResourceRoot(), root + "/");
    files.setResourceRoot(root + "/");
    EXPECT_EQ(files.getResourceRoot(), root + "/");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    struct Case {
        std::vector<std::string> paths;
        const char* name;
        std::string found;  // relative to the root; empty: not found
    };
    // Where hd and sd both hold the file, the one listed first wins. With sd alone, only-root.txt
    // falls back to the root, but hd-only.txt is not found because subfolders of the root are not
    // searched. A name may contain .. as long as it stays inside: deep/../both.txt ends in sd
    // itself.
    const std::vector<Case> cases = {
        {{}, "both.txt", "both.txt"},
        {{"hd", "sd"}, "both.txt", "hd/both.txt"},
        {{"sd/", "hd/"}, "both.txt", "sd/both.txt"},  // a trailing slash or not, the same
        {{"sd"}, "hd-only.txt", ""},
        {{"sd"}, "only-root.txt", "only-root.txt"},
        {{"sd"}, "deep/x.txt", "sd/deep/x.txt"},
        {{"sd"}, "deep/../both.txt", "sd/both.txt"},
        {{"hd"}, "missing.txt", ""},
        {{"hd"}, "", ""},
        {{"hd"}, "deep", ""},  // a folder is not a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + ::testing::PrintToString(c.paths));
        files.setSearchPaths(c.paths);
        // Not found is an empty string, so the root must not be put in front of it.
        EXPECT_EQ(files.fullPathForFilename(c.name), c.found.empty() ? "" : root + "/" + c.found);
        EXPECT_EQ(files.isFileExist(c.name), !c.found.empty());
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsAreTakenAsTheyAre) {
    files.setSearchPaths({"hd"});
    EXPECT_EQ(files.fullPathForFilename(root + "/sd/both.txt"), root + "/sd/both.txt");
    EXPECT_EQ(files.fullPathForFilename(root + "/sd/none.txt"), "");
    files.setSearchPaths({root + "/sd"});
    EXPECT_EQ(files.fullPathForFilename("both.txt"), root + "/sd/both.txt");
    // Relative search paths follow a later change of the root.
    files.setSearchPaths({"deep"});
    // The search path stays relative and is joined to the root at lookup: deep does not exist
    // under the old root, but it does under sd.
    files.setResourceRoot(root + "/sd");
    EXPECT_EQ(files.fullPathForFilename("x.txt"), root + "/sd/deep/x.txt");
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheTreeAreRefusedWithALogLine) {
    files.setSearchPaths({"sd"});
    // With sd as the search path, deep/../../both.txt goes down one folder and up two, which ends
    // outside sd. The root does hold a both.txt there, so the refusal rests on the shape of the
    // name and not on a missing file.
    for (const char* name :
         {"../both.txt", "deep/../../both.txt", "../../etc/passwd", "./../only-root.txt"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(files.fullPathForFilename(name), "");
        // Starts true, so the failed read has to write false itself.
        bool ok = true;
        EXPECT_TRUE(files.getDataFromFile(name, &ok).empty());
        EXPECT_FALSE(ok);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines[0].rfind("FILEUTILS: ", 0), 0u) << log.lines[0];
    }
    LogCapture log;
    files.setSearchPaths({"../elsewhere", "hd"});
    // The climbing entry is dropped with a log line, while the other is kept and gains its slash.
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{"hd/"});
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndReportsMissingOnes) {
    files.setSearchPaths({"sd"});
    bool ok = false;
    std::vector<uint8_t> data = files.getDataFromFile("both.txt", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(data.begin(), data.end()), "sd");
    EXPECT_EQ(files.getStringFromFile("deep/x.txt"), "deep");

    LogCapture log;
    // ok is still true from the read above, so this call has to clear it.
    data = files.getDataFromFile("missing.txt", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
    // The caller says what was missing; file lookups stay quiet.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, ReadsAFileAtAFullPathWithoutSearching) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(FileUtils::readFile(root + "/sd/deep/x.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "deep");
    // A name the search would find is not a path: nothing is read, and nothing stale is left.
    EXPECT_FALSE(FileUtils::readFile("only-root.txt", bytes));
    // The vector held "deep" from the first read, so a failed read must empty it.
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileUtilsTest, ReadsWholeFilesOfAnySizeAndRefusesFolders) {
    // 307207 bytes: 75 full blocks of 4096 and 7 bytes over, so the last block is a partial one.
    std::string big(300 * 1024 + 7, '\0');
    // i * 31 alone repeats every 256 bytes; adding i / 4096 shifts the pattern in each block, so a
    // repeated or swapped block would show.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 + i / 4096);
    write("big.bin", big);
    write("empty.txt", "");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::readFile(root + "/big.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    // An empty file is a success, which only the return value tells apart from a failure.
    EXPECT_TRUE(FileUtils::readFile(root + "/empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    // A stream with no size, read to its end.
    ASSERT_TRUE(FileUtils::readFile("/proc/self/status", bytes));
    // VmRSS stands some way into the text, so finding it shows that the read went past the first
    // lines.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("VmRSS"), std::string::npos);
    // Linux can open a folder read-only, so refusing one cannot rest on a failed open alone.
    EXPECT_FALSE(FileUtils::readFile(root + "/sd", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(FileUtilsFolderOf, KeepsTheFolderAndItsSlash) {
    // The result runs up to and including the last slash, so a file name can be appended to it
    // directly; without a slash it is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"fonts/score.fnt", "fonts/"}, {"a/b/c.plist", "a/b/"},
        {"/abs/x.png", "/abs/"},       {"plain.png", ""},
        {"folder/", "folder/"},        {"", ""},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(FileUtils::folderOf(path), folder) << path;
}

TEST_F(FileUtilsTest, WritablePathIsThePlatformOne) {
    // This setting belongs to Platform and outlasts the test, so the old value is put back at the
    // end. A failed EXPECT does not stop the test, so that line is still reached.
    const std::string before = Platform::writablePath();
    Platform::setWritablePath(root + "/sd");
    EXPECT_EQ(files.getWritablePath(), root + "/sd/");
    Platform::setWritablePath(before);
}

}  // namespace
}  // namespace engine
