/*
 * Turns command-line words into a PlayerOptions and carries the options that shape a run into and
 * out of a recording. parsePlayerOptions walks the words once, filling a fresh PlayerOptions, and
 * stops at the first problem with a message in the caller's error string. recordedOptions writes a
 * few of those options back as words in the same syntax, and adoptRecordedOptions reads such words
 * through the same parser and merges them under the user's own. A new recorded option therefore
 * has to be added in all three places: the parser, the writer and the list of names that
 * adoptRecordedOptions accepts.
 */
#include "player_options.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The whole text must be one decimal number: from_chars stops at the first character it can't use,
// so "12x" fails on ptr != end, and empty text, a leading space or a "+" fails in ec. The bounds
// are inclusive. A number outside them has already been stored in out, so callers use out only
// when the result is true.
bool toInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

}  // namespace

// The option list is kept by hand beside the branches of parsePlayerOptions, so a change to one
// needs the same change in the other.
const char* playerUsage() {
    return "usage: vantorel [--headless] [--frames N] [--screenshot FILE] [--screenshot-every N DIR]\n"
           "                [--data-dir DIR] [--seed N] [--autoplay] [--script FILE] [--dump FILE]\n"
           "                [--resources DIR] [--size WxH] [--clock SECONDS] [--startup]\n"
           "                [--picture-url URL] [--commit-log FILE] [--frame-times FILE] [--demo]\n"
           "                [--record FILE] [--menus] [--flight-budget FRAMES] [--no-respawns]\n"
           "\n"
           "--record FILE writes every input of the session (touches, Back, background and foreground,\n"
           "the callbacks into the game, the host's answers) with its frame, after a line of the seed,\n"
           "clock and size that shape the run. `vantorel --headless --script FILE` replays it exactly,\n"
           "from a copy of the data folder the recording started with: the folder is not recorded.\n"
           "\n"
           "Ctrl-C or SIGTERM stops the player at the next frame: the game goes to the background, the\n"
           "store is closed, the files are written whole, and the exit status is 130 or 143.\n";
}

// Returns nullopt with error set at the first bad option, so the caller never gets half-filled
// options. When an option is repeated, the later value replaces the earlier one.
std::optional<PlayerOptions> parsePlayerOptions(const std::vector<std::string>& args, std::string& error) {
    PlayerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The values an option takes, or an error when they are missing.
        auto value = [&](std::size_t n) -> const std::string* {
            // With three words and i = 0, n = 2 fits, since 2 < 3: i moves to 2, the pointer
            // returned is to args[1], and the loop's own ++i then goes on to 3. The values lie
            // side by side in the vector, so v[0] and v[1] are both valid after value(2). A value
            // isn't inspected here, even if it begins with dashes.
            if (i + n >= args.size()) {
                error = arg + " needs " + (n == 1 ? "a value" : std::to_string(n) + " values");
                return nullptr;
            }
            i += n;
            return &args[i - n + 1];
        };
        long long number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--menus") {
            options.menus = true;
        } else if (arg == "--flight-budget") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            // The INT_MAX bound is what keeps the cast to int below from losing anything; 0 is
            // accepted.
            if (!toInt(*v, 0, INT_MAX, number))
                return error = "--flight-budget takes a whole number of frames", std::nullopt;
            options.flightBudget = int(number);
        } else if (arg == "--no-respawns") {
            options.respawns = false;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--startup") {
            options.startup = true;
        } else if (arg == "--frames") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            if (!toInt(*v, 0, INT_MAX, number)) return error = "--frames takes a whole number", std::nullopt;
            options.frames = int(number);
        } else if (arg == "--screenshot") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--screenshot-every") {
            const std::string* v = value(2);
            if (!v) return std::nullopt;
            // Starts at 1, unlike --frames, so the interval between screenshots can't be 0.
            if (!toInt(v[0], 1, INT_MAX, number))
                return error = "--screenshot-every takes a number of frames above 0", std::nullopt;
            options.screenshotEvery = int(number);
            options.screenshotDir = v[1];
        } else if (arg == "--data-dir") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.dataDir = *v;
        } else if (arg == "--seed") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            unsigned long long seed = 0;
            // Parsed apart from toInt because a seed may use the full unsigned range, beyond what
            // long long holds. For an unsigned type from_chars takes no minus sign, so "-1" is
            // refused rather than wrapped.
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || ptr != v->data() + v->size())
                return error = "--seed takes a whole number", std::nullopt;
            options.seed = seed;
        } else if (arg == "--clock") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            double seconds = 0;
            // The floating-point form also reads "1e3", "inf" and "nan". The isfinite test below
            // is needed for NaN, which would pass both range comparisons.
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
            // Up to the year 5000: far enough for any calendar case, and exact to well under a frame.
            if (ec != std::errc() || ptr != v->data() + v->size() || !std::isfinite(seconds) || seconds < 0 ||
                seconds > 95617584000.0)
                return error = "--clock takes a Unix time in seconds (0 or more)", std::nullopt;
            options.clock = seconds;
        } else if (arg == "--script") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.script = *v;
        } else if (arg == "--dump") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.dump = *v;
        } else if (arg == "--commit-log") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.commitLog = *v;
        } else if (arg == "--record") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.record = *v;
        } else if (arg == "--frame-times") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.frameTimes = *v;
        } else if (arg == "--resources") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            options.resources = *v;
        } else if (arg == "--picture-url") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            // rfind with position 0 can match only at the start, so this is a prefix test. It is
            // case-sensitive and looks at nothing after the scheme.
            if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
                return error = "--picture-url takes an http:// or https:// address", std::nullopt;
            options.pictureUrl = *v;
        } else if (arg == "--size") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at index 4 into "1280" and "720". Only the first x splits, so in
            // "800x600x2" the second part is "600x2", which toInt refuses. Each side must be 16 to
            // 8192.
            if (x == std::string::npos || !toInt(v->substr(0, x), 16, 8192, w) ||
                !toInt(v->substr(x + 1), 16, 8192, h))
                return error = "--size takes WIDTHxHEIGHT in pixels", std::nullopt;
            options.width = int(w);
            options.height = int(h);
            // Width and height hold usable numbers even without --size, so this flag is how
            // adoptRecordedOptions tells a chosen size from a default one.
            options.sizeSet = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

