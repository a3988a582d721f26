#pragma once
// A sound recipe: the few numbers from which a clip is synthesised. Recipes live in
// assets/sounds/<name>.json; assets/sounds/README.md describes every field.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hb::engine::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// How one voice sounds, shared by plain layers and by the notes of a track.
struct Tone {
    Wave wave = Wave::Sine;
    float volume = 1;
    float attack = 0;   // seconds of fade-in
    float release = 0;  // seconds of fade-out before the end
    float decay = 0;    // time constant of an exponential fade, 0 for none
    // Strength of the 1st, 2nd, 3rd ... harmonic; empty means the fundamental alone.
    std::vector<float> harmonics;
    float tremoloRate = 0;   // loudness wobbles this many times a second
    float tremoloDepth = 0;  // by this fraction
    float lowpass = 0;       // Hz, 0 for none
    float highpass = 0;      // Hz, 0 for none
    std::uint32_t seed = 1;  // noise
};

// One voice from `start` for `length` seconds, its pitch sweeping from `frequency` to `to`.
struct Layer {
    Tone tone;
    float frequency = 440;
    float to = 0;        // 0: no sweep
    float start = 0;
    float length = -1;   // -1: to the end of the clip
};

struct Recipe {
    int frequency = 22050;  // samples per second
    float length = 0;       // seconds
    float volume = 1;
    // A loop: pitches and wobbles that run the whole clip are rounded to whole cycles so that
    // the end joins the start without a click.
    bool loop = false;
    std::vector<Layer> layers;  // tracks are expanded into one layer per note
};

struct RecipeError {
    std::string field;    // e.g. "layers[2].wave"
    std::string message;  // what is wrong with it
};

struct ParsedRecipe {
    Recipe recipe;
    std::optional<RecipeError> error;
    // The recipe's own "length" when it could be read, so a broken recipe still gives a silent
    // clip of the intended length; 0 otherwise.
    float declaredLength = 0;
};

ParsedRecipe parseRecipe(const std::string& jsonText);

// Frequency in Hz of a note name such as "A4", "C#5" or "Eb3"; nullopt when it is not one.
std::optional<float> noteFrequency(const std::string& name);

}  // namespace hb::engine::audio
