#include "player_options.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool toInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

}  // namespace

const char* playerUsage() {
    return "usage: vantorel [--headless] [--frames N] [--screenshot FILE] [--screenshot-every N DIR]\n"
           "                [--data-dir DIR] [--seed N] [--autoplay] [--script FILE] [--dump FILE]\n"
           "                [--resources DIR] [--size WxH] [--clock SECONDS] [--startup]\n"
           "                [--picture-url URL] [--commit-log FILE] [--frame-times FILE] [--demo]\n";
}

std::optional<PlayerOptions> parsePlayerOptions(const std::vector<std::string>& args, std::string& error) {
    PlayerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The values an option takes, or an error when they are missing.
        auto value = [&](std::size_t n) -> const std::string* {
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
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || ptr != v->data() + v->size())
                return error = "--seed takes a whole number", std::nullopt;
            options.seed = seed;
        } else if (arg == "--clock") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            double seconds = 0;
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
            if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
                return error = "--picture-url takes an http:// or https:// address", std::nullopt;
            options.pictureUrl = *v;
        } else if (arg == "--size") {
            const std::string* v = value(1);
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !toInt(v->substr(0, x), 16, 8192, w) ||
                !toInt(v->substr(x + 1), 16, 8192, h))
                return error = "--size takes WIDTHxHEIGHT in pixels", std::nullopt;
            options.width = int(w);
            options.height = int(h);
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}
