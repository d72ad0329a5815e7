#include "Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * M_PI;

using Buffer = std::vector<float>;

int samples(double seconds) { return int(std::lround(seconds * kRate)); }

// Deterministic white noise.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state / 4294967296.0 * 2 - 1);
    }
};

// One-pole filters. With `loop` the filter first runs once round the looping
// buffer without writing, so that it starts from the state it ends in and the
// end of the loop flows into its start.
void lowpass(Buffer& b, double cutoff, bool loop = false) {
    double a = 1 - std::exp(-kTau * cutoff / kRate), y = 0;
    if (loop)
        for (float s : b) y += a * (s - y);
    for (float& s : b) s = float(y += a * (s - y));
}

void highpass(Buffer& b, double cutoff, bool loop = false) {
    Buffer low = b;
    lowpass(low, cutoff, loop);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a note: `wave(phase)` shaped by a decaying envelope; with `wrap` the
// note's tail continues at the start of a looping buffer.
void addTone(Buffer& b, double start, double length, double freq, double gain, double attack, double decay,
             const std::function<double(double)>& wave, bool wrap = false, double sweep = 0) {
    int s0 = samples(start), n = samples(length);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = freq * std::pow(2.0, sweep * t / length);
        phase += kTau * f / kRate;
        int at = s0 + i;
        if (wrap)
            at %= int(b.size());
        else if (at >= int(b.size()))
            break;
        double release = std::min(1.0, (length - t) / 0.01);
        b[at] += float(gain * envelope(t, attack, decay) * release * wave(phase));
    }
}

double sine(double p) { return std::sin(p); }
double bell(double p) { return std::sin(p) + 0.35 * std::sin(2.76 * p) + 0.15 * std::sin(5.4 * p); }
double pluck(double p) { return std::sin(p) + 0.3 * std::sin(2 * p) + 0.12 * std::sin(3 * p); }
double squareish(double p) { return std::sin(p) + 0.33 * std::sin(3 * p) + 0.2 * std::sin(5 * p); }
double marimba(double p) { return std::sin(p) + 0.25 * std::sin(4 * p); }

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void normalise(Buffer& b, double peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m > 0)
        for (float& s : b) s = float(s * peak / m);
}

// ---------------------------------------------------------------------------
// The effects

Buffer click() {
    Buffer b(samples(0.07));
    addTone(b, 0, 0.07, 1400, 0.8, 0.001, 0.015, sine, false, -0.8);
    Noise n(1);
    for (int i = 0; i < samples(0.006); ++i) b[i] += n.next() * 0.5f * float(1 - i / double(samples(0.006)));
    return b;
}

Buffer tick() {
    Buffer b(samples(0.06));
    addTone(b, 0, 0.06, 2600, 0.7, 0.0005, 0.008, sine);
    addTone(b, 0, 0.06, 1300, 0.3, 0.0005, 0.012, sine);
    return b;
}

Buffer coin() {
    Buffer b(samples(0.32));
    addTone(b, 0, 0.08, noteHz(83), 0.5, 0.002, 0.05, squareish);
    addTone(b, 0.065, 0.25, noteHz(88), 0.55, 0.002, 0.09, squareish);
    return b;
}

Buffer explosion() {
    Buffer b(samples(1.5));
    Noise n(7);
    Buffer rumble(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        rumble[i] = float(n.next() * envelope(t, 0.004, 0.35));
    }
    Buffer crack = rumble;
    lowpass(rumble, 500);
    highpass(crack, 2500);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = rumble[i] * 1.6f + crack[i] * float(0.6 * envelope(t, 0.001, 0.08));
    }
    addTone(b, 0, 1.2, 70, 0.9, 0.003, 0.25, sine, false, -1.2);
    // Crackles in the tail.
    for (int k = 0; k < 12; ++k) {
        double at = 0.25 + k * 0.09 + 0.03 * std::sin(k * 1.7);
        addTone(b, at, 0.03, 900 + 150 * (k % 4), 0.15 * std::exp(-k * 0.2), 0.001, 0.008, sine);
    }
    return b;
}

