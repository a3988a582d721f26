// Sound recipes: what a level designer writes, and the samples that come out of it.
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/audio/Recipe.h"
#include "engine/audio/Synth.h"

namespace hb::engine::audio {
namespace {

// Feeds JSON recipes to parseRecipe() and, when they are good, on to synthesise(), then judges the
// sound by measuring its samples. Parse errors are returned as data, a field path and a message,
// so the bad recipes are checked without producing sound. Good recipes go through render(), and
// the helpers count cycles, find peaks or measure the jump at a loop's seam. No world or sound
// device is needed. Recipes that give no "frequency" of their own come out at 22050 samples a
// second, which the expected sizes rely on.
constexpr double kPi = 3.141592653589793;

std::vector<float> render(const std::string& json) {
    ParsedRecipe parsed = parseRecipe(json);
    // The streamed text is evaluated only when the check fails, so error is dereferenced only when
    // it is set.
    EXPECT_FALSE(parsed.error) << parsed.error->field << ": " << parsed.error->message;
    return parsed.error ? std::vector<float>{} : synthesise(parsed.recipe);
}

// The sample at `from` serves only as the predecessor of the next one; a crossing that lands on it
// is not counted.
int upwardCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// `field` is the expected path to the fault, with list positions counted from 0. "(file)" stands
// for text that does not parse as JSON or is not an object at the top.
struct BadRecipe {
    const char* json;
    const char* field;
};

TEST(SoundRecipe, NamesTheFieldThatIsWrong) {
    // Most cases hold a single fault, so the expected path is unambiguous. An unknown key is named
    // by its own path, but the misspelt "layres" is reported as the missing "layers". At the top
    // level "frequency" is the sample rate, and 100 is refused; inside a layer it is the pitch.
    const BadRecipe cases[] = {
        {"not json", "(file)"},
        {"[1, 2]", "(file)"},
        {R"({"layers": []})", "layers"},
        {R"({"length": 1, "layers": {"frequency": 440}})", "layers"},
        {R"({"length": 1, "layers": [{"wave": "sin", "frequency": 440}]})", "layers[0].wave"},
        {R"({"length": 1, "layers": [{"wave": "sine"}]})", "layers[0].frequency"},
        {R"({"length": 1, "layers": [{"frequency": "high"}]})", "layers[0].frequency"},
        {R"({"length": 1, "layers": [{"frequency": 440}, {"frequency": 0}]})",
         "layers[1].frequency"},
        {R"({"length": 1, "layers": [{"frequency": 440, "volumne": 1}]})", "layers[0].volumne"},
        {R"({"length": 1, "layers": [{"frequency": 440, "harmonics": [1, "x"]}]})",
         "layers[0].harmonics[1]"},
        {R"({"length": 1, "layers": [{"frequency": 440, "tremolo": {"rate": 5, "deep": 1}}]})",
         "layers[0].tremolo.deep"},
        {R"({"length": -1, "layers": [{"frequency": 440}]})", "length"},
        {R"({"length": 1000, "layers": [{"frequency": 440}]})", "length"},
        {R"({"layers": [{"frequency": 440}]})", "length"},
        {R"({"length": 1, "frequency": 100, "layers": [{"frequency": 440}]})", "frequency"},
        {R"({"length": 1, "loop": "yes", "layers": [{"frequency": 440}]})", "loop"},
        {R"({"length": 1, "layres": [{"frequency": 440}]})", "layers"},
        {R"({"tracks": [{"notes": "C4 H4"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": "C4/0"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": "C4/x"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": " | "}]})", "tracks[0].notes"},
        {R"({"tracks": [{"tempo": 100}]})", "tracks[0].notes"},
        {R"({"tracks": [{"wave": "noise", "notes": "C4"}]})", "tracks[0].wave"},
        // Numbers past what the program can hold.
        {R"({"length": 1e999, "layers": [{"frequency": 440}]})", "(file)"},
        {R"({"length": 1, "layers": [{"frequency": 1e300}]})", "layers[0].frequency"},
        {R"({"length": 1, "layers": [{"frequency": 440, "harmonics": [1, 1e300]}]})", "layers[0].harmonics[1]"},
        {R"({"length": 1, "layers": [{"frequency": 440, "seed": 18446744073709551615}]})", "layers[0].seed"},
        {R"({"length": 1, "layers": [{"frequency": 440, "tremolo": 5}]})", "layers[0].tremolo"},
    };
    for (const BadRecipe& c : cases) {
        ParsedRecipe parsed = parseRecipe(c.json);
        // Must be an ASSERT, because the next lines dereference the error.
        ASSERT_TRUE(parsed.error) << c.json;
        EXPECT_EQ(parsed.error->field, c.field) << c.json << " -> " << parsed.error->message;
        EXPECT_FALSE(parsed.error->message.empty());
    }
}

