/*
 * Turns the JSON text of a sound recipe into a checked Recipe, or into an error naming the field
 * at fault. parseRecipe parses the text and parseRoot walks it, reading each object through a
 * Fields reader that checks values and remembers the keys asked for. Tracks are unrolled into
 * ordinary layers, one per note, so the result holds layers only. The first problem found is
 * thrown as Bad and ends the reading; parseRecipe catches it, so callers get it as a value.
 */
#include "engine/audio/Recipe.h"

#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hb::engine::audio {

namespace {

using json = nlohmann::json;

// Longest clip a recipe may ask for; music loops are a few bars, so this only stops typos.
constexpr float kMaxLength = 60;

struct Bad {
    RecipeError error;
};

// Being noreturn, it lets callers go on as if the check had passed, and lets parseWave end without
// a return value.
[[noreturn]] void fail(const std::string& field, const std::string& message) {
    throw Bad{{field, message}};
}

// Builds the path shown in errors: "layers[0]" and "volume" give "layers[0].volume", while a root
// field stands alone.
std::string join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Reads the fields of one JSON object, each checked for type and range, and refuses any key
// nobody asked for, so that a misspelt field is reported instead of quietly ignored.
class Fields {
public:
    // Holds the object by reference, so the parsed JSON must outlive the reader.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) fail(where_.empty() ? "(file)" : where_, "must be an object");
    }

    bool has(const std::string& key) {
        // Asking counts as knowing the key, present or not. The typed readers all pass through
        // here, so refuseOthers needs no separate list of valid fields.
        seen_.insert(key);
        return object_.contains(key);
    }
    std::string at(const std::string& key) const { return join(where_, key); }
    const json& raw(const std::string& key) {
        seen_.insert(key);
        // Throws when the key is missing, so callers ask has first.
        return object_.at(key);
    }

    float number(const std::string& key, float fallback, float lo, float hi) {
        // The fallback is returned without a range check, so a caller can pick one outside the
        // range to mean "not given", as parseLayer does with 0 for "to".
        if (!has(key)) return fallback;
        const json& v = object_.at(key);
        if (!v.is_number()) fail(at(key), "must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) fail(at(key), range(lo, hi));
        return static_cast<float>(d);
    }
    int integer(const std::string& key, int fallback, int lo, int hi) {
        if (!has(key)) return fallback;
        const json& v = object_.at(key);
        if (!v.is_number_integer()) fail(at(key), "must be a whole number");
        // Read as long long and checked before narrowing, so a huge number is refused instead of
        // wrapping into the range. A value written 5.0 has already failed as not whole.
        auto i = v.get<long long>();
        if (i < lo || i > hi) fail(at(key), range(static_cast<float>(lo), static_cast<float>(hi)));
        return static_cast<int>(i);
    }
    bool boolean(const std::string& key, bool fallback) {
        if (!has(key)) return fallback;
        const json& v = object_.at(key);
        if (!v.is_boolean()) fail(at(key), "must be true or false");
        return v.get<bool>();
    }
    std::string text(const std::string& key, const std::string& fallback) {
        if (!has(key)) return fallback;
        const json& v = object_.at(key);
        if (!v.is_string()) fail(at(key), "must be a string");
        return v.get<std::string>();
    }

    // Call once every field has been read.
    void refuseOthers() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key())) fail(at(it.key()), "is not a recipe field");
    }

private:
    static std::string range(float lo, float hi) {
        // A stream prints 60 where std::to_string would print 60.000000.
        std::ostringstream s;
        s << "must be between " << lo << " and " << hi;
        return s.str();
    }

    const json& object_;
    std::string where_;
    std::set<std::string> seen_;
};

Wave parseWave(const std::string& name, const std::string& field) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    fail(field, "unknown wave \"" + name + "\" (sine, square, triangle, saw or noise)");
}

