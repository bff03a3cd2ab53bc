// Command-line parsing and the ZENTACFG.INI value rules.
#include "areakeep/options.h"

#include <gtest/gtest.h>

#include <set>

#include "areakeep/board_config.h"
#include "tests/support/case_name.h"
#include "text/letter_case.h"

namespace areakeep {
namespace {

// Checks how a command line becomes run options and how the value of a settings line is taken.
// Each OptionCase row gives a tail and a section count and the flags and section numbers
// parse_command_line must find, where A is 1 and Z is 26. The passed_over rows look at the same
// syntax from the other side and name the text that parsing leaves unused. The remaining tests
// cover the steps around the parsing: joining arguments into a tail, finding a host option hidden
// in an argument, and squeezing blanks in settings values.
struct OptionCase {
    std::string tail;
    std::int16_t section_count;
    bool sort, fix, drop, any, help;
    std::set<int> sections;
};

std::set<int> selected(const RunOptions& options) {
    std::set<int> out;
    // Sections count from 1, so the loop includes kMaxSections and leaves slot 0 unread.
    for (int n = 1; n <= kMaxSections; ++n) {
        if (options.section_selected[n]) out.insert(n);
    }
    return out;
}

TEST(ParseCommandLine, FindsEachOptionAsASubstring) {
    // A 35-character tail with no "/" before a letter.
    const std::string no_section = "/1/2/3 12345678901234567890 -x -y *";
    ASSERT_EQ(no_section.size(), 35u);
    // Options match anywhere, so "/12" sets sort through its "/1". "/HELP" counts in capitals
    // only, yet its "/H" still selects section 8 in either case. "/ALL" selects up to the section
    // count, but its own "/A" keeps section 1 even when the count is 0. A single letter is not
    // held to the count: "/z" gives 26 with 15 sections.
    const std::vector<OptionCase> cases{
        {"/12", 26, true, false, false, false, false, {}},
        {"/1/2/A/B/C/D", 26, true, true, false, true, false, {1, 2, 3, 4}},
        {"/help", 26, false, false, false, true, false, {8}},
        {"/HELP", 26, false, false, false, true, true, {8}},
        {"/z", 15, false, false, false, true, false, {26}},
        {"/ALL", 0, false, false, false, true, false, {1}},
        {"/all", 3, false, false, false, true, false, {1, 2, 3}},
        {"/B/A", 26, false, false, false, true, false, {1, 2}},
        {"/1", 26, true, false, false, false, false, {}},
        {"", 26, false, false, false, false, false, {}},
        {"/3 /Q", 26, false, false, true, true, false, {17}},
        {no_section, 26, true, true, true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tail '" + c.tail + "'");
        const RunOptions options = parse_command_line(c.tail, c.section_count);
        EXPECT_EQ(options.sort_catalogue, c.sort);
        EXPECT_EQ(options.fix_sizes, c.fix);
        EXPECT_EQ(options.drop_missing, c.drop);
        EXPECT_EQ(options.any_section, c.any);
        EXPECT_EQ(options.help_requested, c.help);
        EXPECT_EQ(selected(options), c.sections);
        EXPECT_EQ(options.option_line, "AREAKEEP " + zenta::board_upper(c.tail));
    }
}

struct PassedOverCase {
    const char* name;
    std::string tail;
    std::vector<std::string> named;  // each as "TEXT" or "TEXT of PIECE"
};

class PassedOverTest : public ::testing::TestWithParam<PassedOverCase> {};

TEST_P(PassedOverTest, NamesWhatTheParsingDoesNotTake) {
    std::vector<std::string> named;
    for (const PassedOver& p : passed_over(GetParam().tail)) {
        // Text equal to its piece means nothing of the piece was taken, as with "/4". Otherwise
        // the remainder is named with its piece: "/ALLX" gives up "/ALL" and leaves "X of /ALLX".
        named.push_back(p.text == p.piece ? p.text : p.text + " of " + p.piece);
    }
    EXPECT_EQ(named, GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassedOverTest,
    ::testing::Values(
        PassedOverCase{"every_option_taken", "/1/2/3 /A/b /ALL /all /HELP /z", {}},
        PassedOverCase{"nothing", "", {}},
        PassedOverCase{"blanks_and_lone_slashes", "  /A  //  / ", {}},
        PassedOverCase{"a_piece_nothing_takes", "/ALL/4", {"/4"}},
        PassedOverCase{"the_rest_of_a_number", "/12", {"2 of /12"}},
        PassedOverCase{"the_rest_of_a_word", "/Alpha /ALLX", {"lpha of /Alpha", "X of /ALLX"}},
        PassedOverCase{"help_only_in_capitals", "/help /HELPS", {"elp of /help", "S of /HELPS"}},
        PassedOverCase{"a_word_without_a_slash", "ALL /A", {"ALL"}},
        PassedOverCase{"before_a_slash", "x/1 a/b", {"x", "a"}},
        PassedOverCase{"a_letter_beyond_ascii", "/\x84 /A", {"/\x84"}},
        PassedOverCase{"a_digit_beyond_three", "/0 /9", {"/0", "/9"}}),
    testing_support::CaseName());

TEST(HiddenHostOption, IsABlankSeparatedPieceThatStartsWithADash) {
    const auto found = hidden_host_option({"/A", "/1/2/3/ALL --dry-run"});
    // Must stop the test here when nothing was found, because the next lines dereference the
    // optional.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->piece, "--dry-run");
    EXPECT_EQ(found->argument, "/1/2/3/ALL --dry-run");
    // The fallback is an empty HiddenOption, so a missing result fails the comparison instead of
    // reading an empty optional. The double blank shows that blanks in a row do no harm.
    EXPECT_EQ(hidden_host_option({"/A  -n /B"}).value_or(HiddenOption{}).piece, "-n");
    // A dash inside a piece, or after a slash, does not make a host option.
    EXPECT_FALSE(hidden_host_option({"/A-x", "/B/-", "a-b"}));
    EXPECT_FALSE(hidden_host_option({}));
}

TEST(ParseCommandLine, OptionLineIsUpperCased) {
    EXPECT_EQ(parse_command_line("/b", 26).option_line, "AREAKEEP /B");
    // Byte 84 becoming 8E shows that upper-casing reaches letters beyond ASCII, as code page 437
    // places them.
    EXPECT_EQ(parse_command_line("/\x84", 26).option_line, "AREAKEEP /\x8E");
}

TEST(CommandTail, JoinsArgumentsAndDropsLeadingBlanksOnly) {
    EXPECT_EQ(command_tail({}), "");
    EXPECT_EQ(command_tail({"/1/2", "/A"}), "/1/2 /A");
    // Blanks are dropped after joining and at the front alone: the blank inside "/A " stays.
    EXPECT_EQ(command_tail({"  /1", "/A "}), "/1 /A ");
    EXPECT_EQ(command_tail({"", "", "/A"}), "/A");
    EXPECT_EQ(command_tail({"   "}), "");
}

TEST(ConfigValue, TakesTheSqueezedTextAfterTheFirstEquals) {
    // Without an equals sign the whole line is the value, squeezed; with several, the later ones
    // belong to the value, so "a=b=c" gives "b=c".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Path =  C:\\BBS   FILES  ", "C:\\BBS FILES"},
        {"Dir=  C:\\FILES\\A  ", "C:\\FILES\\A"},
        {"Title=Games   and   Fun", "Games and Fun"},
        {"Title=Tab\there", "Tab\there"},
        {"  no  equals   here ", "no equals here"},
        {"Home=", ""},
        {"a=b=c", "b=c"},
        {"=", ""},
        {"", ""},
        {"     ", ""},
    };
    for (const auto& [line, value] : cases) {
        SCOPED_TRACE("line '" + line + "'");
        EXPECT_EQ(config_value(line), value);
    }
}

TEST(SqueezeBlanks, OnlyTheBlankCounts) {
    // A tab breaks a run of blanks, so in "a \t b" each blank stands alone and both stay.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  a  b  ", "a b"},   {"a", "a"},         {"", ""},
        {"    ", ""},          {"\ta\t", "\ta\t"}, {"a \t b", "a \t b"},
        {"x    y z", "x y z"},
    };
    for (const auto& [text, squeezed] : cases) {
        SCOPED_TRACE("text '" + text + "'");
        EXPECT_EQ(squeeze_blanks(text), squeezed);
    }
}

}  // namespace
}  // namespace areakeep