Buffer runStart() {
    Buffer b(samples(0.95));
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) addTone(b, i * 0.1, 0.6, noteHz(notes[i]), 0.45, 0.004, 0.18, pluck);
    addTone(b, 0.4, 0.5, noteHz(84), 0.3, 0.01, 0.3, bell);
    Noise n(3);
    Buffer whoosh(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        whoosh[i] = float(n.next() * std::sin(std::min(1.0, t / 0.6) * M_PI) * 0.25);
    }
    lowpass(whoosh, 1800);
    highpass(whoosh, 300);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += whoosh[i];
    return b;
}

// Rushing air for a looping sound: white noise kept between `low` and `high`
// Hz, filtered round the loop. The upper edge is filtered twice for a soft
// two-pole roll-off.
Buffer loopingAir(std::size_t length, uint32_t seed, double low, double high) {
    Noise n(seed);
    Buffer air(length);
    for (float& s : air) s = n.next();
    lowpass(air, high, true);
    lowpass(air, high, true);
    highpass(air, low, true);
    return air;
}

// A propeller engine: a 55 Hz drone with harmonics, pulsed by the blades,
// over filtered noise. Every component makes whole cycles in 4 s.
Buffer engine() {
    Buffer b(samples(4.0));
    Buffer air = loopingAir(b.size(), 11, 120, 900);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double drone = 0;
        for (int h = 1; h <= 6; ++h) drone += std::sin(kTau * 55 * h * t + h) / h;
        double blades = 0.65 + 0.35 * std::sin(kTau * 22 * t);
        double swell = 0.9 + 0.1 * std::sin(kTau * 0.5 * t);
        b[i] = float((drone * 0.5 * blades + air[i] * 0.6 * blades) * swell);
    }
    return b;
}

// The booster: a rushing jet whose pitch wavers; one second, whole cycles.
Buffer booster() {
    Buffer b(samples(1.0));
    Buffer air = loopingAir(b.size(), 13, 500, 2400);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Phase of a 110 Hz tone with a 4 Hz wobble, written in closed form so it wraps exactly.
        double phase = kTau * (110 * t - (6.0 / (kTau * 4)) * std::cos(kTau * 4 * t));
        double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
        double surge = 0.75 + 0.25 * std::sin(kTau * 2 * t);
        b[i] = float(buzz * 0.35 * surge + air[i] * 0.9 * surge);
    }
    return b;
}

Buffer relicSpend() {
    Buffer b(samples(1.0));
    for (int i = 0; i < 8; ++i) addTone(b, i * 0.07, 0.5, noteHz(69 + i * 2), 0.28, 0.01, 0.15, bell);
    addTone(b, 0, 0.9, 300, 0.25, 0.2, 0.4, sine, false, 2.0);
    return b;
}

Buffer relicCollect() {
    Buffer b(samples(0.8));
    const int notes[] = {76, 80, 83, 88};
    for (int i = 0; i < 4; ++i) addTone(b, i * 0.06, 0.6, noteHz(notes[i]), 0.35, 0.002, 0.2, bell);
    return b;
}

Buffer multiplierUp() {
    Buffer b(samples(0.6));
    addTone(b, 0, 0.45, 400, 0.4, 0.005, 0.3, squareish, false, 1.6);
    addTone(b, 0.3, 0.3, noteHz(84), 0.35, 0.003, 0.12, pluck);
    return b;
}

Buffer redCoins() {
    Buffer b(samples(0.6));
    for (int k = 0; k < 3; ++k) {
        addTone(b, k * 0.12, 0.08, noteHz(83 + k * 2), 0.35, 0.002, 0.04, squareish);
        addTone(b, k * 0.12 + 0.06, 0.2, noteHz(88 + k * 2), 0.35, 0.002, 0.07, squareish);
    }
    return b;
}

Buffer magnetHum() {
    Buffer b(samples(0.75));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double wob = 0.5 + 0.5 * std::sin(kTau * 9 * t);
        double saw = 0;
        for (int h = 1; h <= 8; ++h) saw += std::sin(kTau * 98 * h * t) / h * (h <= 2 + 6 * wob ? 1 : 0.2);
        b[i] = float(saw * 0.3 * envelope(t, 0.02, 0.35));
    }
    addTone(b, 0.05, 0.4, 600, 0.25, 0.01, 0.2, sine, false, 1.5);
    return b;
}

