/*
 * Checks how a command line is split into host options and the DOS arguments left over, and how
 * the usage text tells these options. A table of cases goes through one parameterised test, which
 * scans with kOwn as the program's own options and compares the rest, the flags, the --html value
 * and the two refusal fields. Separate tests cover a scan with no own table, repeated options and
 * the layout of the usage text. The last one joins both halves: each declared option must scan
 * without refusal and appear in the usage.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_name.h"

namespace zenta {
namespace {

// An empty second field makes the option a flag; a word there makes it take a value. The order
// counts: the usage test takes the first two entries, so the value options must stay in front of
// --follow.
constexpr HostOption kOwn[] = {
    {"--html", "FILE", "a page"},
    {"--text", "FILE", "a list"},
    {"--follow", "", "follow a symlink"},
};

// An empty string in html, unknown or missing stands for "not set", since the test folds absent
// values to "" before it compares them.
struct ScanCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;
    std::string flags;  // d(ry-run) h(elp) v(ersion) q(uiet) f(ollow), in that order
    std::string html;   // the --html value, "" when none
    std::string unknown;
    std::string missing;
};

// Letters are added in this fixed order, not in that of the command line: --quiet --dry-run --help
// --version still gives "dhvq".
std::string flags_of(const HostOptions& o) {
    std::string flags;
    if (o.dry_run) flags += 'd';
    if (o.help) flags += 'h';
    if (o.version) flags += 'v';
    if (o.quiet) flags += 'q';
    if (o.given("--follow")) flags += 'f';
    return flags;
}

class HostOptionScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(HostOptionScanTest, SplitsHostOptionsFromTheDosLine) {
    const ScanCase& c = GetParam();
    const HostOptions o = scan_host_options(c.args, kOwn);
    EXPECT_EQ(o.rest, c.rest);
    EXPECT_EQ(flags_of(o), c.flags);
    EXPECT_EQ(o.value("--html").value_or(""), c.html);
    EXPECT_EQ(o.unknown.value_or(""), c.unknown);
    EXPECT_EQ(o.missing_value.value_or(""), c.missing);
    // Refusal must follow from the two error fields alone. With --help --nope the help flag is set
    // and the line is refused all the same.
    EXPECT_EQ(o.refused(), !c.unknown.empty() || !c.missing.empty());
}

// The cases fix where a value ends. In "--html -x /A" the -x starts with a dash, so it is not
// taken as the value: --html is told as missing one, -x is scanned for itself and is unknown, and
// /A stays in the rest. A lone "-" is taken as a value, yet is unknown where no option waits for
// one. After "=" any text will do, so "--html=a=b.html" splits at the first "=".
INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionScanTest,
    ::testing::Values(
        ScanCase{"nothing", {}, {}, "", "", "", ""},
        ScanCase{"dos_only", {"/1/2", "/A"}, {"/1/2", "/A"}, "", "", "", ""},
        ScanCase{"every_flag_anywhere",
                 {"/1", "--quiet", "--dry-run", "/A", "--help", "--version"},
                 {"/1", "/A"},
                 "dhvq",
                 "",
                 "",
                 ""},
        ScanCase{"value_as_next", {"--html", "out.html", "/A"}, {"/A"}, "", "out.html", "", ""},
        ScanCase{"value_after_equals", {"--html=a=b.html"}, {}, "", "a=b.html", "", ""},
        ScanCase{
            "value_after_equals_may_start_with_a_dash", {"--html=-odd"}, {}, "", "-odd", "", ""},
        ScanCase{"next_value_is_no_option", {"--html", "--dry-run"}, {}, "d", "", "", "--html"},
        ScanCase{"next_value_is_no_short_option",
                 {"--html", "-x", "/A"},
                 {"/A"},
                 "",
                 "",
                 "-x",
                 "--html"},
        ScanCase{"dash_alone_is_standard_output", {"--html", "-"}, {}, "", "-", "", ""},
        ScanCase{"own_flag", {"--follow", "/A"}, {"/A"}, "f", "", "", ""},
        ScanCase{"own_flag_refuses_a_value", {"--follow=yes"}, {}, "", "", "--follow=yes", ""},
        ScanCase{"last_value_wins", {"--html=1", "--html=2"}, {}, "", "2", "", ""},
        ScanCase{"value_missing", {"/A", "--html"}, {"/A"}, "", "", "", "--html"},
        ScanCase{"misspelt", {"--dryrun", "/ALL"}, {"/ALL"}, "", "", "--dryrun", ""},
        ScanCase{"first_unknown_kept", {"--x", "--y"}, {}, "", "", "--x", ""},
        ScanCase{"unknown_beside_help", {"--help", "--nope"}, {}, "h", "", "--nope", ""},
        ScanCase{"flag_refuses_a_value", {"--quiet=yes"}, {}, "", "", "--quiet=yes", ""},
        ScanCase{"bare_double_dash", {"--"}, {}, "", "", "--", ""},
        ScanCase{"short_help", {"-h", "/A"}, {"/A"}, "h", "", "", ""},
        ScanCase{"short_help_as_dos_asks", {"-?"}, {}, "h", "", "", ""},
        ScanCase{"short_help_refuses_a_value", {"-h=1"}, {}, "", "", "-h=1", ""},
        ScanCase{"single_dash_is_an_option", {"-n", "/ALL"}, {"/ALL"}, "", "", "-n", ""},
        ScanCase{"dash_alone_is_an_option", {"-"}, {}, "", "", "-", ""},
        ScanCase{"dash_inside_is_dos", {"/A-x", "a -b"}, {"/A-x", "a -b"}, "", "", "", ""}),
    testing_support::CaseName());

TEST(HostOptionScanTest, AProgramWithoutValueOptionsRefusesOne) {
    // With no own table --html is unknown and takes nothing, so "x" stays behind as a DOS
    // argument.
    const HostOptions o = scan_host_options({"--html", "x"});
    EXPECT_EQ(o.unknown.value_or(""), "--html");
    EXPECT_EQ(o.rest, std::vector<std::string>{"x"});
}

// A program that refuses a repeated option, or merges its values, sees
// each one given, in order.
TEST(HostOptionScanTest, EveryValueOfARepeatedOptionIsKeptInOrder) {
    const HostOptions o = scan_host_options({"--html=1", "--text", "t", "--html", "2"}, kOwn);
    EXPECT_EQ(o.times_given("--html"), 2u);
    EXPECT_EQ(o.times_given("--text"), 1u);
    EXPECT_EQ(o.times_given("--json"), 0u);
    // Both spellings, "--html=1" and "--html 2", feed the same list; value() then gives its last
    // entry.
    EXPECT_EQ(o.all_values.at("--html"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(o.value("--html").value_or(""), "2");
}

// The texts start two spaces after the longest option: "--html FILE" has 11 characters, so
// "--dry-run" with 9 is followed by four spaces.
TEST(HostOptionsUsageTest, TellsTheOwnOptionsFirstInOneColumn) {
    EXPECT_EQ(host_options_usage(std::span(kOwn).first(2)),
              "Host options:\n"
              "  --html FILE  a page\n"
              "  --text FILE  a list\n"
              "  --dry-run    change nothing; tell on standard error what a real run would change\n"
              "  --quiet      no screen transcript when standard output is not a terminal\n"
              "  --help       this text (also -h, -?)\n"
              "  --version    the version\n");
}

TEST(HostOptionsUsageTest, EveryDeclaredOptionIsScannedAndTold) {
    for (const auto table : {std::span<const HostOption>(kOwn), kCommonHostOptions}) {
        for (const HostOption& option : table) {
            const std::string name(option.name);
            // A value option needs an argument after it, or the scan would refuse it as missing
            // its value.
            const HostOptions o = option.value.empty() ? scan_host_options({name}, kOwn)
                                                       : scan_host_options({name, "v"}, kOwn);
            EXPECT_FALSE(o.refused()) << name;
            EXPECT_TRUE(o.given(name) || o.value(name) == "v") << name;
            // The two spaces look for the name at its indent in the option column.
            EXPECT_NE(host_options_usage(kOwn).find("  " + name), std::string::npos) << name;
        }
    }
}

}  // namespace
}  // namespace zenta
