// The desktop player: its command line and script parsing, and whole runs of
// the player binary offscreen (screenshots, timed input, the dump, frame times).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/image.h"
#include "engine/log.h"
#include "input_script.h"
#include "player_options.h"

namespace fs = std::filesystem;

namespace {

std::optional<PlayerOptions> parse(std::vector<std::string> args) {
    std::string error;
    return parsePlayerOptions(args, error);
}

TEST(PlayerOptions, ReadsEveryOptionScriptsRelyOn) {
    auto options = parse({"--headless",   "--frames",      "300",
                          "--screenshot", "a.png",         "--screenshot-every",
                          "60",           "shots",         "--data-dir",
                          "data",         "--seed",        "42",
                          "--autoplay",   "--script",      "s.txt",
                          "--dump",       "d.json",        "--size",
                          "480x320",      "--clock",       "1700000000.5",
                          "--startup",    "--picture-url", "http://127.0.0.1:8000/",
                          "--commit-log", "c.log",         "--record",
                          "r.txt"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 300);
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->screenshotEvery, 60);
    EXPECT_EQ(options->screenshotDir, "shots");
    EXPECT_EQ(options->dataDir, "data");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->dump, "d.json");
    EXPECT_EQ(options->width, 480);
    EXPECT_EQ(options->height, 320);
    EXPECT_EQ(options->clock, 1700000000.5);
    EXPECT_TRUE(options->startup);
    EXPECT_EQ(options->pictureUrl, "http://127.0.0.1:8000/");
    EXPECT_EQ(options->commitLog, "c.log");
    EXPECT_EQ(options->record, "r.txt");
    EXPECT_EQ(parse({"--frame-times", "t.csv"})->frameTimes, "t.csv");
    EXPECT_FALSE(parse({"--headless"})->clock) << "without --clock the real clock runs";
    auto menus = parse({"--autoplay", "--menus", "--flight-budget", "600"});
    ASSERT_TRUE(menus);
    EXPECT_TRUE(menus->menus);
    EXPECT_EQ(menus->flightBudget, 600);
    EXPECT_TRUE(menus->respawns) << "respawns are bought unless refused";
    EXPECT_FALSE(parse({"--autoplay", "--no-respawns"})->respawns);
    EXPECT_FALSE(parse({"--autoplay"})->menus) << "the autopilot leaves the menus alone unless asked";
}

TEST(PlayerOptions, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "2147483648"},
        {"--screenshot-every", "2147483648", "dir"},
        {"--screenshot-every", "0", "dir"},
        {"--screenshot-every", "5"},
        {"--seed", "x"},
        {"--size", "100"},
        {"--size", "0x100"},
        {"--fly"},
        {"--clock"},
        {"--clock", "soon"},
        {"--clock", "-1"},
        {"--clock", "nan"},
        {"--clock", "1e300"},
        {"--clock", "17e8x"},
        {"--picture-url"},
        {"--picture-url", "file:///tmp/"},
        {"--flight-budget"},
        {"--flight-budget", "-5"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(parse(args)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

// A recording's options fill in those the command line leaves out; the command line's own win, noted.
TEST(PlayerOptions, ARecordingsOptionsShapeTheRunTheCommandLineLeavesOpen) {
    std::string error;
    std::vector<std::string> notes;
    PlayerOptions options = *parse({"--seed", "9", "--headless"});
    ASSERT_TRUE(adoptRecordedOptions(
        options, {"--seed", "7", "--clock", "1767225600.25", "--size", "480x320", "--demo"}, error, notes));
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.clock, 1767225600.25);
    EXPECT_EQ(options.width, 480);
    EXPECT_TRUE(options.demo);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("--seed 9 is used, not the recording's 7"), std::string::npos) << notes[0];
    // What a recording writes reads back as the same run.
    PlayerOptions replay;
    ASSERT_TRUE(adoptRecordedOptions(replay, recordedOptions(options), error, notes));
    EXPECT_EQ(recordedOptions(replay), recordedOptions(options));

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--data-dir", "/tmp"}, {"--seed"}, {"--clock", "soon"}, {"--record", "x"}}) {
        PlayerOptions untouched;
        EXPECT_FALSE(adoptRecordedOptions(untouched, bad, error, notes)) << bad[0];
        EXPECT_FALSE(untouched.seed);
    }
}