Buffer taskDone() {
    Buffer b(samples(1.2));
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) addTone(b, i * 0.11, 0.5, noteHz(notes[i]), 0.35, 0.003, 0.14, pluck);
    for (int n : {84, 88, 91}) addTone(b, 0.5, 0.7, noteHz(n), 0.22, 0.01, 0.3, bell);
    return b;
}

// The game-over count-up: eight coin ticks per half second, looping.
Buffer scoring() {
    Buffer b(samples(0.5));
    for (int k = 0; k < 8; ++k)
        addTone(b, k * 0.0625, 0.05, noteHz(k % 2 ? 93 : 91), 0.45, 0.001, 0.012, squareish, true);
    return b;
}

// Menu and flight music: eight bars at 100 beats a minute, A minor, with a
// soft pad, a marimba line, a shaker and a few birds. Notes are written
// round the loop so its end runs into its start.
Buffer ambience() {
    const double beat = 0.6;
    Buffer b(samples(32 * beat));
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c)
        for (int note : chords[c])
            addTone(
                b, c * 8 * beat, 8 * beat + 0.8, noteHz(note), 0.11, 1.2, 6.0,
                [](double p) { return std::sin(p) + 0.2 * std::sin(3 * p); }, true);
    const int scale[] = {69, 72, 74, 76, 79, 81, 84};
    const int melody[] = {0, 2, 3, 4, 3, 2, 4, 5, 1, 2, 3, 1, 0, -1, 2,  3,
                          4, 5, 6, 5, 4, 3, 2, 4, 3, 2, 1, 0, 1, 2,  -1, 0};
    for (int i = 0; i < 32; ++i) {
        if (melody[i] < 0) continue;
        addTone(b, i * beat, 0.9, noteHz(scale[melody[i]]), 0.22, 0.004, 0.25, marimba, true);
        if (i % 4 == 2)
            addTone(b, i * beat + beat / 2, 0.6, noteHz(scale[(melody[i] + 2) % 7]), 0.12, 0.004, 0.2,
                    marimba, true);
    }
    for (int i = 0; i < 32; i += 2) addTone(b, i * beat, 0.25, 55, 0.35, 0.004, 0.08, sine, true, -1.0);
    Noise n(21);
    Buffer shaker(b.size());
    for (int k = 0; k < 64; ++k) {
        int s0 = samples(k * beat / 2);
        double gain = k % 2 ? 0.08 : 0.14;
        for (int i = 0; i < samples(0.06); ++i)
            shaker[(s0 + i) % b.size()] += float(n.next() * gain * envelope(i / double(kRate), 0.005, 0.02));
    }
    highpass(shaker, 4000, true);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += shaker[i];
    const double birds[] = {3.1, 9.7, 14.2};
    for (double at : birds)
        for (int k = 0; k < 3; ++k)
            addTone(b, at + k * 0.11, 0.08, 2600 + 300 * k, 0.05, 0.005, 0.03, sine, true, 0.5);
    return b;
}

const std::map<std::string, std::function<Buffer()>>& sounds() {
    static const std::map<std::string, std::function<Buffer()>> all = {
        {"btn2.mp3", click},          {"btntik.mp3", tick},      {"collect.mp3", coin},
        {"crash.mp3", explosion},     {"start.mp3", runStart},   {"engine1.mp3", engine},
        {"boost.mp3", booster},       {"r_use.mp3", relicSpend}, {"r_collect.mp3", relicCollect},
        {"distan.mp3", multiplierUp}, {"multi.mp3", redCoins},   {"magnet.mp3", magnetHum},
        {"mcomp.mp3", taskDone},      {"scoring.mp3", scoring},  {"ambience.mp3", ambience}};
    return all;
}

// Sounds the game repeats back to back.
bool isLoop(const std::string& name) {
    return name == "engine1.mp3" || name == "boost.mp3" || name == "ambience.mp3" || name == "scoring.mp3";
}

// CRC-16 as the LAME tag uses it (polynomial 0x8005 bit-reversed, starting at 0).
uint16_t crc16(const unsigned char* p, std::size_t n) {
    uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xa001) : uint16_t(crc >> 1);
    }
    return crc;
}