// A bad layer must not lose the length, because the loader uses it to make a silent clip of the
// intended duration. A length that is not a number counts as 0.
TEST(SoundRecipe, KeepsTheDeclaredLengthOfABrokenRecipe) {
    EXPECT_FLOAT_EQ(parseRecipe(R"({"length": 0.7, "layers": [{"wave": "x"}]})").declaredLength,
                    0.7f);
    EXPECT_FLOAT_EQ(parseRecipe(R"({"length": "long", "layers": []})").declaredLength, 0.0f);
}

TEST(SoundRecipe, ReadsNoteNames) {
    // The values are equal temperament around A4 = 440 Hz: C4 lies nine semitones lower, 440 *
    // 2^(-9/12) = 261.626. C#4 and Db4 are two spellings of one pitch.
    const std::pair<const char*, float> notes[] = {
        {"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f},
        {"Bb3", 233.082f}, {"E2", 82.407f}, {"C8", 4186.01f},
    };
    for (auto [name, hz] : notes) {
        auto got = noteFrequency(name);
        ASSERT_TRUE(got) << name;
        EXPECT_NEAR(*got, hz, 0.01f) << name;
    }
    // Refused are unknown or lower-case letters, a missing octave, octave 9 and a second octave
    // digit.
    for (const char* bad : {"", "H4", "A", "A9", "Ax4", "a4", "A#", "A44", "-"})
        EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(Synthesiser, PlaysASineAtItsPitch) {
    auto s = render(R"({"frequency": 44100, "length": 1,
                        "layers": [{"wave": "sine", "frequency": 441}]})");
    ASSERT_EQ(s.size(), 44100u);
    // A cycle is 44100 / 441 = 100 samples, so there are 441 cycles. The first has no negative
    // sample before it, which leaves 440 crossings.
    EXPECT_EQ(upwardCrossings(s, 0, s.size()), 440);  // the first cycle starts at zero
    EXPECT_NEAR(s[25], 1.0f, 1e-4f);                   // a quarter cycle in
    // Sample 1000 falls exactly ten cycles in, so the expected value is practically zero and a
    // drifting phase would show.
    EXPECT_NEAR(s[1000], std::sin(2 * kPi * 441 * 1000 / 44100.0), 1e-4);
}

TEST(Synthesiser, GivesRoundLengthTimesFrequencySamples) {
    // 0.06 s * 22050 = 1323. The layer ending at 0.75 s needs 16537.5 samples, rounded up to
    // 16538. At tempo 120 a beat is half a second, and the notes take 1 + 2 + 1 beats, so 2 s or
    // 44100 samples.
    const std::pair<const char*, std::size_t> cases[] = {
        {R"({"length": 0.06, "layers": [{"frequency": 1800}]})", 1323},
        {R"({"frequency": 8000, "length": 0.5, "layers": [{"frequency": 300}]})", 4000},
        // Without a length the clip ends with its last layer or note.
        {R"({"layers": [{"frequency": 300, "start": 0.25, "length": 0.5}]})", 16538},
        {R"({"tracks": [{"tempo": 120, "notes": "C4 D4/2 -/1"}]})", 44100},
    };
    for (auto [json, samples] : cases) EXPECT_EQ(render(json).size(), samples) << json;
}

TEST(Synthesiser, SweepsRiseAndFall) {
    auto rising = render(R"({"frequency": 44100, "length": 1,
                             "layers": [{"frequency": 200, "to": 800}]})");
    auto falling = render(R"({"frequency": 44100, "length": 1,
                              "layers": [{"frequency": 800, "to": 200}]})");
    // Compares the cycles in the two halves of the second. A linear sweep would average 350 Hz in
    // the lower half and 650 Hz in the higher, about 175 and 325 cycles, which clears both bounds.
    EXPECT_LT(upwardCrossings(rising, 0, 22050) * 2, upwardCrossings(rising, 22050, 44100) * 1.5);
    EXPECT_GT(upwardCrossings(falling, 0, 22050), upwardCrossings(falling, 22050, 44100) * 1.5);
}

TEST(Synthesiser, RestsAreSilentAndNotesAreNot) {
    // Four beats of half a second: a note, a rest, a note, a rest.
    auto s = render(R"({"tracks": [{"tempo": 120, "notes": "A4 - A4 -"}]})");
    ASSERT_EQ(s.size(), 44100u);
    const std::size_t beat = 11025;
    EXPECT_GT(peak(s, 0, beat), 0.9f);
    // Exactly zero, not merely quiet: a note may not ring on into the rest after it.
    EXPECT_EQ(peak(s, beat, 2 * beat), 0.0f);
    EXPECT_GT(peak(s, 2 * beat, 3 * beat), 0.9f);
    EXPECT_EQ(peak(s, 3 * beat, 4 * beat), 0.0f);
}