TEST(InputScript, ReadsEventsInFrameOrderAndSkipsBadLines) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    const auto events = parseScript(
                            "  # a comment, with an \"unclosed quote\n"
                            "120 touch-up 480 320\n"
                            "60 touch-down 480.5 100\n"
                            "\n"
                            "90 touch-move 500 200\n"
                            "60 back\n"
                            "200 host setFbUserData 7 \"Me Smith\"\n"
                            "x back\n"
                            "10 touch-down 1\n"
                            "10 jump\n"
                            "10 background now\n"
                            "300 foreground\n")
                            .events;
    engine::setLogSink(nullptr);
    using Kind = ScriptEvent::Kind;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, Kind::TouchDown);  // frame 60, first of its frame
    EXPECT_EQ(events[0].point, (engine::Vec2{480.5f, 100}));
    EXPECT_EQ(events[1].kind, Kind::Back);
    EXPECT_EQ(events[2].kind, Kind::TouchMove);
    EXPECT_EQ(events[3].frame, 120);
    EXPECT_EQ(events[4].kind, Kind::Host);
    EXPECT_EQ(events[4].name, "setFbUserData");
    EXPECT_EQ(events[4].args, (std::vector<std::string>{"7", "Me Smith"}));
    EXPECT_EQ(events[5].kind, Kind::Foreground);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("SCRIPT: line 8:", 0), 0u) << lines[0];
}

// A recording: its options line, the host's answers grouped under the call
// they answer, its end, and arguments of any bytes; each bad line is refused
// with its number.
TEST(InputScript, ReadsARecordingAndRefusesItsBadLinesByNumber) {
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    const std::string awkward = "Ana \"A\" \\ Lima\n\t#\x01\xc3\xa9";
    const Script script = parseScript(
        "recording --seed 7 --size 480x320\n"  // 1
        "0 called showLogoVideo\n"             // 2
        "0 reply videoCompleted\n"             // 3
        "4 touch-cancel 1.5 2\n"               // 4
        "5 called fetchFacebookFriends\n"      // 5
        "5 reply setFbUserData 1 " +
        scriptWord(awkward) +               // 6
        "\n5 reply setFbUserData 2 \"\"\n"  // 7
        "6 reply populateFriends 1\n"       // 8: another frame
        "6 back\n"                          // 9
        "6 reply populateFriends 1\n"       // 10: not after a call
        "recording --seed 8\n"              // 11: too late
        "7 host setFbUserData \"x\\q\"\n"   // 12: unknown escape
        "7 host setFbUserData \"x\\x4\"\n"  // 13: one hex digit
        "8 called\n"                        // 14
        "9 end\n"                           // 15
        "9 end\n");                         // 16: twice
    engine::setLogSink(nullptr);
    EXPECT_TRUE(script.recording);
    EXPECT_EQ(script.options, (std::vector<std::string>{"--seed", "7", "--size", "480x320"}));
    EXPECT_EQ(script.end, 9);
    using Kind = ScriptEvent::Kind;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].kind, Kind::Called);
    EXPECT_EQ(script.events[0].replies, (std::vector<ScriptCall>{{"videoCompleted", {}}}));
    EXPECT_EQ(script.events[1].kind, Kind::TouchCancel);
    EXPECT_EQ(script.events[2].name, "fetchFacebookFriends");
    EXPECT_EQ(script.events[2].replies,
              (std::vector<ScriptCall>{{"setFbUserData", {"1", awkward}}, {"setFbUserData", {"2", ""}}}));
    EXPECT_EQ(script.events[3].kind, Kind::Back);
    std::vector<int> refused;
    for (const std::string& line : errors)
        refused.push_back(std::atoi(line.c_str() + line.find("line ") + 5));
    EXPECT_EQ(refused, (std::vector<int>{8, 10, 11, 12, 13, 14, 16}));
    // A touch written by the recorder reads back as the same point.
    const float x = 474.62161f, y = 1.0f / 3;
    const auto touch = parseScript("1 touch-down " + scriptNumber(x) + " " + scriptNumber(y)).events;
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].point, (engine::Vec2{x, y}));
}

