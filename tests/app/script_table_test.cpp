// The automation language is one table: every command and check is an entry with its usage and
// word count, the README's Automation section names them all, and `--script-help` lists them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ScriptCommands.h"
#include "support/RunProgram.h"

namespace {

using hb::engine::kAnyCount;

// Checks that three descriptions of the automation language agree: the entries from
// scriptCommands() and scriptExpectations(), the README, and what the built program prints. Each
// test walks the tables and looks for every entry in the other text, so text for something no
// longer in the tables goes unnoticed. automationSection() supplies the README part, cut from its
// heading to the next "## " heading or the end of the file; "### " subheadings stay inside. An
// unreadable file or a missing heading gives an empty string, which the caller has to check.
std::string automationSection() {
    std::ifstream in(std::string(HAULBAY_SOURCE_DIR) + "/README.md");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const auto from = text.find("## Automation");
    if (from == std::string::npos) return {};
    const auto to = text.find("\n## ", from + 1);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(ScriptTable, EveryEntrySaysHowItIsWritten) {
    ASSERT_FALSE(hb::engine::scriptCommands().empty());
    for (const auto* c : hb::engine::scriptCommands()) {
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_EQ(c->usage.rfind(c->name, 0), 0u) << c->name << ": usage \"" << c->usage << "\"";
        EXPECT_FALSE(c->summary.empty()) << c->name;
        EXPECT_TRUE(c->run) << c->name;
        EXPECT_GE(c->minArgs, 0) << c->name;
        EXPECT_TRUE(c->maxArgs == kAnyCount || c->maxArgs >= c->minArgs) << c->name;
    }
    for (const auto* e : hb::engine::scriptExpectations()) {
        EXPECT_EQ(e->usage.rfind("expect " + e->kind, 0), 0u) << e->kind << ": usage \"" << e->usage << "\"";
        EXPECT_FALSE(e->summary.empty()) << e->kind;
        EXPECT_TRUE(e->check) << e->kind;
        EXPECT_GE(e->argCount, 0) << e->kind;
    }
}

TEST(ScriptTable, ReadmeNamesEveryCommandAndCheck) {
    const std::string section = automationSection();
    ASSERT_FALSE(section.empty()) << "README.md has no Automation section";
    for (const auto* c : hb::engine::scriptCommands()) {
        // The opening backtick and the closing space or backtick make it a whole-word match:
        // `frames 3` names "frames" but not "frame".
        const bool named = section.find("`" + c->name + " ") != std::string::npos ||
                           section.find("`" + c->name + "`") != std::string::npos;
        EXPECT_TRUE(named) << "the README's Automation section does not name the command " << c->name;
    }
    // The checks are listed as `expect pref|active|...`, or given on their own.
    const auto list = section.find("`expect ");
    ASSERT_NE(list, std::string::npos);
    // The 8 skips "`expect " and the text runs to the closing backtick. Bars are added at both
    // ends so the first and last kinds match like the middle ones: `expect a|b` becomes "|a|b|".
    const std::string kinds = "|" + section.substr(list + 8, section.find('`', list + 1) - list - 8) + "|";
    for (const auto* e : hb::engine::scriptExpectations()) {
        // The second form accepts a kind that is followed by its arguments.
        const bool named = kinds.find("|" + e->kind + "|") != std::string::npos ||
                           kinds.find("|" + e->kind + " ") != std::string::npos;
        EXPECT_TRUE(named) << "the README's Automation section does not name the check expect " << e->kind;
    }
}

TEST(ScriptTable, HelpListsEveryEntry) {
    const auto run = hb::test::runCommand(std::string(HAULBAY_BINARY) + " --script-help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto* c : hb::engine::scriptCommands())
        EXPECT_NE(run.output.find("  " + c->usage + " "), std::string::npos) << c->name << "\n" << run.output;
    for (const auto* e : hb::engine::scriptExpectations())
        EXPECT_NE(run.output.find("  " + e->usage + " "), std::string::npos) << e->kind << "\n" << run.output;
}

}  // namespace
