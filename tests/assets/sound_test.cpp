// The generated sounds decoded back to samples: each effect is as long as the
// moment it plays for and ends quietly, and the loops come round without a
// click at the length the game times them by.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>

#include "generated_assets.h"

namespace assets_test {
namespace {

struct Decoded {
    int rate = 0;
    std::vector<double> samples;  // -1..1, the encoder's delay and padding removed
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// LAME's own decoder; the Info frame at the start gives the encoder delay and
// padding that a gapless player skips (plus the decoder's own 529 samples).
Decoded decodeMp3(std::vector<uint8_t> bytes) {
    Decoded out;
    hip_t hip = hip_decode_init();
    if (!hip) return out;
    std::vector<short> pcm, left(1152 * 4), right(1152 * 4);
    mp3data_struct info{};
    int delay = -1, padding = -1;
    int got = hip_decode1_headersB(hip, bytes.data(), bytes.size(), left.data(), right.data(), &info, &delay,
                                   &padding);
    // The Info frame, and the first audio frame while the decoder fills its
    // reservoir, give 0 samples; past the last frame every call gives 0.
    for (int idle = 0; got >= 0 && idle < 4;) {
        idle = got == 0 ? idle + 1 : 0;
        pcm.insert(pcm.end(), left.begin(), left.begin() + std::max(got, 0));
        got = hip_decode1_headersB(hip, nullptr, 0, left.data(), right.data(), &info, &delay, &padding);
    }
    hip_decode_exit(hip);
    if (delay < 0 || padding < 0) return out;  // no Info frame: not seamless by construction
    const long start = delay + 529, end = long(pcm.size()) - (padding - 529);
    if (info.samplerate <= 0 || end <= start) return out;
    out.rate = info.samplerate;
    for (long i = start; i < end; ++i) out.samples.push_back(pcm[std::size_t(i)] / 32768.0);
    return out;
}

double rms(const std::vector<double>& s, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / double(n));
}

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
    enum Kind { kEffect, kLoop, kSteadyLoop } kind;
};

TEST_F(GeneratedAssets, SoundsFitTheirMomentsAndLoopsComeRound) {
    const SoundCase cases[] = {
        {"btn2.mp3", 0.02, 0.2, SoundCase::kEffect},    // every button: a click
        {"btntik.mp3", 0.02, 0.2, SoundCase::kEffect},  // each upgrade segment: a tick
        {"collect.mp3", 0.1, 0.5, SoundCase::kEffect},  // every coin: a short chime
        {"crash.mp3", 0.8, 2.5, SoundCase::kEffect},         {"start.mp3", 0.3, 2.0, SoundCase::kEffect},
        {"r_use.mp3", 0.3, 2.0, SoundCase::kEffect},         {"r_collect.mp3", 0.3, 2.0, SoundCase::kEffect},
        {"distan.mp3", 0.2, 2.0, SoundCase::kEffect},        {"multi.mp3", 0.2, 2.0, SoundCase::kEffect},
        {"magnet.mp3", 0.2, 2.0, SoundCase::kEffect},        {"mcomp.mp3", 0.3, 2.0, SoundCase::kEffect},
        {"scoring.mp3", 0.2, 2.0, SoundCase::kLoop},          // loops while the score counts up
        {"engine1.mp3", 3.95, 4.05, SoundCase::kSteadyLoop},  // replayed every 4 s
        {"boost.mp3", 0.95, 1.05, SoundCase::kSteadyLoop},    // replayed every 1 s, or looped as music
        {"ambience.mp3", 10, 60, SoundCase::kLoop},
    };
    std::size_t listedSounds = 0;
    for (const auto& a : assetList()) listedSounds += a.type == "sound" || a.type == "music";
    EXPECT_EQ(std::size(cases), listedSounds) << "a sound of the list has no case here";
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        Decoded d = decodeMp3(engine::FileUtils::getInstance().getDataFromFile(c.name, &ok));
        ASSERT_TRUE(ok);
        ASSERT_GT(d.rate, 0) << "does not decode as a gapless mp3";
        EXPECT_GE(d.seconds(), c.minSeconds);
        EXPECT_LE(d.seconds(), c.maxSeconds);
        const std::vector<double>& s = d.samples;
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.25) << "too quiet";
        EXPECT_LT(peak, 0.999) << "clipped";
        const std::size_t tenMs = std::size_t(d.rate / 100);
        ASSERT_GT(s.size(), 4 * tenMs);
        if (c.kind == SoundCase::kEffect) {
            // Cut off while still sounding, an effect ends in a click.
            EXPECT_LT(rms(s, s.size() - tenMs, tenMs), 0.05) << "does not die away";
            continue;
        }
        // Round the loop, the step from the last sample to the first is an
        // ordinary one: at least one step in ten inside the sound is larger. A cut
        // waveform, a filter that starts cold or an encoder that codes the edges
        // against silence makes it one of the largest.
        const std::size_t n = s.size();
        const double seam = std::fabs(s.front() - s.back());
        std::size_t larger = 0;
        for (std::size_t i = 1; i < n; ++i) larger += std::fabs(s[i] - s[i - 1]) > seam;
        EXPECT_GT(double(larger) / double(n - 1), 0.1) << "seam step " << seam;
        if (c.kind == SoundCase::kSteadyLoop) {
            // A steady sound neither fades in nor out at the loop point.
            const double head = rms(s, 0, 2 * tenMs), tail = rms(s, n - 2 * tenMs, 2 * tenMs);
            EXPECT_LT(head, 2 * tail);
            EXPECT_LT(tail, 2 * head);
        }
    }
}

}  // namespace
}  // namespace assets_test
