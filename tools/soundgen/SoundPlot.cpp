// soundplot <clip.wav> <out.png> [from to]: the clip's waveform (min/max per
// column, time ticks) above a spectrogram on a log frequency axis, optionally
// of the stretch from..to seconds, for looking at a sound instead of only
// hearing it. Prints length, peak, loudness and the edge samples.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/Text.hpp"
#include "soundgen/Patch.hpp"
#include "soundgen/WavFile.hpp"

namespace {

constexpr int kWidth = 1200;             // pixels
constexpr int kWaveHeight = 160;         // pixels
constexpr int kSpectrogramHeight = 300;  // pixels
// Both sizes must be powers of two, since fft() handles nothing else.
constexpr int kLongFft = 2048;           // samples per spectrum: pitch detail for music
constexpr int kShortFft = 512;           // samples per spectrum: time detail for effects
constexpr double kLowHz = 40;            // bottom of the spectrogram
constexpr double kHighHz = 16000;        // top of the spectrogram
constexpr double kFloorDb = -75;         // shown as black

// In-place radix-2 transform of a power-of-two length. The result is not scaled: four ones give 4
// in bin 0, so the caller divides.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order by counting j up from the top bit: for n = 8, i = 1,
    // 2, 3 give j = 4, 2, 6. The i < j test swaps each pair once; without it the second visit
    // would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into ones of `len`, with wn stepping round
    // the unit circle.
    for (size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                // Both inputs are copied first because the next two lines overwrite them.
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Rows run from the top, three bytes a pixel with no padding, which is the stride main() gives the
// PNG writer. The canvas starts black.
struct Canvas {
    int width, height;
    std::vector<unsigned char> rgb;
    Canvas(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3, 0) {}
    void set(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        // Points outside are dropped, so the drawing code need not clip loud samples or edge rows.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        auto* p = &rgb[(size_t(y) * width + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
};

void drawWave(Canvas& c, const std::vector<double>& s) {
    const int mid = kWaveHeight / 2;
    for (int x = 0; x < kWidth; ++x) {
        const size_t from = s.size() * x / kWidth;
        // At least one sample per column, so short clips leave no gaps: with 600 samples, columns
        // 2 and 3 both show sample 1.
        const size_t to = std::max(from + 1, s.size() * (x + 1) / kWidth);
        // Starting at zero ties each bar to the middle line, even where all samples have one sign.
        double lo = 0, hi = 0;
        for (size_t i = from; i < to && i < s.size(); ++i)
            lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
        // A sample at -1 reaches row 160, the spectrogram's top row, so the spectrogram has to be
        // drawn afterwards to cover it.
        for (int y = int(mid - hi * mid); y <= int(mid - lo * mid); ++y) c.set(x, y, 120, 220, 140);
        c.set(x, mid, 60, 60, 60);
    }
    const double seconds = double(s.size()) / soundgen::kSampleRate;
    const double tick = seconds > 10 ? 5 : seconds > 2 ? 1 : 0.1;
    for (double t = tick; t < seconds; t += tick) {
        const int x = int(t / seconds * kWidth);
        for (int y = 0; y < 8; ++y) c.set(x, y, 255, 255, 255);
    }
}

void drawSpectrogram(Canvas& c, const std::vector<double>& s) {
    // Clips of more than one second get the long window.
    const int fftSize = s.size() > size_t(soundgen::kSampleRate) ? kLongFft : kShortFft;
    std::vector<std::complex<double>> buf(fftSize);
    for (int x = 0; x < kWidth; ++x) {
        // The window is centred on the middle of the column's stretch; near the ends it hangs over
        // the clip and is filled with zeros.
        const long centre = long(s.size() * (2 * x + 1) / (2 * kWidth));
        for (int i = 0; i < fftSize; ++i) {
            const long at = centre - fftSize / 2 + i;
            // Fades the window to zero at its ends, because a hard cut would smear each tone
            // across the bins.
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / fftSize);
            buf[i] = (at >= 0 && at < long(s.size())) ? s[at] * hann : 0.0;
        }
        fft(buf);
        for (int y = 0; y < kSpectrogramHeight; ++y) {
            // The top row is 1, or 16000 Hz, and equal steps down divide the frequency by equal
            // factors.
            const double frac = 1 - double(y) / kSpectrogramHeight;
            const double hz = kLowHz * std::pow(kHighHz / kLowHz, frac);
            // 1000 Hz falls in bin 46 of the long transform and bin 11 of the short one.
            const auto bin =
                std::min<size_t>(fftSize / 2, size_t(hz * fftSize / soundgen::kSampleRate));
            // A full-scale sine under this window peaks at about fftSize / 4, so it reads as 0 dB.
            // The small term keeps the logarithm finite in silence.
            const double db = 20 * std::log10(std::abs(buf[bin]) / (fftSize / 4) + 1e-9);
            const double v = std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
            // Red rises fastest and green slowest, so levels differ in hue too: v = 0.5 gives 204,
            // 63, 60.
            c.set(x, kWaveHeight + y, static_cast<unsigned char>(255 * std::min(1.0, v * 1.6)),
                  static_cast<unsigned char>(255 * v * v), static_cast<unsigned char>(120 * v));
        }
    }
    // Octave lines at every A from 55 Hz, so pitches can be read off.
    for (double hz = 55; hz < kHighHz; hz *= 2) {
        // The inverse of the row-to-frequency formula above; the two must change together. 55 Hz
        // lands on row 444.
        const int y = kWaveHeight + int((1 - std::log(hz / kLowHz) / std::log(kHighHz / kLowHz)) *
                                        kSpectrogramHeight);
        for (int x = 0; x < kWidth; x += 6) c.set(x, y, 90, 90, 255);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool stretch = argc == 5;
    const auto fromSeconds = stretch ? engine::parseNumber<double>(argv[3]) : 0.0;
    const auto toSeconds = stretch ? engine::parseNumber<double>(argv[4]) : 0.0;
    // Without a stretch both numbers are set to 0, so an empty one means an argument that did not
    // parse.
    if ((argc != 3 && !stretch) || !fromSeconds || !toSeconds) {
        std::fprintf(stderr, "usage: soundplot <clip.wav> <out.png> [from_seconds to_seconds]\n");
        return 2;
    }
    const auto samples = soundgen::readWav(argv[1]);
    if (!samples || samples->empty()) {
        std::fprintf(stderr, "%s: not a 16-bit mono WAV\n", argv[1]);
        return 1;
    }
    std::vector<double> shown = *samples;
    if (stretch) {
        const auto at = [&](double seconds) {
            return std::min(shown.size(), size_t(std::max(0.0, seconds) * soundgen::kSampleRate));
        };
        const size_t from = at(*fromSeconds);
        // At least one sample is kept when the range is empty or reversed. A start beyond the clip
        // leaves `shown` empty, and then only the guide lines appear.
        const size_t to = std::max(from + 1, at(*toSeconds));
        shown.assign(samples->begin() + long(from),
                     samples->begin() + long(std::min(to, samples->size())));
    }
    Canvas canvas(kWidth, kWaveHeight + kSpectrogramHeight);
    drawWave(canvas, shown);
    drawSpectrogram(canvas, shown);
    if (!stbi_write_png(argv[2], kWidth, canvas.height, 3, canvas.rgb.data(), kWidth * 3)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    double peak = 0, energy = 0;
    // The printed figures describe the whole clip, even when only a stretch is drawn.
    for (double v : *samples) peak = std::max(peak, std::abs(v)), energy += v * v;
    // Ten times the logarithm, since this is a mean square: a steady 0.5 gives -6.0 dB. The added
    // term puts silence at -120 dB.
    const double rmsDb = 10 * std::log10(energy / double(samples->size()) + 1e-12);
    std::printf("%s: %.3f s, peak %.3f, rms %.1f dBFS, first %+.4f, last %+.4f\n", argv[1],
                double(samples->size()) / soundgen::kSampleRate, peak, rmsDb, samples->front(),
                samples->back());
    return 0;
}
