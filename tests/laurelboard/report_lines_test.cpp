// The texts of the report's lines: megabyte figures, count and volume
// lines, pair lines and the title block.
#include "laurelboard/report_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace laurelboard {
namespace {

// Megabytes as the user file loader makes them: the single-precision byte
// total divided by 1048576.
float megabytes(double bytes) {
    return static_cast<float>(bytes) / 1048576.0f;
}

struct MegabyteCase {
    double bytes;
    const char* text;
};

void PrintTo(const MegabyteCase& c, std::ostream* os) {
    *os << c.bytes << " bytes";
}

class MegabyteText : public testing::TestWithParam<MegabyteCase> {};

TEST_P(MegabyteText, ShowsAtMostThreeDecimalsCut) {
    EXPECT_EQ(megabyte_text(megabytes(GetParam().bytes)), GetParam().text) << GetParam().bytes;
}

INSTANTIATE_TEST_SUITE_P(BoardExamples, MegabyteText,
                         testing::Values(MegabyteCase{1500000, " 1.430 Mb"},
                                         MegabyteCase{123456789, " 117.737 Mb"},
                                         MegabyteCase{1572864, " 1.5 Mb"},
                                         MegabyteCase{2097152, " 2 Mb"}, MegabyteCase{0, " 0 Mb"},
                                         MegabyteCase{65536, " .062 Mb"},
                                         MegabyteCase{12945, " .012 Mb"},  // 1.234531E-2
                                         MegabyteCase{5000, " .004 Mb"},   // 4.768372E-3
                                         MegabyteCase{4096, " .003 Mb"},   // 3.90625E-3, six digits
                                         MegabyteCase{1049, " .001 Mb"},   // just above 0.001
                                         MegabyteCase{10485, " .009 Mb"}));

// Other exponent forms keep their whole number text: cutting them after
// three decimals would drop the exponent and misstate the figure.
INSTANTIATE_TEST_SUITE_P(OtherExponents, MegabyteText,
                         testing::Values(MegabyteCase{1048, " 9.994507E-4 Mb"},  // just below 0.001
                                         MegabyteCase{1024, " 9.765625E-4 Mb"},
                                         MegabyteCase{1, " 9.536743E-7 Mb"},
                                         MegabyteCase{1048576.0 * 1e7, " 1E+7 Mb"},
                                         MegabyteCase{1048576.0 * 12345678, " 1.234568E+7 Mb"}));

// A negative figure (a negative byte line) keeps its sign in every form.
INSTANTIATE_TEST_SUITE_P(Negative, MegabyteText,
                         testing::Values(MegabyteCase{-1500000, "-1.430 Mb"},
                                         MegabyteCase{-12945, "-.012 Mb"},
                                         MegabyteCase{-5000, "-.004 Mb"}));

TEST(MegabyteText, PlainFormsBelowATenthAreCut) {
    EXPECT_EQ(megabyte_text(1.0f / 64), " .015 Mb");  // .015625
    EXPECT_EQ(megabyte_text(1e-2f), " .01 Mb");       // rounds to seven digits as .01
}

struct LineCase {
    std::string name;
    float figure;
    std::string line;
};

TEST(CountLine, DotsFillNameAndCountFields) {
    const LineCase cases[] = {
        {"JANE DOE", 57, "JANE DOE" + std::string(20, '.') + " 57"},
        {"JOHN SMITH", 1234, "JOHN SMITH" + std::string(16, '.') + " 1234"},
        {"ABCDEFGHIJKLMNOPQRSTU", 57, "ABCDEFGHIJKLMNOPQRSTU" + std::string(7, '.') + " 57"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 57,
         "ABCDEFGHIJKLMNOPQRSTUVWXY" + std::string(7, '.') + " 57"},
        {"BIG", 12345678, "BIG" + std::string(18, '.') + " 1.234568E+7"},
        {"NEG", -5, "NEG" + std::string(18, '.') + std::string(8, '.') + "-5"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(count_line(c.name, c.figure), c.line) << c.name;
    EXPECT_EQ(count_line("JANE DOE", 57).size(), 31u);
    EXPECT_EQ(count_line("ABCDEFGHIJKLMNOPQRSTUVWXY", 57).size(), 35u);
}

TEST(VolumeLine, DotsFillNameAndMegabyteFields) {
    const LineCase cases[] = {
        {"JANE DOE", megabytes(123456789), "JANE DOE" + std::string(13, '.') + " 117.737 Mb"},
        {"ALICE", megabytes(2097152),
         "ALICE" + std::string(15, '.') + std::string(7, '.') + " 2 Mb"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", megabytes(1),
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 9.536743E-7 Mb"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(volume_line(c.name, c.figure), c.line) << c.name;
    EXPECT_EQ(volume_line("JANE DOE", megabytes(123456789)).size(), 32u);
}

TEST(PairLine, RightHandLineStartsInColumn42) {
    const std::string right = "RIGHT";
    const std::string normal = count_line("JANE DOE", 57);                 // 31
    const std::string wide = count_line("ABCDEFGHIJKLMNOPQRSTUVWXY", 57);  // 35
    EXPECT_EQ(pair_line(normal, right), normal + std::string(10, ' ') + right);
    EXPECT_EQ(pair_line(volume_line("JANE DOE", 1), right).find(right), 41u);
    EXPECT_EQ(pair_line(wide, right), wide + std::string(6, ' ') + right);
    EXPECT_EQ(pair_line(std::string(40, 'x'), right), std::string(40, 'x') + " " + right);
}

TEST(PairLine, LongLeftLineKeepsOneBlankBeforeTheRight) {
    // A 41-character left line would otherwise run its figure into the name
    // on the right; longer ones the same.
    for (const std::size_t length : {41u, 42u, 60u}) {
        const std::string left(length, 'x');
        EXPECT_EQ(pair_line(left, "JANE"), left + " JANE") << length;
    }
}

TEST(TitleBlock, DateLineOnlyWhenDated) {
    const std::string banner = std::string(14, ' ') + "Laurelboard v2.0";
    EXPECT_EQ(title_block(true, "05 Jan 92"),
              (std::vector<std::string>{
                  "", banner, "", std::string(23, ' ') + "Top 10 List For 05 Jan 92", "", ""}));
    EXPECT_EQ(title_block(false, "05 Jan 92"), (std::vector<std::string>{"", banner, "", ""}));
}

}  // namespace
}  // namespace laurelboard