TEST(Synthesiser, ChordsSoundTogether) {
    auto one = render(R"({"tracks": [{"notes": "A4/2"}]})");
    auto chord = render(R"({"tracks": [{"notes": "A4+A4/2"}]})");
    ASSERT_EQ(one.size(), chord.size());
    // The same note twice doubles each sample, up to the clipping limit of 1. The equal sizes
    // above show that "/2" gives the length of the whole chord, not an extra one for its last
    // note.
    EXPECT_NEAR(chord[100], std::clamp(2 * one[100], -1.0f, 1.0f), 1e-5f);
}

TEST(Synthesiser, FadesAtTheEdgesOfAnEnvelope) {
    // A square wave stays at full level apart from its sign, so the peak of a window reads the
    // envelope directly. At 10000 samples a second the fade-in ends at sample 5000 and the
    // fade-out starts at 7500, with the middle window between them.
    auto s = render(R"({"frequency": 10000, "length": 1,
                        "layers": [{"wave": "square", "frequency": 50,
                                    "attack": 0.5, "release": 0.25}]})");
    EXPECT_NEAR(peak(s, 0, 1000), 0.2f, 0.01f);         // 0.1 s into a 0.5 s fade-in
    EXPECT_NEAR(peak(s, 6000, 7000), 1.0f, 1e-6f);      // held
    EXPECT_NEAR(peak(s, 9500, 10000), 0.2f, 0.01f);     // the last 0.05 s of a 0.25 s fade-out
}

TEST(Synthesiser, NeverLeavesTheSampleRange) {
    auto s = render(R"({"volume": 4, "length": 0.2,
                        "layers": [{"wave": "saw", "frequency": 100, "volume": 4},
                                   {"wave": "noise", "volume": 4}]})");
    // The volumes multiply to 16, far beyond the range. A peak of exactly 1 shows that the samples
    // are clipped and that the limit is really reached.
    EXPECT_EQ(peak(s, 0, s.size()), 1.0f);
}

TEST(Synthesiser, MakesTheSameNoiseFromTheSameSeed) {
    const char* seven = R"({"length": 0.1, "layers": [{"wave": "noise", "seed": 7}]})";
    const char* eight = R"({"length": 0.1, "layers": [{"wave": "noise", "seed": 8}]})";
    EXPECT_EQ(render(seven), render(seven));
    EXPECT_NE(render(seven), render(eight));
    // Beyond being repeatable, the noise must be centred on zero and use nearly the full range.
    auto noise = render(seven);
    double mean = std::accumulate(noise.begin(), noise.end(), 0.0) / noise.size();
    EXPECT_NEAR(mean, 0.0, 0.05);
    EXPECT_GT(peak(noise, 0, noise.size()), 0.9f);
}

// The jump from the last sample back to the first, against the largest jump inside the clip:
// at most 1 when the loop joins as smoothly as the sound itself runs.
double seam(const std::vector<float>& s) {
    double largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    // Needs at least two samples that differ; otherwise `largest` is 0 and the ratio means
    // nothing.
    return std::fabs(s.front() - s.back()) / largest;
}

TEST(Synthesiser, LoopsJoinWithoutAClick) {
    struct Case {
        const char* layer;
        bool clicksUnlooped;  // noise may or may not jump at the end of a plain clip
    };
    // The pitches are chosen not to fit the clip: 55.4 Hz for one second stops 0.4 of the way
    // through a cycle, so a plain clip jumps when it wraps round.
    const Case cases[] = {
        {R"({"wave": "sine", "frequency": 55.4, "harmonics": [1, 0.5, 0.3]})", true},
        {R"({"wave": "saw", "frequency": 50.3, "lowpass": 300})", true},
        {R"({"wave": "noise", "lowpass": 200, "seed": 9})", false},
        {R"({"wave": "noise", "highpass": 2000})", false},
    };
    for (const Case& c : cases) {
        std::string looped =
            std::string(R"({"loop": true, "length": 1, "layers": [)") + c.layer + "]}";
        std::string plain = std::string(R"({"length": 1, "layers": [)") + c.layer + "]}";
        // The tiny allowance covers rounding.
        EXPECT_LE(seam(render(looped)), 1.0 + 1e-6) << c.layer;
        // The counter-check: without "loop" the same layer does jump, so the line above is not
        // passing on a sound that would have joined anyway.
        if (c.clicksUnlooped) EXPECT_GT(seam(render(plain)), 2.0) << c.layer;
    }
}

}  // namespace
}  // namespace hb::engine::audio
