// A settings file's start looked at before the board reads it.
#include "board/settings_check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace zenta {
namespace {

struct RefusalCase {
    const char* name;
    // Owned as a string because one case builds its start at run time from kSettingsLook.
    std::string start;
    std::string found;  // what the refusal names; "" for none
};

class SettingsRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SettingsRefusalTest, NamesWhatWasFound) {
    const RefusalCase& c = GetParam();
    const auto refusal = settings_refusal("ZENTACFG.INI", c.start);
    if (c.found.empty()) {
        EXPECT_FALSE(refusal) << *refusal;
    } else {
        // Asserted, not expected: the lines below dereference the refusal, so the test must stop
        // here when there is none.
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->starts_with("ZENTACFG.INI ")) << *refusal;
        EXPECT_NE(refusal->find(c.found), std::string::npos) << *refusal;
    }
}

// The mark is a literal of its own because a hex escape takes every hex digit after it: "\xBF5"
// would be read as one escape. A marked start is refused for its mark even where its line end is
// right. "5" alone is refused for having no line end, but kSettingsLook bytes without one pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusalTest,
    ::testing::Values(RefusalCase{"cr_lf", "5\r\nName=x\r\n", ""},
                      RefusalCase{"byte_order_mark",
                                  "\xEF\xBB\xBF"
                                  "5\r\n",
                                  "byte order mark"},
                      RefusalCase{"byte_order_mark_alone", "\xEF\xBB\xBF", "byte order mark"},
                      RefusalCase{"lf_alone", "5\nName=x\n", "LF alone"},
                      RefusalCase{"lf_first_then_cr_lf", "5\nName=x\r\n", "LF alone"},
                      RefusalCase{"an_empty_first_line_of_lf", "\n5\r\n", "LF alone"},
                      // Only the first line end is looked at: a later LF is the board's.
                      RefusalCase{"cr_lf_then_lf", "5\r\nName=x\n", ""},
                      RefusalCase{"cr_alone", "5\rName=x\r", "no CR LF"},
                      RefusalCase{"one_line_without_an_end", "5", "no CR LF"},
                      // An empty file is left to the board's reading (input past end).
                      RefusalCase{"empty", "", ""},
                      RefusalCase{"a_first_line_longer_than_the_look",
                                  std::string(kSettingsLook, 'x'), ""}),
    testing_support::CaseName());

TEST(SettingsLines, SplitAtCrLfOnly) {
    // The lone LF stays inside "b\nc", two CR LF in a row give an empty line, and "d" counts
    // though nothing ends it.
    EXPECT_EQ(settings_lines("a\r\nb\nc\r\n\r\nd"),
              (std::vector<std::string_view>{"a", "b\nc", "", "d"}));
    EXPECT_TRUE(settings_lines("").empty());
}

TEST(SettingsWarning, QuotesTheStartOfTheTextAsTheTranscriptShowsIt) {
    EXPECT_EQ(settings_warning("LAURLCFG.DAT", 4, "Dir=\tC:", "holds a tab"),
              "LAURLCFG.DAT line 4: 'Dir=\u25CBC:' holds a tab");
    // 70 characters are cut to 60, and the dots mark the cut.
    EXPECT_EQ(settings_quote(std::string(70, 'N')), std::string(60, 'N') + "...");
}

}  // namespace
}  // namespace zenta
