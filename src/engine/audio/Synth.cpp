/*
 * Renders a recipe by adding its layers into one buffer. For each layer, renderLayer works out the
 * sample range, fills a voice from an oscillator or seeded noise, filters it, then applies the
 * envelope and tremolo while mixing it in. Layers that span a looping clip at one pitch get
 * whole-cycle rates and circular filtering so that the ends meet. synthesise applies the master
 * volume and clamps after all layers are summed.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hb::engine::audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: tiny, fast and the same on every machine.
class Noise {
public:
    // A zero state would stay zero for ever under xorshift, so seed 0 gets a fixed non-zero start.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed * 2654435761u : 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    // The top 24 bits fit a float exactly and map to [-1, 1): a shifted value of 8388608 gives 0.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>((state_ >> 8) * (2.0 / 16777216.0) - 1.0);
    }

private:
    std::uint32_t state_;
};

double fraction(double x) { return x - std::floor(x); }

// One cycle of the wave at phase x (in cycles).
double waveAt(Wave wave, double x) {
    double f = fraction(x);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * f);
        case Wave::Square: return f < 0.5 ? 1.0 : -1.0;
        // Runs from -1 at f = 0 through 0 at 0.25 to 1 at 0.5, then back down.
        case Wave::Triangle: return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        case Wave::Saw: return 2 * f - 1;
        case Wave::Noise: return 0;
    }
    return 0;
}

// Rounds a rate to a whole number of cycles over `seconds` (at least one), so a loop joins.
double wholeCycles(double hz, double seconds) {
    // A rate of 0 means no tremolo and must stay 0. Otherwise 440.3 Hz over 2 s is 880.6 cycles,
    // rounded to 881, which gives 440.5 Hz.
    if (hz <= 0) return hz;
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// One-pole filters. A looping layer is filtered twice round, keeping the second pass, so the
// filter's memory at the start is what it was at the end and the loop has no seam.
void lowpass(std::vector<float>& x, double cutoff, int rate, bool circular) {
    double a = 1 - std::exp(-kTwoPi * cutoff / rate);
    double y = 0;
    // Pass 0 just warms up y and leaves the samples alone; pass 1 writes the result.
    for (int pass = circular ? 0 : 1; pass < 2; ++pass)
        for (float& s : x) {
            y += a * (s - y);
            if (pass == 1) s = static_cast<float>(y);
        }
}

void highpass(std::vector<float>& x, double cutoff, int rate, bool circular) {
    // What the low-pass removes is the high part, so a filtered copy is subtracted from the
    // untouched input.
    std::vector<float> low = x;
    lowpass(low, cutoff, rate, circular);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] -= low[i];
}

void renderLayer(const Layer& layer, const Recipe& recipe, std::vector<float>& out) {
    const int rate = recipe.frequency;
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(layer.start * rate));
    if (first >= total) return;
    std::int64_t count = total - first;
    // A negative length keeps the rest of the clip; a longer one is cut at the clip's end by the
    // next line.
    if (layer.length >= 0) count = static_cast<std::int64_t>(std::llround(layer.length * rate));
    count = std::min(count, total - first);
    if (count <= 0) return;

    const Tone& tone = layer.tone;
    // Taken from the cut count, so the release still fades out at the clip's end when the layer
    // was shortened.
    const double seconds = static_cast<double>(count) / rate;
    // Only a layer that runs the whole clip at one pitch can be made to loop seamlessly.
    const bool seamless = recipe.loop && first == 0 && count == total &&
                          (layer.to == 0 || layer.to == layer.frequency);
    double from = layer.frequency;
    double to = layer.to > 0 ? layer.to : from;
    double tremolo = tone.tremoloRate;
    if (seamless) {
        from = to = wholeCycles(from, seconds);
        tremolo = wholeCycles(tremolo, seconds);
    }

    std::vector<float> voice(static_cast<std::size_t>(count));
    if (tone.wave == Wave::Noise) {
        Noise noise(tone.seed);
        for (float& s : voice) s = noise.next();
    } else {
        // The phase is accumulated step by step, so a sweep changes pitch without a jump in the
        // wave.
        double phase = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            double v = 0;
            if (tone.harmonics.empty()) {
                v = waveAt(tone.wave, phase);
            } else {
                for (std::size_t k = 0; k < tone.harmonics.size(); ++k)
                    v += tone.harmonics[k] * waveAt(tone.wave, phase * static_cast<double>(k + 1));
            }
            voice[static_cast<std::size_t>(i)] = static_cast<float>(v);
            double progress = static_cast<double>(i) / static_cast<double>(count);
            phase += (from + (to - from) * progress) / rate;
        }
    }
    // Filtering comes before the envelope, so the filter's memory cannot smear sound past the
    // fades.
    if (tone.lowpass > 0) lowpass(voice, tone.lowpass, rate, seamless);
    if (tone.highpass > 0) highpass(voice, tone.highpass, rate, seamless);

    for (std::int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double gain = tone.volume;
        if (tone.attack > 0) gain *= std::min(1.0, t / tone.attack);
        // With 2 s and a release of 0.5 s, the factor at 1.75 s is 0.5.
        if (tone.release > 0) gain *= std::clamp((seconds - t) / tone.release, 0.0, 1.0);
        if (tone.decay > 0) gain *= std::exp(-t / tone.decay);
        // The cosine starts at 1, so a loop begins at full gain; a depth of 0.4 swings between 1
        // and 0.6.
        if (tremolo > 0)
            gain *= 1 - tone.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * tremolo * t));
        out[static_cast<std::size_t>(first + i)] +=
            static_cast<float>(gain * voice[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

std::vector<float> synthesise(const Recipe& recipe) {
    auto count = static_cast<std::size_t>(std::llround(recipe.length * recipe.frequency));
    std::vector<float> out(count, 0.0f);
    for (const Layer& layer : recipe.layers) renderLayer(layer, recipe, out);
    // Clamping waits until here because overlapping layers may exceed 1 before the master volume
    // brings them down.
    for (float& s : out) s = std::clamp(s * recipe.volume, -1.0f, 1.0f);
    return out;
}

}  // namespace hb::engine::audio
