// The board configuration reader as a program that handles no failure reads
// it: the first failure ends the reading with its own code, and a whole file
// gives every value, with the 26 places respected.
#include "board/board_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/board/data_file_fixture.h"
#include "tests/support/board_dir.h"

namespace zenta_test {
namespace {

using testing_support::crlf;

// Writes configuration files to a scratch board, reads them back with read_board_config and checks
// the values or the error code. config_lines builds a well-formed file from the directories and
// titles a test gives it, and the failure cases cut such a file short or replace it. The
// FirstFailure fixture supplies the reads object that makes a failure come out as an exception.
constexpr int kNumber = 2;

// Blocks 1 and 2 of one line, block 3 of 13, then blocks 4 to 7.
std::vector<std::string> config_lines(const std::vector<std::string>& dirs,
                                      const std::vector<std::string>& titles) {
    std::vector<std::string> lines{"1", "Name= X", "1", "Port= 1", "13", "Home= C:\\BBS"};
    // Home, these 11 lines and CD make up the 13 that block 3 announces; with any other number the
    // blocks after it would be read out of step.
    for (int i = 2; i <= 12; ++i) lines.push_back("L" + std::to_string(i) + "= x");
    lines.push_back("CD= C:\\CD");
    lines.push_back(std::to_string(dirs.size()));
    lines.insert(lines.end(), dirs.begin(), dirs.end());
    lines.insert(lines.end(), {"0", "0"});
    lines.push_back(std::to_string(titles.size()));
    lines.insert(lines.end(), titles.begin(), titles.end());
    return lines;
}

class FirstFailure : public BoardFiles {
protected:
    zenta::FirstFailureEnds reads;
};

TEST_F(FirstFailure, WholeFileGivesEveryValue) {
    dir.write("ZENTACFG.INI",
              crlf(config_lines({"A= C:\\FILES\\A", "B= D:\\DISC /CDROM"}, {"T= One", "T= Two"})));
    const zenta::ConfigRead read = zenta::read_board_config(reads, files, kNumber);
    ASSERT_TRUE(read.config);
    EXPECT_FALSE(read.out_of_step);
    EXPECT_EQ(read.config->home_drive, "C:");
    EXPECT_EQ(read.config->section_count, 2);
    EXPECT_EQ(read.config->section_title[2], "Two");
    EXPECT_EQ(zenta::catalogue_location(*read.config, 1).catalogue_path(),
              "C:\\FILES\\A\\XFERFILE.DAT");
    // The /CDROM mark takes the catalogue away from D:\DISC: its directory is the CD line of block
    // 3 plus the section's letter, C:\CD and B.
    const zenta::CatalogueLocation cd = zenta::catalogue_location(*read.config, 2);
    EXPECT_TRUE(cd.is_cdrom_section);
    EXPECT_EQ(cd.catalogue_dir, "C:\\CD\\B");
    EXPECT_FALSE(files.is_open(kNumber));
}

// No directories are given, so both counts come from the titles: section_count stops at 26, while
// listed_sections keeps the 30 of the file.
TEST_F(FirstFailure, ThirtySectionsKeepTwentySixPlaces) {
    std::vector<std::string> titles;
    for (int i = 1; i <= 30; ++i) titles.push_back("T= S" + std::to_string(i));
    dir.write("ZENTACFG.INI", crlf(config_lines({}, titles)));
    const zenta::ConfigRead read = zenta::read_board_config(reads, files, kNumber);
    ASSERT_TRUE(read.config);
    EXPECT_EQ(read.config->section_count, 26);
    EXPECT_EQ(read.config->listed_sections, 30);
    EXPECT_EQ(read.config->section_title[26], "S26");
}

// Each failure ends the reading with its code and leaves the number free.
TEST_F(FirstFailure, FirstFailureEndsTheReading) {
    // Blocks 1 to 3 take 18 lines, block 4 takes 2 and block 5 takes 1, so the first 21 lines stop
    // just before the count of block 6.
    const std::vector<std::string> whole = config_lines({"A= C:\\A"}, {"T= One"});
    const struct {
        const char* what;
        std::optional<std::string> file;
        ErrorCode code;
    } cases[] = {
        {"missing file", std::nullopt, ErrorCode::FileNotFound},
        {"ends before block 6", crlf({whole.begin(), whole.begin() + 21}), ErrorCode::InputPastEnd},
        {"count beyond 16 bits", crlf({"40000"}), ErrorCode::Overflow},
    };
    // The missing file has to be the first case, because a file written by a later one stays in
    // the directory.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) dir.write("ZENTACFG.INI", *c.file);
        EXPECT_EQ(code_of([&] { zenta::read_board_config(reads, files, kNumber); }), c.code);
        files.close_all();
    }
}

}  // namespace
}  // namespace zenta_test
