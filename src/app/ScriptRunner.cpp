/*
 * Turns script text into game steps and a verdict. runText splits each line with tokenize and
 * hands the words to runLine, which looks the command up and runs it with a fresh context; through
 * that context a command can step frames, test conditions and start or clear traces. A frame goes
 * through stepFrame first and prints the traced objects after it. The loop and fail share line_,
 * so a message names the line being run, and the exit code follows from the tallies.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "platform/Physics.h"

namespace hb::app {

std::string traceLine(const std::string& name, const GameObject& object) {
    const Vec3 p = object.transform.position();
    float kmh = 0;
    if (const auto* body = object.getComponentInParent<Rigidbody>())
        kmh = glm::dot(body->velocity, body->transform().forward()) * 3.6f;
    // Both cut-offs are half of the last printed digit: with two decimals -0.004 km/h would print
    // as -0.00 and 359.996 degrees as 360.00. Change them together with the format.
    if (std::abs(kmh) < 0.005f) kmh = 0;  // standing: no "-0.00"
    float yaw = object.transform.eulerAngles().y;
    if (yaw >= 359.995f) yaw = 0;  // a hair short of straight on reads 0.00, not 360.00
    return fmt::format("trace {} {:.3f} {:.3f} {:.3f} {:.2f} {:.2f}", name, p.x, p.y, p.z, yaw, kmh);
}

// The double quotes stay in the word, which keeps a string distinct from a bare word: say "a b" #
// x gives the two words say and "a b". A blank or comment-only line succeeds with no words.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside a string a backslash takes the next character as it stands, so \" does not
            // close the string and \n is a plain n.
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else if (c == '"') {
                cur += '"';
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '#') break;
        // The cast is needed because isspace is undefined for negative values, which bytes above
        // 127 can be. A carriage return counts as space, so Windows line ends do no harm.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            cur += '"';
        } else {
            cur += c;
        }
        inWord = true;
    }
    if (quoted) {
        error = "a string is not closed with \"";
        return false;
    }
    if (inWord) words.push_back(cur);
    return true;
}

ScriptRunner::ScriptRunner(engine::World& world, std::ostream& out) : world_(world), out_(out) {
    stepFrame = [this](float dt) { world_.frame(dt); };
}

void ScriptRunner::frame() {
    stepFrame(1.0f / frameRate);
    printTraces();
}

void ScriptRunner::printTraces() {
    // Taken before the loop, which may erase the last trace; its "gone" line still has to be
    // flushed.
    const bool any = !traces_.empty();
    for (auto it = traces_.begin(); it != traces_.end();) {
        if (GameObject* o = it->object.tryGet()) {
            out_ << traceLine(it->name, *o) << '\n';
            ++it;
        } else {
            // Destroyed, or gone with its scene: said once, then no more.
            out_ << "trace " << it->name << " gone\n";
            it = traces_.erase(it);
        }
    }
    // Whoever reads the lines steers by them: they leave with their frame.
    if (any) out_.flush();
}

void ScriptRunner::fail(const std::string& message) {
    ++failed_;
    out_ << "FAIL line " << line_ << ": " << message << std::endl;
}

int ScriptRunner::runFile(const std::string& path) {
    std::error_code ec;
    // A folder opens like a file and reads as an empty script that passes.
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path);
    if (!in.is_open()) {
        out_ << "ERROR line 0: cannot read the script " << path << std::endl;
        out_ << "0 passed, 0 failed" << std::endl;
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str());
}

// line_ starts over with each text, while tallies and traces carry on from an earlier call. Blank
// lines are counted too, so the numbers match the script as an editor shows it.
int ScriptRunner::runText(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    line_ = 0;
    int code = 0;
    while (std::getline(in, raw)) {
        ++line_;
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(raw, words, error) || (!words.empty() && !runLine(words, error))) {
            out_ << "ERROR line " << line_ << ": " << error << std::endl;
            code = 2;
            break;
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    // A stopped script keeps its 2 even if expectations failed before it stopped.
    if (code == 0 && failed_ > 0) code = 1;
    return code;
}

engine::ScriptContext ScriptRunner::context() {
    engine::ScriptContext ctx{world_, [this] { frame(); }, frameRate, &out_, {}, {}};
    ctx.condition = [this](const std::vector<std::string>& words, std::size_t* used) {
        // Builds a context of its own, because ctx is a local that is gone once context() has
        // returned.
        engine::ScriptContext inner = context();
        return condition(inner, words, used);
    };
    ctx.trace = [this](const std::string& name, GameObject* object) {
        if (object)
            traces_.push_back({name, Ref<GameObject>(object)});
        else
            traces_.clear();
    };
    return ctx;
}

engine::CommandResult ScriptRunner::condition(engine::ScriptContext& ctx, const std::vector<std::string>& words,
                                              std::size_t* used) {
    using engine::CommandResult;
    if (words.empty()) return CommandResult::error("expect what?");
    const auto* entry = engine::findScriptExpectation(words[0]);
    if (!entry) return CommandResult::error(fmt::format("unknown expectation \"{}\"", words[0]));
    const auto count = static_cast<std::size_t>(entry->argCount);
    if (words.size() < 1 + count) return CommandResult::error("usage: " + entry->usage);
    // Counts the argument words without the expectation's name. With four words and an argCount of
    // 2, used becomes 2 and the fourth word is left to the caller.
    if (used) *used = count;
    const std::vector<std::string> values(words.begin() + 1, words.begin() + 1 + static_cast<long>(count));
    CommandResult r = entry->check(ctx, values);
    // A check that only ran has held.
    if (r.outcome == CommandResult::Outcome::Done) r.outcome = CommandResult::Outcome::Passed;
    return r;
}

bool ScriptRunner::runLine(const std::vector<std::string>& a, std::string& error) {
    using Outcome = engine::CommandResult::Outcome;
    const auto* entry = engine::findScriptCommand(a[0]);
    if (!entry) {
        error = fmt::format("unknown command \"{}\"", a[0]);
        return false;
    }
    const std::vector<std::string> args(a.begin() + 1, a.end());
    const auto count = static_cast<int>(args.size());
    if (count < entry->minArgs || (entry->maxArgs != engine::kAnyCount && count > entry->maxArgs)) {
        error = "usage: " + entry->usage;
        return false;
    }
    engine::ScriptContext ctx = context();
    const engine::CommandResult r = entry->run(ctx, args);
    switch (r.outcome) {
        case Outcome::Done: break;
        case Outcome::Passed: ++passed_; break;
        // A failed expectation still returns true, so the script goes on; the error case alone
        // returns false and ends it.
        case Outcome::Failed: fail(r.message); break;
        case Outcome::Error: error = r.message; return false;
    }
    return true;
}

}  // namespace hb::app