// Adds to the samples a gapless player trims at the start and at the end, in
// the LAME part of the Info frame (12 bits each), and renews the tag's CRC.
// The CRC found must match first: the tag is where we expect it.
bool extendGaplessTrim(std::vector<unsigned char>& tag, int before, int after) {
    static const unsigned char kLame[] = {'L', 'A', 'M', 'E'};
    auto at = std::search(tag.begin(), tag.end(), std::begin(kLame), std::end(kLame));
    const std::size_t lame = std::size_t(at - tag.begin());
    if (at == tag.end() || lame + 36 > tag.size()) return false;
    auto stored = [&] { return uint16_t(tag[lame + 34] << 8 | tag[lame + 35]); };
    if (crc16(tag.data(), lame + 34) != stored()) return false;
    int delay = tag[lame + 21] << 4 | tag[lame + 22] >> 4;
    int padding = (tag[lame + 22] & 0x0f) << 8 | tag[lame + 23];
    delay += before;
    padding += after;
    if (delay > 0xfff || padding > 0xfff) return false;
    tag[lame + 21] = uint8_t(delay >> 4);
    tag[lame + 22] = uint8_t((delay & 0x0f) << 4 | padding >> 8);
    tag[lame + 23] = uint8_t(padding & 0xff);
    uint16_t crc = crc16(tag.data(), lame + 34);
    tag[lame + 34] = uint8_t(crc >> 8);
    tag[lame + 35] = uint8_t(crc & 0xff);
    return true;
}

// A loop is encoded with its own end in front and its own start behind, so
// the encoder codes its edges as the middle of an endless stream rather than
// next to silence; the Info frame then tells the player to trim the extra.
constexpr int kLoopContext = 1152;

bool encodeMp3(const Buffer& pcm, const std::string& path, bool loop, std::string& error) {
    // LAME sets up shared tables on first use: one encoder at a time.
    static std::mutex lameMutex;
    std::lock_guard lock(lameMutex);
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 64);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);  // the Info frame carries the encoder delay for gapless loops
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        error = "lame rejected its settings for \"" + path + "\"";
        return false;
    }
    const int context = loop ? std::min<int>(kLoopContext, int(pcm.size())) : 0;
    const std::size_t length = pcm.size();
    std::vector<short> ints(length + 2 * std::size_t(context));
    for (std::size_t i = 0; i < ints.size(); ++i) {
        float v = pcm[(i + length - std::size_t(context)) % length];
        ints[i] = short(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    }
    std::vector<unsigned char> out(ints.size() * 5 / 4 + 7200 * 2);
    int n = lame_encode_buffer(gf, ints.data(), ints.data(), int(ints.size()), out.data(), int(out.size()));
    int m = n >= 0 ? lame_encode_flush(gf, out.data() + n, int(out.size()) - n) : -1;
    if (n < 0 || m < 0) {
        lame_close(gf);
        error = "lame failed on \"" + path + "\"";
        return false;
    }
    out.resize(std::size_t(n + m));
    // The first frame is a placeholder for the Info tag: fill it in.
    std::vector<unsigned char> tag(4096);
    std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    tag.resize(tagSize);
    if (tagSize == 0 || tagSize > out.size() || (loop && !extendGaplessTrim(tag, context, context))) {
        error = "no gapless Info frame for \"" + path + "\"";
        return false;
    }
    std::copy(tag.begin(), tag.end(), out.begin());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size()) {
        if (f) std::fclose(f);
        error = "cannot write \"" + path + "\"";
        return false;
    }
    if (std::fclose(f) != 0) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool isKnownSound(const std::string& name) { return sounds().count(name) != 0; }

bool writeSound(const std::string& name, const std::string& path, std::string& error) {
    auto it = sounds().find(name);
    if (it == sounds().end()) {
        error = "no sound recipe for \"" + name + "\"";
        return false;
    }
    Buffer pcm = it->second();
    normalise(pcm, name == "ambience.mp3" ? 0.7 : 0.85);
    return encodeMp3(pcm, path, isLoop(name), error);
}

}  // namespace assetgen
