#include "host/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zenta {
namespace {

constexpr std::string_view kWithValue[] = {"--html", "--text"};

struct ScanCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;
    std::string flags;  // d(ry-run) h(elp) v(ersion) q(uiet), in that order
    std::string html;   // the --html value, "" when none
    std::string unknown;
    std::string missing;
};

std::string flags_of(const HostOptions& o) {
    std::string flags;
    if (o.dry_run) flags += 'd';
    if (o.help) flags += 'h';
    if (o.version) flags += 'v';
    if (o.quiet) flags += 'q';
    return flags;
}

class HostOptionScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(HostOptionScanTest, SplitsHostOptionsFromTheDosLine) {
    const ScanCase& c = GetParam();
    const HostOptions o = scan_host_options(c.args, kWithValue);
    EXPECT_EQ(o.rest, c.rest);
    EXPECT_EQ(flags_of(o), c.flags);
    EXPECT_EQ(o.value("--html").value_or(""), c.html);
    EXPECT_EQ(o.unknown.value_or(""), c.unknown);
    EXPECT_EQ(o.missing_value.value_or(""), c.missing);
    EXPECT_EQ(o.refused(), !c.unknown.empty() || !c.missing.empty());
}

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
        ScanCase{"value_may_start_with_dashes", {"--html", "--odd"}, {}, "", "--odd", "", ""},
        ScanCase{"last_value_wins", {"--html=1", "--html=2"}, {}, "", "2", "", ""},
        ScanCase{"value_missing", {"/A", "--html"}, {"/A"}, "", "", "", "--html"},
        ScanCase{"misspelt", {"--dryrun", "/ALL"}, {"/ALL"}, "", "", "--dryrun", ""},
        ScanCase{"first_unknown_kept", {"--x", "--y"}, {}, "", "", "--x", ""},
        ScanCase{"unknown_beside_help", {"--help", "--nope"}, {}, "h", "", "--nope", ""},
        ScanCase{"flag_refuses_a_value", {"--quiet=yes"}, {}, "", "", "--quiet=yes", ""},
        ScanCase{"bare_double_dash", {"--"}, {}, "", "", "--", ""},
        ScanCase{"single_dash_is_dos", {"-x", "/HELP"}, {"-x", "/HELP"}, "", "", "", ""}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(HostOptionScanTest, AProgramWithoutValueOptionsRefusesOne) {
    const HostOptions o = scan_host_options({"--html", "x"});
    EXPECT_EQ(o.unknown.value_or(""), "--html");
    EXPECT_EQ(o.rest, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace zenta