namespace {

// to_chars without a precision gives the fewest digits that from_chars reads back as the same
// double, so a clock survives the trip through a recording unchanged. 32 characters are enough for
// any double in this form.
std::string shortest(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

// The result is a flat list that parsePlayerOptions can read, such as --size, 1280x720, --demo.
// Seed and clock are written only when they hold a value, and a seed of 0 counts as one. The size
// is written even when it is the default, so a replay doesn't depend on that default staying the
// same.
std::vector<std::string> recordedOptions(const PlayerOptions& options) {
    std::vector<std::string> out;
    if (options.seed) out.insert(out.end(), {"--seed", std::to_string(*options.seed)});
    if (options.clock) out.insert(out.end(), {"--clock", shortest(*options.clock)});
    out.insert(out.end(), {"--size", std::to_string(options.width) + "x" + std::to_string(options.height)});
    if (options.demo) out.push_back("--demo");
    if (!options.pictureUrl.empty()) out.insert(out.end(), {"--picture-url", options.pictureUrl});
    return out;
}

// What the user gave wins over the recording, and a differing seed, clock or size adds a line to
// notes. On failure it returns false with error set and leaves options untouched, because the
// recording is parsed into an object of its own first.
bool adoptRecordedOptions(PlayerOptions& options, const std::vector<std::string>& recorded,
                          std::string& error, std::vector<std::string>& notes) {
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const std::string& arg = recorded[i];
        const bool takesValue =
            arg == "--seed" || arg == "--clock" || arg == "--size" || arg == "--picture-url";
        // The names are checked before parsing because parsePlayerOptions would accept every
        // player option, and a recording could then set things like output files.
        if (!takesValue && arg != "--demo") {
            error = "a recording keeps only --seed, --clock, --size, --demo and --picture-url, not " + arg;
            return false;
        }
        if (takesValue && i + 1 >= recorded.size()) {
            error = arg + " needs a value";
            return false;
        }
        // Steps over the value so that it isn't checked as an option name.
        if (takesValue) ++i;
    }
    auto file = parsePlayerOptions(recorded, error);
    if (!file) return false;
    // Compares the printed forms, so "1e3" and "1000" given as clocks count as equal and add no
    // note.
    auto differs = [&](const char* name, const std::string& ours, const std::string& theirs) {
        if (ours != theirs)
            notes.push_back(std::string(name) + " " + ours + " is used, not the recording's " + theirs +
                            ": the replay may differ from it");
    };
    if (!options.seed) {
        options.seed = file->seed;
    } else if (file->seed) {
        differs("--seed", std::to_string(*options.seed), std::to_string(*file->seed));
    }
    if (!options.clock) {
        options.clock = file->clock;
    } else if (file->clock) {
        differs("--clock", shortest(*options.clock), shortest(*file->clock));
    }
    if (!options.sizeSet && file->sizeSet) {
        options.width = file->width;
        options.height = file->height;
        options.sizeSet = true;
    } else if (file->sizeSet) {
        differs("--size", std::to_string(options.width) + "x" + std::to_string(options.height),
                std::to_string(file->width) + "x" + std::to_string(file->height));
    }
    // Either side can turn the demo on; neither can turn it off for the other.
    options.demo = options.demo || file->demo;
    if (options.pictureUrl.empty()) options.pictureUrl = file->pictureUrl;
    return true;
}