// Reads the fields that layers and tracks share. It leaves refuseOthers to its callers, which
// still have fields of their own to read from the same object.
Tone parseTone(Fields& f) {
    Tone t;
    t.wave = parseWave(f.text("wave", "sine"), f.at("wave"));
    t.volume = f.number("volume", 1, 0, 4);
    t.attack = f.number("attack", 0, 0, kMaxLength);
    t.release = f.number("release", 0, 0, kMaxLength);
    t.decay = f.number("decay", 0, 0, kMaxLength);
    t.lowpass = f.number("lowpass", 0, 0, 24000);
    t.highpass = f.number("highpass", 0, 0, 24000);
    t.seed = static_cast<std::uint32_t>(f.integer("seed", 1, 0, 1 << 30));
    if (f.has("harmonics")) {
        const json& h = f.raw("harmonics");
        if (!h.is_array() || h.empty() || h.size() > 16)
            fail(f.at("harmonics"), "must be a list of 1 to 16 numbers");
        for (std::size_t i = 0; i < h.size(); ++i) {
            if (!h[i].is_number() || !std::isfinite(h[i].get<double>()) || std::abs(h[i].get<double>()) > 16)
                fail(f.at("harmonics") + "[" + std::to_string(i) + "]", "must be a number between -16 and 16");
            t.harmonics.push_back(h[i].get<float>());
        }
    }
    if (f.has("tremolo")) {
        // The nested object gets its own reader, since the outer one only knows the key "tremolo"
        // and would miss a misspelt field inside it.
        Fields trem(f.raw("tremolo"), f.at("tremolo"));
        t.tremoloRate = trem.number("rate", 0, 0, 1000);
        t.tremoloDepth = trem.number("depth", 0, 0, 1);
        trem.refuseOthers();
    }
    return t;
}

Layer parseLayer(const json& object, const std::string& where) {
    Fields f(object, where);
    Layer l;
    l.tone = parseTone(f);
    bool noise = l.tone.wave == Wave::Noise;
    // Noise has no pitch, so only the other waves must give one; for noise the 440 below is just a
    // filler.
    if (!noise && !f.has("frequency")) fail(f.at("frequency"), "missing (the pitch in Hz)");
    l.frequency = f.number("frequency", 440, 1, 20000);
    l.to = f.number("to", 0, 1, 20000);
    l.start = f.number("start", 0, 0, kMaxLength);
    // A length of -1 marks a layer without an end of its own; endOf then leaves it out when the
    // recipe's length is worked out.
    l.length = f.has("length") ? f.number("length", 0, 0.0001f, kMaxLength) : -1;
    f.refuseOthers();
    return l;
}

// Notes are written the way one hums them: "C4 E4 G4/2 | - C4+E4+G4/4", each note one beat
// unless "/beats" says otherwise, "-" a rest, "+" a chord, "|" a bar line for the reader.
// Returns where the track ends, its closing rests included.
float parseTrack(const json& object, const std::string& where, std::vector<Layer>& out) {
    Fields f(object, where);
    Tone tone = parseTone(f);
    if (tone.wave == Wave::Noise) fail(f.at("wave"), "a track plays notes, not noise");
    float tempo = f.number("tempo", 120, 1, 1000);
    float start = f.number("start", 0, 0, kMaxLength);
    if (!f.has("notes")) fail(f.at("notes"), "missing");
    std::string notes = f.text("notes", "");
    f.refuseOthers();
    // Notes start and end on silence so that a loop can restart at any note boundary.
    if (tone.attack == 0) tone.attack = 0.005f;
    // A written 0 cannot be told from a missing field here, so it gets the short fade as well.
    if (tone.release == 0) tone.release = 0.02f;

    // Seconds per beat. At tempo 120 a beat lasts 0.5 s, so "C4 E4 G4/2" starts its notes at 0,
    // 0.5 and 1 and ends at 2.
    float beat = 60.0f / tempo;
    float at = start;
    std::istringstream words(notes);
    std::string word;
    while (words >> word) {
        if (word == "|") continue;
        std::string pitches = word;
        float beats = 1;
        if (auto slash = word.find('/'); slash != std::string::npos) {
            pitches = word.substr(0, slash);
            std::string count = word.substr(slash + 1);
            char* end = nullptr;
            beats = std::strtof(count.c_str(), &end);
            // The end pointer catches trailing junk as in "C4/2x", and !(beats > 0) also catches
            // NaN, which a plain beats <= 0 would let through.
            if (count.empty() || *end != '\0' || !(beats > 0) || beats > 64)
                fail(f.at("notes"), "bad length in \"" + word + "\"");
        }
        float duration = beats * beat;
        if (pitches != "-") {
            std::istringstream chord(pitches);
            std::string name;
            while (std::getline(chord, name, '+')) {
                auto hz = noteFrequency(name);
                if (!hz) fail(f.at("notes"), "bad note \"" + name + "\" in \"" + word + "\"");
                Layer l;
                l.tone = tone;
                l.frequency = *hz;
                // The notes of a chord share this start, because the time moves on only after the
                // whole word.
                l.start = at;
                l.length = duration;
                out.push_back(l);
            }
        }
        // Rests advance the time too, though they add no layer.
        at += duration;
    }
    // Only bar lines or blank text leave the time where it began. A track of rests passes here,
    // but parseRoot refuses the recipe if no other layer exists.
    if (at == start) fail(f.at("notes"), "holds no notes");
    return at;
}

