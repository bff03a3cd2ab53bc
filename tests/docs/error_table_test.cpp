// The error codes table of zenta-files(5) against the meanings the programs
// print: every code a run on a host can report has its row, every row's
// meaning is the program's own word for word, and no code is left out
// without a reason below.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/error.h"

namespace {

using zenta::ErrorCode;

// Codes no run on a host reports, and why; every other code must be in
// the table.
const std::map<int, const char*> kNotOnAHost = {
    {5, "only a record length below 1 or a place off the screen, which the programs never ask"},
    {11, "no division of the programs can have a zero divisor"},
    {27, "no printer"},
    {52, "the programs' own use of their file numbers"},
    {54, "the programs' own use of their file modes"},
    {55, "the programs' own use of their file numbers"},
    {57, "no host failure maps onto it"},
    {63, "record numbers come from counts that are always in range"},
    {71, "no host failure maps onto it"},
};

// Rows "CODE@MEANING@T{" of the first table after ".SH ERROR CODES".
std::map<int, std::string> page_table() {
    std::ifstream page(ZENTA_SOURCE_DIR "/docs/zenta-files.5");
    EXPECT_TRUE(page) << "docs/zenta-files.5 not readable";
    std::map<int, std::string> rows;
    std::string line;
    bool in_section = false;
    bool in_table = false;
    const std::regex row(R"(^(\d+)@([^@]+)@T\{$)");
    while (std::getline(page, line)) {
        if (line == ".SH ERROR CODES") in_section = true;
        if (!in_section) continue;
        if (line == ".TS") in_table = true;
        if (line == ".TE") break;
        std::smatch m;
        if (in_table && std::regex_match(line, m, row)) {
            const int code = std::stoi(m[1]);
            EXPECT_FALSE(rows.contains(code)) << "code " << code << " has two rows";
            rows[code] = m[2];
        }
    }
    return rows;
}

std::set<int> all_codes() {
    std::set<int> codes;
    for (int value = 0; value < 256; ++value) {
        const std::string meaning = zenta::code_meaning(static_cast<ErrorCode>(value));
        if (meaning != "unknown error") codes.insert(value);
    }
    return codes;
}

TEST(ErrorTable, EveryRowHasTheMeaningTheProgramsPrint) {
    const std::map<int, std::string> rows = page_table();
    ASSERT_FALSE(rows.empty()) << "no error code table found";
    for (const auto& [code, meaning] : rows) {
        EXPECT_EQ(meaning, zenta::code_meaning(static_cast<ErrorCode>(code))) << "code " << code;
    }
}

TEST(ErrorTable, EveryCodeAHostCanRaiseHasARowAndNoOtherDoes) {
    const std::map<int, std::string> rows = page_table();
    for (const int code : all_codes()) {
        const bool excused = kNotOnAHost.contains(code);
        EXPECT_NE(rows.contains(code), excused)
            << "code " << code << " (" << zenta::code_meaning(static_cast<ErrorCode>(code)) << ") "
            << (excused ? "is in the table, though no host raises it" : "has no row");
    }
    for (const auto& [code, reason] : kNotOnAHost) {
        EXPECT_TRUE(all_codes().contains(code)) << "code " << code << " is no board code";
    }
}

}  // namespace