// How many colours a picture has (a blank or single-colour frame means nothing was drawn).
std::size_t colourCount(const engine::Image& shot) {
    std::set<uint32_t> colours;
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4)
        colours.insert(uint32_t(shot.pixels[i]) << 16 | uint32_t(shot.pixels[i + 1]) << 8 |
                       shot.pixels[i + 2]);
    return colours.size();
}

// Runs the player binary in a fresh folder; returns its exit code.
class PlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vantorel-player-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& arguments) { return runPlayer("--headless " + arguments); }
    // Without --headless, on a machine with no display at all.
    int runWithoutDisplay(const std::string& arguments) {
        return runPlayer(arguments, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    }
    // Seeded unless the test picks a seed (or the recording it replays does), so a failing run
    // plays the same again.
    int runPlayer(const std::string& arguments, const std::string& prefix = "", bool seeded = true) {
        const std::string seed = seeded && arguments.find("--seed ") == std::string::npos ? " --seed 1" : "";
        const std::string command = prefix + VANTOREL_PLAYER + " --data-dir " + (dir / "data").string() +
                                    seed + " " + arguments + " >" + (dir / "stdout.txt").string() + " 2>" +
                                    (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_F(PlayerRun, HeadlessRunLeavesAScreenshotWithSomethingOnIt) {
    ASSERT_EQ(run("--frames 300 --size 480x320 --screenshot " + (dir / "end.png").string() +
                  " --screenshot-every 100 " + (dir / "shots").string()),
              0)
        << read(dir / "stderr.txt");
    engine::Image shot = engine::loadImageFile((dir / "end.png").string());
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 320);
    EXPECT_GT(colourCount(shot), 8u);
    for (const char* name : {"frame-000100.png", "frame-000200.png", "frame-000300.png"}) {
        EXPECT_TRUE(fs::exists(dir / "shots" / name)) << name;
    }
}

TEST_F(PlayerRun, ScriptReachesTheGameAndTheDumpReportsIt) {
    std::ofstream(dir / "script.txt") << "5 host Java_com_fernox_vantorel_Halvorin_setNewVersionCheck 1\n"
                                         "6 host noSuchCallback\n"
                                         "7 host setNewVersionCheck one\n"
                                         "8 touch-down 480 320\n"
                                         "9 touch-up 480 320\n"
                                         "10 back\n"
                                         "oops\n";
    ASSERT_EQ(run("--frames 30 --script " + (dir / "script.txt").string() + " --dump " +
                  (dir / "dump.json").string()),
              0)
        << read(dir / "stderr.txt");
    const std::string dump = read(dir / "dump.json");
    for (const char* expected : {
             "\"frames\": 30",
             "\"isNewVersion\": true",
             "Vantorel New Version value.. 1",
             "HOST: no exported callback \\\"noSuchCallback\\\"",
             "SCRIPT: line 2: the callback is not made",
             "wants a whole number, got \\\"one\\\"",
             "SCRIPT: line 7:",
             "\"settings\": {",
             "\"hostCalls\": [",
             "\"audio\": [",
             "\"mission\": {\"id\": ",
         }) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
}

TEST_F(PlayerRun, InAVirtualDisplayTheWindowShowsTheGameAndItsLastFrameIsSaved) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_EQ(runPlayer("--frames 90 --screenshot " + (dir / "window.png").string(),
                        // The D-Bus and X client libraries SDL loads for a window keep a few
                        // allocations to the end of the process: no leak report for this run.
                        "xvfb-run -a -s '-screen 0 1024x768x24' env -u SDL_VIDEODRIVER "
                        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "),
              0)
        << read(dir / "stderr.txt");
    EXPECT_EQ(read(dir / "stderr.txt").find("no window"), std::string::npos) << read(dir / "stderr.txt");
    engine::Image shot = engine::loadImageFile((dir / "window.png").string());
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 640);
    EXPECT_GT(colourCount(shot), 8u);
}

TEST_F(PlayerRun, WithoutADisplayAPlainStartPlaysAMinuteOffscreenAndSaysWhereTheScreenshotsAre) {
    ASSERT_EQ(runWithoutDisplay("--size 320x240"), 0) << read(dir / "stderr.txt");
    EXPECT_NE(read(dir / "stderr.txt").find("PLAYER: no window; playing a minute offscreen"),
              std::string::npos);
    const fs::path shots = dir / "data" / "screenshots";
    EXPECT_NE(read(dir / "stdout.txt").find("screenshots of 3600 frames are in " + shots.string()),
              std::string::npos)
        << read(dir / "stdout.txt");
    for (const char* name : {"frame-000600.png", "frame-003600.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

TEST_F(PlayerRun, WithoutADisplayAFrameCountIsRunOffscreenAsAsked) {
    ASSERT_EQ(runWithoutDisplay("--frames 20 --size 320x240 --screenshot " + (dir / "end.png").string()), 0)
        << read(dir / "stderr.txt");
    EXPECT_NE(read(dir / "stderr.txt").find("PLAYER: no window; running offscreen"), std::string::npos);
    EXPECT_EQ(engine::loadImageFile((dir / "end.png").string()).width, 320);
    EXPECT_FALSE(fs::exists(dir / "data" / "screenshots"));
}

// The desktop host ends the logo video at once, so a launch reaches the main
// menu after the loading scene's flight, in real time.
TEST_F(PlayerRun, StartupTimesTheLaunchToTheMainMenuAndStopsThere) {
    ASSERT_EQ(run("--startup --frames 1200 --size 480x320"), 0) << read(dir / "stderr.txt");
    const std::string out = read(dir / "stdout.txt");
    double first = 0, home = 0, homeMs = 0, longestMs = 0;
    long long frame = 0;
    const std::size_t at = out.find("vantorel: start-up: first frame at ");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(
        std::sscanf(out.c_str() + at,
                    "vantorel: start-up: first frame at %lf s, main menu at %lf s (frame %lld, drawn in %lf "
                    "ms); longest frame before it %lf ms",
                    &first, &home, &frame, &homeMs, &longestMs),
        5)
        << out;
    EXPECT_GT(first, 0);
    // The plane flies for 2 s of frames paced at 60 a second, the frame that
    // shows the loading scene first among them (it may be the first frame).
    EXPECT_GE(frame, 120);
    EXPECT_LT(frame, 1200) << "stopped at the menu, not at the frame limit";
    // Frames keep to the pace from the first one's start, which ends as late
    // as it took (at most the longest), and the figures are printed to the millisecond.
    EXPECT_GE(home - first, 119.0 / 60 - longestMs / 1000 - 0.001);
}

TEST_F(PlayerRun, BadCommandLinesAndMissingScriptsStopBeforeTheGameStartsAndSayWhy) {
    EXPECT_EQ(run("--frames ten"), 2);
    EXPECT_NE(read(dir / "stderr.txt").find("--frames takes a whole number"), std::string::npos);
    EXPECT_NE(read(dir / "stderr.txt").find("usage: vantorel"), std::string::npos);
    EXPECT_EQ(run("--frames 5 --script " + (dir / "missing.txt").string()), 1);
    EXPECT_NE(read(dir / "stderr.txt").find("PLAYER: cannot read the script"), std::string::npos)
        << read(dir / "stderr.txt");
    EXPECT_FALSE(fs::exists(dir / "data" / "sr.sqlite"));
}

TEST_F(PlayerRun, TheSameSeedPlaysTheSameRunAndWritesTheSameDump) {
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        fs::remove_all(dir / "data");
        const fs::path dump = dir / ("dump" + std::to_string(i) + ".json");
        ASSERT_EQ(run("--frames 600 --size 320x240 --seed 7 --dump " + dump.string()), 0)
            << read(dir / "stderr.txt");
        dumps[i] = read(dump);
    }
    EXPECT_NE(dumps[0].find("\"frames\": 600"), std::string::npos);
    EXPECT_EQ(dumps[0], dumps[1]);
}

// The part of the dump between two keys.
std::string section(const std::string& dump, const std::string& key, const std::string& nextKey) {
    const auto begin = dump.find("\"" + key + "\": ");
    const auto end = dump.find("\"" + nextKey + "\": ", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    return dump.substr(begin, end - begin);
}

TEST_F(PlayerRun, BackgroundAndForegroundReachTheGameAsTheWindowWouldSendThem) {
    std::ofstream(dir / "script.txt") << "20 background\n"
                                         "25 background\n"  // already there: nothing more
                                         "40 foreground\n";
    ASSERT_EQ(run("--frames 80 --script " + (dir / "script.txt").string() + " --dump " +
                  (dir / "dump.json").string()),
              0)
        << read(dir / "stderr.txt");
    const std::string dump = read(dir / "dump.json");
    EXPECT_NE(dump.find("\"frames\": 80"), std::string::npos);
    // Once each: a second "background" while there changes nothing.
    for (const char* line : {"PLAYER: frame 20: the game enters the background",
                             "PLAYER: frame 40: the game returns to the foreground"}) {
        const auto at = dump.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << dump;
        EXPECT_EQ(dump.find(line, at + 1), std::string::npos) << line;
    }
    EXPECT_EQ(dump.find("PLAYER: frame 25:"), std::string::npos);
    // Entering the background stops the effects; coming back resumes the
    // music, or keeps it silent while a run waits behind its pause screen.
    const std::string audio = section(dump, "audio", "log");
    const auto stop = audio.find("\"stopAllEffects\"");
    ASSERT_NE(stop, std::string::npos) << audio;
    const auto resume = audio.find("\"resumeBackgroundMusic\"", stop);
    const auto silent = audio.find("\"setBackgroundMusicVolume 0.000000\"", stop);
    EXPECT_TRUE(resume != std::string::npos || silent != std::string::npos) << audio;
    if (dump.find("\"isUserInGamePlay\": true") != std::string::npos) {
        // A run sent to the background stays paused behind its pause screen.
        EXPECT_NE(dump.find("\"gameState\": 1,"), std::string::npos) << dump;
        EXPECT_NE(silent, std::string::npos) << audio;
    }
}

// The rows of a --frame-times file, without its header.
std::vector<std::vector<long long>> frameTimeRows(const std::string& text) {
    std::vector<std::vector<long long>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<long long> row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) row.push_back(std::stoll(field));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(PlayerRun, FrameTimesHaveARowAFrameWhosePartsFitInTheFrameAndNothingRunsInTheBackground) {
    // Taps and the Back key at frames 10 to 12, away from frame 30 to 50.
    std::ofstream(dir / "script.txt")
        << "10 touch-down 100 100\n11 touch-up 100 100\n12 back\n30 background\n"
           "50 foreground\n";
    ASSERT_EQ(run("--frames 90 --size 320x240 --script " + (dir / "script.txt").string() + " --frame-times " +
                  (dir / "times.csv").string()),
              0)
        << read(dir / "stderr.txt");
    const std::string text = read(dir / "times.csv");
    ASSERT_EQ(text.substr(0, text.find('\n')),
              "frame,input_us,update_us,visit_build_us,gl_submit_us,raster_us,frame_us");
    const auto rows = frameTimeRows(text);
    ASSERT_EQ(rows.size(), 90u);
    long long visits = 0;
    for (long long i = 0; i < 90; ++i) {
        const auto& row = rows[std::size_t(i)];
        ASSERT_EQ(row.size(), 7u) << "frame " << i;
        EXPECT_EQ(row[0], i);
        // The parts are apart in time: together they fit in the frame (each rounded down a microsecond).
        EXPECT_LE(row[1] + row[2] + row[3] + row[4] + row[5], row[6] + 5) << "frame " << i;
        const bool background = i >= 30 && i < 50;
        if (background) {
            EXPECT_EQ(row[2] + row[3] + row[4] + row[5], 0) << "frame " << i << " ran in the background";
        } else {
            EXPECT_GT(row[5], 0) << "frame " << i << ": the drawing was waited for";
            visits += row[3];
        }
        // Input time only where there was input.
        const bool input = i == 30 || i == 50 || (i >= 10 && i <= 12);
        if (!input) {
            EXPECT_EQ(row[1], 0) << "frame " << i;
        }
    }
    EXPECT_GT(visits, 0);
    // Going away and coming back are the game's work: pausing, stopping the sounds, resuming.
    EXPECT_GT(rows[30][1] + rows[50][1], 0);
}

TEST_F(PlayerRun, AFrameTimesFileThatCannotBeWrittenIsLoggedAndTheGamePlaysOn) {
    ASSERT_EQ(run("--frames 30 --size 320x240 --frame-times " + (dir / "missing" / "times.csv").string()), 0);
    EXPECT_NE(read(dir / "stderr.txt").find("PLAYER: cannot write the frame times"), std::string::npos)
        << read(dir / "stderr.txt");
    EXPECT_NE(read(dir / "stderr.txt").find("30 frames"), std::string::npos);
}

class FrameTimesTool : public PlayerRun {
protected:
    int summarise(const fs::path& file, const std::string& options = "") {
        const std::string command = std::string(VANTOREL_TOOLS) + "/frame_times.py " + file.string() + " " +
                                    options + " >" + (dir / "summary.txt").string() + " 2>" +
                                    (dir / "errors.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The figures of one column's line of the summary.
    std::vector<std::string> figures(const std::string& column) {
        std::istringstream lines(read(dir / "summary.txt"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first != column) continue;
            std::vector<std::string> out;
            for (std::string word; words >> word;) out.push_back(word);
            return out;
        }
        return {};
    }
};

TEST_F(FrameTimesTool, SummaryGivesNearestRankPercentilesCountsOverBothBudgetsAndTheRunsTwoEnds) {
    // 990 frames of 5 ms, then 9 of 10 ms and one of 20 ms: the slow ones all in the last tenth.
    std::ofstream csv(dir / "times.csv");
    csv << "frame,input_us,update_us,visit_build_us,gl_submit_us,raster_us,frame_us\n";
    for (int i = 0; i < 1000; ++i) {
        const int frame = i < 990 ? 5000 : i < 999 ? 10000 : 20000;
        csv << i << ",250,1000,2000,100,500," << frame << "\n";
    }
    csv.close();
    ASSERT_EQ(summarise(dir / "times.csv", "--plot " + (dir / "plot.png").string()), 0)
        << read(dir / "errors.txt");
    // median, p99, p99.9, max, over 16.67, over 8.33, first tenth, last tenth.
    EXPECT_EQ(figures("frame"), (std::vector<std::string>{"5.000", "5.000", "10.000", "20.000", "1", "10",
                                                          "5.000/5.000", "5.000/10.000"}));
    // The game's own work: input, update, visit.
    EXPECT_EQ(figures("game"), (std::vector<std::string>{"3.250", "3.250", "3.250", "3.250", "0", "0",
                                                         "3.250/3.250", "3.250/3.250"}));
    engine::Image plot = engine::loadImageFile((dir / "plot.png").string());
    EXPECT_GT(plot.width, 0);
    EXPECT_GT(colourCount(plot), 3u);
}

TEST_F(FrameTimesTool, AFileThatIsNotFrameTimesIsRefusedWithItsLine) {
    std::ofstream(dir / "bad.csv") << "frame,update_us,visit_build_us,gl_submit_us,raster_us,frame_us\n"
                                      "0,1,2,3,4,5\n"
                                      "1,1,2\n";
    EXPECT_EQ(summarise(dir / "bad.csv"), 1);
    EXPECT_NE(read(dir / "errors.txt").find("line 3"), std::string::npos) << read(dir / "errors.txt");
    std::ofstream(dir / "empty.csv") << "";
    EXPECT_EQ(summarise(dir / "empty.csv"), 1);
}

// The autopilot flown through the menus into the runs (the taps of
// tools/into-the-runs.txt, then its own swipes and taps), recorded, then the
// recording replayed headless from the same starting folder: the same dump,
// byte for byte (the dump holds no wall-clock time).
TEST_F(PlayerRun, ARecordedSessionReplaysToTheSameDump) {
    const fs::path recording = dir / "session.txt";
    ASSERT_EQ(run("--frames 3000 --size 480x320 --seed 11 --autoplay --script " +
                  std::string(VANTOREL_TOOLS) + "/into-the-runs.txt --record " + recording.string() +
                  " --dump " + (dir / "played.json").string()),
              0)
        << read(dir / "stderr.txt");
    const std::string text = read(recording);
    for (const char* expected :
         {"recording --seed 11 --clock ", "--size 480x320", "0 called showLogoVideo\n",
          "0 reply videoCompleted\n", "700 touch-down 480 64\n", " touch-move ", "\n3000 end\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const std::string played = read(dir / "played.json");
    EXPECT_NE(played.find("\"isUserInGamePlay\": true"), std::string::npos) << "the autopilot flies a run";
    // Every effect played was handed to the loader before (at launch), so none decodes in a frame.
    int effects = 0;
    for (std::size_t at = played.find("\"playEffect "); at != std::string::npos;
         at = played.find("\"playEffect ", at + 1), ++effects) {
        const std::size_t name = at + std::strlen("\"playEffect ");
        const std::string effect = played.substr(name, played.find(' ', name) - name);
        const std::size_t preloaded = played.find("\"preloadEffect " + effect + "\"");
        EXPECT_LT(preloaded, at) << effect << " played before it was preloaded";
    }
    EXPECT_GT(effects, 0);

    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    // Neither the seed, the clock, the size nor the frame count: all from the recording.
    ASSERT_EQ(
        runPlayer("--headless --script " + recording.string() + " --dump " + (dir / "replayed.json").string(),
                  "", false),
        0)
        << read(dir / "stderr.txt");
    EXPECT_EQ(read(dir / "replayed.json"), played);
}

TEST_F(PlayerRun, ARecordingThatCannotBeWrittenIsLoggedAndTheGamePlaysOn) {
    ASSERT_EQ(run("--frames 30 --size 320x240 --record " + (dir / "missing" / "session.txt").string()), 0);
    EXPECT_NE(read(dir / "stderr.txt").find("PLAYER: cannot write the recording"), std::string::npos)
        << read(dir / "stderr.txt");
    EXPECT_NE(read(dir / "stderr.txt").find("30 frames"), std::string::npos);
}

// A replay that leaves its recording says where: a recorded call the game does
// not make, and a call the recording does not hold.
TEST_F(PlayerRun, AReplayThatLeavesItsRecordingSaysWhere) {
    std::ofstream(dir / "session.txt") << "recording --clock 1767225600\n"
                                          "0 called showLogoVideo\n"
                                          "0 reply videoCompleted\n"
                                          "3 called fetchFacebookFriends\n"
                                          "3 reply populateFriends 0\n"
                                          "20 end\n";
    ASSERT_EQ(run("--script " + (dir / "session.txt").string() + " --dump " + (dir / "dump.json").string()),
              0)
        << read(dir / "stderr.txt");
    const std::string dump = read(dir / "dump.json");
    EXPECT_NE(dump.find("\"frames\": 20"), std::string::npos) << "stopped at the recording's end";
    for (const char* expected :
         {"SCRIPT: frame 0: the game called fetchFacebookFriends, which the recording does not hold there",
          "SCRIPT: line 4: the game did not call fetchFacebookFriends in frame 3 as in the recording"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    EXPECT_EQ(dump.find("showLogoVideo, which"), std::string::npos)
        << "the logo video is where it was recorded";
}

// The player started in the background, writing its output beside the test's; its process id.
pid_t startPlayer(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    std::vector<std::string> words = {VANTOREL_PLAYER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0) _exit(126);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The values of the commits a --commit-log tells of, the last of each key; `torn` counts the
// commits begun and never done.
std::map<std::string, std::string> committedValues(const std::string& log, int& done, int& torn) {
    std::map<std::string, std::string> values, pending;
    bool open = false;
    done = torn = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string frame, kind;
        words >> frame >> kind;
        if (kind == "begin") {
            torn += open;
            open = true;
            pending.clear();
            for (std::string pair; words >> pair;)
                if (const auto at = pair.find('='); at != std::string::npos)
                    pending[pair.substr(0, at)] = pair.substr(at + 1);
        } else if (kind == "done" && open) {
            open = false;
            ++done;
            for (const auto& [key, value] : pending) values[key] = value;
        }
    }
    torn += open;
    return values;
}

// The same number, or the same text: reals written with "%f" are stored shorter.
bool sameValue(const std::string& stored, const std::string& written) {
    if (stored == written) return true;
    char* end = nullptr;
    const double a = std::strtod(stored.c_str(), &end);
    if (end == stored.c_str() || *end) return false;
    const double b = std::strtod(written.c_str(), &end);
    return end != written.c_str() && !*end && a == b;
}

// SIGTERM (a script stopping the player) and SIGINT (Ctrl-C) in the middle of a
// session that commits every few frames: the game goes to the background as on a
// phone, the store is closed whole with every value the game committed, the files
// the player writes are complete, and the exit status names the signal.
TEST_F(PlayerRun, ASignalStopsThePlayerCleanlyWithTheStoreClosedAndItsFilesComplete) {
    {
        std::ofstream script(dir / "script.txt");
        for (int frame = 5; frame < 100000; frame += 5)
            script << frame << " host videoCompletedCppCallback 1\n";
    }
    const fs::path data = dir / "data", commits = dir / "commits.txt", times = dir / "times.csv",
                   recording = dir / "session.txt";
    struct Case {
        int signal;
        int status;
    };
    for (const Case& c : {Case{SIGTERM, 128 + SIGTERM}, Case{SIGINT, 128 + SIGINT}}) {
        SCOPED_TRACE(c.signal);
        for (const fs::path& path : {data, commits, times, recording}) fs::remove_all(path);
        fs::create_directories(data);
        const pid_t pid = startPlayer(
            {"--headless", "--seed", "3", "--size", "320x240", "--data-dir", data.string(), "--autoplay",
             "--menus", "--flight-budget", "120", "--script", (dir / "script.txt").string(), "--commit-log",
             commits.string(), "--frame-times", times.string(), "--record", recording.string()},
            dir / "stdout.txt", dir / "stderr.txt");
        ASSERT_GT(pid, 0);
        // Well into the session: the menu, its rewards and a run or so.
        int done = 0, torn = 0;
        for (int wait = 0; wait < 6000 && done < 60; ++wait) {
            usleep(20000);
            committedValues(read(commits), done, torn);
        }
        EXPECT_GE(done, 60) << read(dir / "stderr.txt");
        ASSERT_EQ(kill(pid, c.signal), 0);
        int status = 0;
        pid_t ended = 0;
        for (int wait = 0; wait < 3000 && ended == 0; ++wait) {
            usleep(20000);
            ended = waitpid(pid, &status, WNOHANG);
        }
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the player went on after the signal";
        }
        ASSERT_EQ(ended, pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.status) << read(dir / "stderr.txt");

        const std::string err = read(dir / "stderr.txt");
        const auto stopped =
            err.find(std::string(c.signal == SIGINT ? "SIGINT" : "SIGTERM") + ": the player stops");
        ASSERT_NE(stopped, std::string::npos) << err;
        EXPECT_NE(err.find("the game enters the background", stopped), std::string::npos) << err;
        EXPECT_NE(err.find("DB:: Database is closed.", stopped), std::string::npos) << err;

        // Every commit begun was done, and the store holds the last value of each key.
        const std::map<std::string, std::string> values = committedValues(read(commits), done, torn);
        EXPECT_EQ(torn, 0);
        EXPECT_GT(values.count("fxtx"), 0u);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((data / "sr.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        auto query = [db](const std::string& sql) {
            std::vector<std::string> rows;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            sqlite3_finalize(statement);
            return rows;
        };
        EXPECT_EQ(query("pragma integrity_check"), std::vector<std::string>{"ok"});
        for (const auto& [key, value] : values) {
            const std::vector<std::string> stored =
                query("select value from settings where key = '" + key + "'");
            ASSERT_EQ(stored.size(), 1u) << key;
            EXPECT_TRUE(sameValue(stored[0], value))
                << key << ": stored " << stored[0] << ", committed " << value;
        }
        sqlite3_close(db);
        // Closed, the store left no write-ahead log behind.
        EXPECT_FALSE(fs::exists(data / "sr.sqlite-wal") && fs::file_size(data / "sr.sqlite-wal") > 0);

        // The frame times end with a whole row, and the recording with its end.
        const std::string csv = read(times);
        ASSERT_FALSE(csv.empty());
        EXPECT_EQ(csv.back(), '\n');
        const auto lastRow = csv.rfind('\n', csv.size() - 2);
        const auto header = csv.substr(0, csv.find('\n'));
        const auto row = csv.substr(lastRow + 1);
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), std::count(header.begin(), header.end(), ','));
        const std::string session = read(recording);
        EXPECT_NE(session.find(" background\n"), std::string::npos);
        const auto lastLine = session.rfind('\n', session.size() - 2);
        EXPECT_EQ(session.substr(session.size() - 5), " end\n") << session.substr(lastLine + 1);
    }
}

}  // namespace