float endOf(const Layer& l) { return l.length < 0 ? 0 : l.start + l.length; }

Recipe parseRoot(const json& root, float& declaredLength) {
    Fields f(root, "");
    // Taken before anything else is checked, so a sound whose recipe fails later still reports how
    // long it meant to be. An unusable value is passed over here and refused further down.
    if (f.has("length")) {
        const json& v = f.raw("length");
        if (v.is_number() && v.get<double>() > 0 && v.get<double>() <= kMaxLength)
            declaredLength = v.get<float>();
    }
    Recipe r;
    r.frequency = f.integer("frequency", 22050, 8000, 48000);
    r.volume = f.number("volume", 1, 0, 4);
    r.loop = f.boolean("loop", false);
    if (f.has("layers")) {
        const json& layers = f.raw("layers");
        if (!layers.is_array()) fail("layers", "must be a list");
        for (std::size_t i = 0; i < layers.size(); ++i)
            r.layers.push_back(parseLayer(layers[i], "layers[" + std::to_string(i) + "]"));
    }
    float end = 0;
    if (f.has("tracks")) {
        const json& tracks = f.raw("tracks");
        if (!tracks.is_array()) fail("tracks", "must be a list");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            std::string where = "tracks[" + std::to_string(i) + "]";
            // The returned end can lie after the last note: "C4 -" at tempo 120 has a layer ending
            // at 0.5 but returns 1, which keeps the closing rest in a loop.
            end = std::max(end, parseTrack(tracks[i], where, r.layers));
        }
    }
    if (r.layers.empty()) fail("layers", "a recipe needs at least one layer or track");

    for (const Layer& l : r.layers) end = std::max(end, endOf(l));
    // A written length wins over the computed one, even when it is shorter than the layers.
    if (f.has("length")) {
        r.length = f.number("length", 0, 0.001f, kMaxLength);
    } else {
        // Happens when every layer is open-ended and there is no track to supply an end.
        if (end <= 0) fail("length", "missing (no layer gives one)");
        if (end > kMaxLength) fail("length", "the layers run past 60 seconds");
        r.length = end;
    }
    // Has to come last: a key not yet asked for would be refused as unknown.
    f.refuseOthers();
    return r;
}

}  // namespace

// Accepts a capital letter A to G, an optional # or b, and one octave digit from 0 to 8; anything
// else gives nullopt.
std::optional<float> noteFrequency(const std::string& name) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    // The step may leave 0 to 11, which the sum below absorbs: "Cb4" comes out as 59, the same as
    // "B3".
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // The size is compared first, so for "C#", where i is already past the last character, the
    // digit is not looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    int octave = name[i] - '0';
    // MIDI numbering, where A4 is 69 and each semitone multiplies the pitch by the twelfth root of
    // 2. "A4" gives 12 * 5 + 9 = 69, so 440 Hz; "C4" gives 60, about 261.6 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

ParsedRecipe parseRecipe(const std::string& jsonText) {
    ParsedRecipe out;
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::exception& e) {  // a syntax error, or a number such as 1e999
        out.error = RecipeError{"(file)", std::string("is not valid JSON: ") + e.what()};
        return out;
    }
    try {
        // declaredLength goes in by reference, so it keeps its value even when parseRoot throws
        // and no recipe is assigned.
        out.recipe = parseRoot(root, out.declaredLength);
    } catch (const Bad& bad) {
        out.error = bad.error;
    } catch (const json::exception& e) {
        // Every field is checked before it is read; this is the net under what nobody foresaw.
        out.error = RecipeError{"(file)", std::string("cannot be read: ") + e.what()};
    }
    return out;
}

}  // namespace hb::engine::audio
