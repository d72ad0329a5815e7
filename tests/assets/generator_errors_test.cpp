// The generator refuses bad input with one line that says what is wrong, and
// an exit status the build sees, instead of crashing or writing a partial tree.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

struct GeneratorRun {
    int status = -1;  // the exit status, -1 when the generator did not exit normally
    std::string errors;
};

// Runs the generator through the shell, dropping its normal output and collecting its error text
// in a file that each run overwrites. The scratch folder must already exist: if the shell cannot
// open that file, it does not start the command.
GeneratorRun runGenerator(const std::string& arguments, const fs::path& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    const std::string command = std::string("\"") + VANTOREL_ASSETGEN + "\" " + arguments +
                                " > /dev/null 2> \"" + errFile.string() + "\"";
    GeneratorRun run;
    const int raw = std::system(command.c_str());
    // std::system returns an encoded wait status, or -1 when no child process could be made, so
    // the exit code has to be unpacked before it can be compared with 1 or 2.
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    std::ifstream in(errFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

// Each case breaks one part of an otherwise good command line, then checks the exit status, a
// piece of the error text and that no file was left in the output folder. The table expects 2 for
// a wrong command line and 1 for input that fails once the options are understood.
TEST(AssetGenerator, RefusesBadInputWithAReason) {
    const fs::path scratch = fs::temp_directory_path() / ("assetgen-errors-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string header = "name\ttype\tcontainer\tframes\tnotes\n";
    std::ofstream(scratch / "short-row.tsv") << header << "b2.png\ttexture\n";
    std::ofstream(scratch / "unknown-picture.tsv") << header << "nosuch.png\ttexture\t-\t\t\n";
    std::ofstream(scratch / "a-file") << "not a folder\n";
    // Each fragment starts with a space so that the cases can join them in any order or leave one
    // out.
    const std::string list = " --list \"" VANTOREL_ASSET_LIST "\"";
    const std::string out = " --out \"" + (scratch / "out").string() + "\"";
    const std::string fonts = " --fonts \"" VANTOREL_DEJAVU_DIR "\"";
    auto in = [&](const char* name) { return " --list \"" + (scratch / name).string() + "\""; };
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"no output folder given", list + fonts, 2, "usage: assetgen"},
        {"an option without its value", list + out + fonts + " --stamp", 2, "usage: assetgen"},
        {"a list that is not there", in("missing.tsv") + out + fonts, 1, "cannot read the asset list"},
        {"a row without a container", in("short-row.tsv") + out + fonts, 1,
         "short-row.tsv:2: expected name, type and container"},
        {"a picture nothing draws", in("unknown-picture.tsv") + out + fonts, 1,
         "no drawing recipe for \"nosuch.png\""},
        {"a font folder without the fonts",
         list + out + " --fonts \"" + (scratch / "no-fonts").string() + "\"", 1, "cannot open the font"},
        {"an output folder that is a file", list + " --out \"" + (scratch / "a-file").string() + "\"" + fonts,
         1, "cannot create the folder"},
        {"--only naming no output", list + out + fonts + " --only nosuch.png", 1,
         "--only names something that is not an output of the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratorRun run = runGenerator(c.arguments, scratch);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // No partial tree: folders it laid out may stand, but no file.
        std::error_code error;
        // Some cases fail before the output folder exists. With the error code passed in, opening
        // a missing folder gives an empty range instead of throwing, and the loop body is skipped.
        for (const auto& entry : fs::recursive_directory_iterator(scratch / "out", error))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
        // Clears the folder so that files left by one case are not counted against the next.
        fs::remove_all(scratch / "out");
    }
    // The checks above do not stop the test when they fail, so this cleanup is still reached.
    fs::remove_all(scratch);
}

// A full disk often shows only when a file is closed; the build must still
// hear of it rather than find a stamp that says the tree is complete.
TEST(AssetGenerator, AStampItCannotFinishFailsTheRun) {
    const fs::path scratch = fs::temp_directory_path() / ("assetgen-stamp-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // A list with a single picture keeps the run short and gives the generator valid input, so the
    // stamp is what should fail.
    std::ofstream(scratch / "one.tsv") << "name\ttype\tcontainer\tframes\tnotes\nflag.png\ttexture\t-\t\t\n";
    // On Linux, /dev/full opens normally but refuses written data as if the disk were full. A
    // short buffered write can seem to succeed until it is flushed or closed.
    const GeneratorRun run = runGenerator("--list \"" + (scratch / "one.tsv").string() + "\" --out \"" +
                                              (scratch / "out").string() +
                                              "\" --fonts \"" VANTOREL_DEJAVU_DIR "\" --stamp /dev/full",
                                          scratch);
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("cannot finish \"/dev/full\""), std::string::npos) << run.errors;
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace assets_test
