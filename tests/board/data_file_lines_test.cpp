// Text lines and number lists read from Input files and record buffers, and
// what Output and Append files write.
#include <random>
#include <string>
#include <vector>

#include "board/file_block.h"
#include "tests/board/data_file_fixture.h"
#include "tests/support/board_table.h"
#include "tests/support/faulty_fs.h"
#include "text/text_forms.h"

namespace zenta_test {
namespace {

// Checks DataFiles against real files on a scratch board: reading lines and numbers, finding the
// end of the data, and the bytes that Output, Append and Record files leave on disk. The
// LineReading tests run once on an Input file and once on a record buffer, so both sources have to
// give the same results. The InputFiles tests cover what only a file read in blocks can show, such
// as lines across block borders and a disk that fails midway. The WritingText tests compare the
// bytes on disk with the expected ones.
constexpr int kLength = 512;  // longer than every case: one record holds it all

// Opens `bytes` for line reading: an Input file, or a Record file whose
// first record is read (its data ends at the filled length, as the file's
// end ends an Input file).
class LineReading : public BoardFiles, public ::testing::WithParamInterface<OpenMode> {
protected:
    // Puts the bytes in T.TXT and opens it on number 1, closing the number first so that a test
    // can call this once per case. A Record file has nothing to read lines from until read_record
    // has filled its buffer, hence the extra step in that mode. The number is returned for the
    // calls that follow.
    int open(const std::string& bytes) {
        files.close_file(1);
        dir.write("T.TXT", bytes);
        files.open_file("C:\\T.TXT", 1, GetParam(), kLength);
        if (GetParam() == OpenMode::Record) files.read_record(1);
        return 1;
    }
};

struct LinesCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;  // then input past end
};

// The table is built on the first call and shared by the tests for read_line and read_line_into,
// so a case added here is checked through both.
const std::vector<LinesCase>& lines_cases() {
    // Literals are split after \x1a because a hex escape takes in every hex digit that follows,
    // and the C of CD would become part of it. The case with a NUL gives its length, as the string
    // would otherwise end at that byte.
    static const std::vector<LinesCase> cases = {
        {"lone LF is part of the line", "AB\nC\r\n", {"AB\nC"}},
        {"lone CR ends a line", "AB\rC\r\n", {"AB", "C"}},
        {"empty lines", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"only one LF belongs to the CR", "A\r\n\nB\r\n", {"A", "\nB"}},
        {"CR CR LF", "A\r\r\n", {"A", ""}},
        {"NUL is ordinary", std::string("\0B\r\n", 4), {std::string("\0B", 2)}},
        {"SUB ends the data",
         "AB\x1a"
         "CD\r\n",
         {"AB"}},
        {"SUB at once",
         "\x1a"
         "AB\r\n",
         {}},
        {"last line without CR", "A\r\nlast", {"A", "last"}},
        {"CR at the very end", "A\r", {"A"}},
        {"SUB right after a CR",
         "A\r\x1a"
         "\nB\r\n",
         {"A"}},
        {"nothing", "", {}},
    };
    return cases;
}

TEST_P(LineReading, LinesEndAtCrWithOneLfAndDataEndsAtSub) {
    for (const LinesCase& c : lines_cases()) {
        SCOPED_TRACE(c.what);
        const int n = open(c.bytes);
        for (const std::string& line : c.lines) EXPECT_EQ(files.read_line(n), line);
        EXPECT_EQ(code_of([&] { files.read_line(n); }), ErrorCode::InputPastEnd);
        // A SUB is never consumed, and nothing is past the end.
        EXPECT_EQ(code_of([&] { files.read_line(n); }), ErrorCode::InputPastEnd);
    }
}

TEST_P(LineReading, LineEndsAnywhereInLongLinesOfAnyBytes) {
    // Lines of every length up to 70 of bytes next to CR and SUB (and them
    // with the high bit set), each ended by CR LF, CR or SUB: the end is
    // found wherever it falls in the words looked at together.
    std::mt19937 random(17);
    // These are the neighbours of CR (0D) and SUB (1A), the same two with the high bit set (8D and
    // 9A), and a few others, but never CR or SUB themselves, which would end the line early. The
    // length of 10 is given because one of the bytes is zero.
    const std::string near("\x0c\x0e\x19\x1b\x8d\x9a\xff\x00 A", 10);
    for (int length = 0; length <= 70; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string text;
        for (int i = 0; i < length; ++i) text += near[random() % near.size()];
        for (const char* end : {"\r\n", "\r", "\x1a"}) {
            const int n = open(text + end + "next\r\n");
            const bool sub = end[0] == '\x1a';
            // With SUB as the very first byte there is no line at all, not an empty one; a CR in
            // the same place gives an empty line.
            if (sub && text.empty()) {
                EXPECT_EQ(code_of([&] { files.read_line(n); }), ErrorCode::InputPastEnd);
                continue;
            }
            EXPECT_EQ(files.read_line(n), text);
            // The word next lies behind the SUB and must stay out of reach, while after a CR, with
            // or without LF, it is the following line.
            if (sub) {
                EXPECT_EQ(code_of([&] { files.read_line(n); }), ErrorCode::InputPastEnd);
            } else {
                EXPECT_EQ(files.read_line(n), "next");
            }
        }
    }
}

TEST_P(LineReading, ReadIntoGivesTheSameLinesAndKeepsTheTextWhenItFails) {
    for (const LinesCase& c : lines_cases()) {
        SCOPED_TRACE(c.what);
        const int n = open(c.bytes);
        // What the buffer held before, longer and shorter than each line.
        std::string line = "a much longer text than any line of the cases";
        for (const std::string& expected : c.lines) {
            files.read_line_into(n, line);
            EXPECT_EQ(line, expected);
        }
        // A fresh value is set so that the check below sees any change made by the failing call,
        // even one that only empties the text.
        line = "kept";
        EXPECT_EQ(code_of([&] { files.read_line_into(n, line); }), ErrorCode::InputPastEnd);
        EXPECT_EQ(line, "kept");
    }
}

struct NumbersCase {
    const char* what;
    std::string bytes;
    std::vector<double> numbers;  // then input past end
};

TEST_P(LineReading, NumbersAreItemsOfAList) {
    // 300 digits are more than one item holds: the first takes 255 of them and the second the
    // other 45. The expected values come from parse_number, so they are rounded as the items are.
    const std::string ones(300, '1');
    // In the first case the empty line and x7 both count as 0, but the three blanks at the end
    // give no item, so the fourth read fails. In "1 x" the blank ends the 1, and x is left over
    // and read as a 0 of its own.
    const NumbersCase cases[] = {
        {"one per line, empty and no number give 0", " 5 \r\n\r\nx7\r\n   ", {5, 0, 0}},
        {"comma list over lines", "1,2\r\n3", {1, 2, 3}},
        {"blanks separate", "1 2  -3.5E2", {1, 2, -350}},
        {"blanks before the comma", " 1 ,2", {1, 2}},
        {"TAB and LF inside are dropped", "\t4\t2\r\n4\n2", {42, 42}},
        {"TAB before the line end", "7\t\t\r\n8", {7, 8}},
        {"other bytes stay for the next item", "1 x", {1, 0}},
        {"SUB ends the item and the data",
         "7\x1a"
         "8",
         {7}},
        {"SUB at once", "\x1a", {}},
        {"items stop at 255 bytes",
         ones,
         {zenta::parse_number(ones.substr(0, 255)), zenta::parse_number(ones.substr(255))}},
    };
    for (const NumbersCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = open(c.bytes);
        for (const double x : c.numbers) EXPECT_EQ(files.read_number(n), x);
        EXPECT_EQ(code_of([&] { files.read_number(n); }), ErrorCode::InputPastEnd);
    }
}

// read_number takes the separator after its item along with it. The comma after 12 is gone when
// read_line gives AB, and the CR LF after 3 is gone too; otherwise the last read_line would return
// an empty line instead of rest.
TEST_P(LineReading, NumbersAndLinesShareOnePlace) {
    const int n = open("12,AB\r\n3\r\nrest\r\n");
    EXPECT_EQ(files.read_number(n), 12);
    EXPECT_EQ(files.read_line(n), "AB");
    EXPECT_EQ(files.read_number(n), 3);
    EXPECT_EQ(files.read_line(n), "rest");
}

INSTANTIATE_TEST_SUITE_P(Modes, LineReading, ::testing::Values(OpenMode::Input, OpenMode::Record),
                         [](const auto& info) {
                             // GoogleTest builds test names from these words, so they have to be
                             // unique and made of letters, digits or underscores.
                             return info.param == OpenMode::Input ? "Input" : "Record";
                         });

using InputFiles = BoardFiles;

TEST_F(InputFiles, AtEndWhenNothingOrSubIsNext) {
    dir.write("T.TXT",
              "AB\r\n   \r\nCD\x1a"
              "EF");
    files.open_file("C:\\T.TXT", 1, OpenMode::Input);
    EXPECT_FALSE(files.at_end(1));
    EXPECT_EQ(files.read_line(1), "AB");
    EXPECT_FALSE(files.at_end(1));  // blanks are data
    EXPECT_EQ(files.read_line(1), "   ");
    EXPECT_EQ(files.read_line(1), "CD");
    EXPECT_TRUE(files.at_end(1));  // bytes follow the SUB
    files.close_file(1);

    dir.write("E.TXT", "");
    files.open_file("C:\\E.TXT", 1, OpenMode::Input);
    EXPECT_TRUE(files.at_end(1));
}

// at_end and read_number disagree here on purpose: blanks are data to the first but no item to the
// second. A loop that tests at_end before each read_number can therefore still meet InputPastEnd.
TEST_F(InputFiles, BlanksAfterTheLastLineAreNoNumber) {
    dir.write("T.TXT", " 5 \r\n   ");
    files.open_file("C:\\T.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_number(1), 5);
    EXPECT_FALSE(files.at_end(1));
    EXPECT_EQ(code_of([&] { files.read_number(1); }), ErrorCode::InputPastEnd);
}

TEST_F(InputFiles, LinesCrossReadAheadBlocks) {
    // The CR is the last byte of the first block and its LF the first of the
    // next; a line also spans several blocks.
    const std::string first(zenta::kBlockSize - 1, 'a');
    const std::string long_line(3 * zenta::kBlockSize + 1000, 'b');
    dir.write("T.TXT", first + "\r\n" + long_line + "\r\nend");
    files.open_file("C:\\T.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), first);
    EXPECT_EQ(files.read_line(1), long_line);
    // The 7 bytes beyond the two lines are two CR LF pairs and the word end. The length is that of
    // the whole file, although reading has not reached its end.
    EXPECT_EQ(files.file_length(1), static_cast<std::int32_t>(first.size() + long_line.size() + 7));
    EXPECT_EQ(files.read_line(1), "end");
    EXPECT_TRUE(files.at_end(1));
}

TEST_F(InputFiles, ReadIntoLinesCrossingBlocksAndRefusedReads) {
    const std::string first(zenta::kBlockSize - 1, 'a');
    const std::string long_line(2 * zenta::kBlockSize + 1000, 'b');
    dir.write("T.TXT", first + "\r\n" + long_line + "\r\nend");
    files.open_file("C:\\T.TXT", 1, OpenMode::Input);
    // The same string goes through all three reads, so it has to grow from 3 bytes to several
    // blocks and then shrink again without keeping a tail.
    std::string line = "old";
    files.read_line_into(1, line);
    EXPECT_EQ(line, first);
    files.read_line_into(1, line);
    EXPECT_EQ(line, long_line);
    files.read_line_into(1, line);
    EXPECT_EQ(line, "end");

    // Not a file for lines, or no file at all: the text stays.
    line = "kept";
    dir.write("O.TXT", "");
    files.open_file("C:\\O.TXT", 2, OpenMode::Output);
    EXPECT_EQ(code_of([&] { files.read_line_into(2, line); }), ErrorCode::BadFileMode);
    EXPECT_EQ(code_of([&] { files.read_line_into(9, line); }), ErrorCode::BadFileNumber);
    EXPECT_EQ(line, "kept");
}

TEST(InputFilesOnAFailingDisk, ALineThatCannotBeReadWholeLeavesTheTextAsItWas) {
    // The second block of a line that runs over it cannot be read.
    testing_support::BoardDir dir;
    dir.write("T.TXT", std::string(zenta::kBlockSize + 1000, 'x') + "\r\n");
    zenta::host::PosixFileSystem posix;
    int reads = 0;
    // The first block is delivered and the second ReadAt fails, so the reader already holds a full
    // block of x when the error comes. None of it may show up in the caller's text.
    testing_support::FaultyFileSystem failing(posix, [&reads](const auto& op) {
        if (op.kind == testing_support::FsOp::ReadAt && ++reads == 2) {
            return testing_support::FsDecision::fail(ErrorCode::MediaError);
        }
        return testing_support::FsDecision::proceed();
    });
    testing_support::BoardTable table(dir, failing);
    DataFiles& files = table.files;
    files.open_file("C:\\T.TXT", 1, OpenMode::Input);
    std::string line = "kept";
    EXPECT_EQ(code_of([&] { files.read_line_into(1, line); }), ErrorCode::MediaError);
    EXPECT_EQ(line, "kept");
}

TEST_F(InputFiles, MissingFileOrDirectory) {
    EXPECT_EQ(code_of([&] { files.open_file("C:\\NONE.TXT", 1, OpenMode::Input); }),
              ErrorCode::FileNotFound);
    EXPECT_EQ(code_of([&] { files.open_file("C:\\NODIR\\NONE.TXT", 1, OpenMode::Input); }),
              ErrorCode::PathNotFound);
    // A failed open leaves the number free, and Input mode does not create the file it misses.
    EXPECT_FALSE(files.is_open(1));
    EXPECT_FALSE(dir.exists("NONE.TXT"));
}

TEST_F(InputFiles, NamesMatchInAnyCase) {
    dir.write("ZentaCfg.Ini", "X\r\n");
    files.open_file("ZENTACFG.INI", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), "X");
}

using WritingText = BoardFiles;

TEST_F(WritingText, NumbersAreWrittenInTheirFileForm) {
    files.open_file("C:\\N.TXT", 1, OpenMode::Output);
    files.open_file("C:\\R.DAT", 2, OpenMode::Record, 16);
    for (const double x : {0.0, 26.0, -5.0, 53.0}) {
        files.write_number(1, x);
        files.write_number(2, x);
    }
    files.write_record(2);
    files.close_all();
    // Each number has a blank or a minus sign in front and one blank behind, which makes 3 + 4 + 3
    // + 4 = 14 bytes. The record is 16 long, so two zero bytes fill it up.
    EXPECT_EQ(dir.read("N.TXT"), " 0  26 -5  53 ");
    EXPECT_EQ(dir.read("R.DAT"), std::string(" 0  26 -5  53 ") + std::string(2, '\0'));
}

TEST_F(WritingText, OutputEmptiesAndWritesAtOnce) {
    dir.write("T.TXT", "old contents\r\n");
    files.open_file("C:\\T.TXT", 1, OpenMode::Output);
    // Opening alone empties the file, before anything is written to it.
    EXPECT_EQ(dir.read("T.TXT"), "");
    files.write_text(1, "NEW");
    EXPECT_EQ(dir.read("T.TXT"), "NEW");  // nothing held back
    files.end_line(1);
    EXPECT_EQ(files.file_length(1), 5);
    files.close_file(1);
    EXPECT_EQ(dir.read("T.TXT"), "NEW\r\n");
}

struct AppendCase {
    const char* what;
    std::string before;
    std::string after;  // once "Y" CR LF is appended
};

// The search covers the last 256 bytes only, and writing from the SUB on replaces bytes without
// cutting the file. With the SUB exactly 256 back, Y CR LF covers it and two of the 255 p, so 253
// remain; one byte further back the SUB is not found and the text goes to the end. In the case of
// two SUBs the three new bytes happen to cover the rest of the file.
TEST_F(WritingText, AppendContinuesAtTheFirstSubOfTheLastBytes) {
    const std::string pad(300, 'p');
    const AppendCase cases[] = {
        {"trailing SUB overwritten", "X\r\n\x1a", "X\r\nY\r\n"},
        {"no SUB", "X\r\n", "X\r\nY\r\n"},
        {"empty", "", "Y\r\n"},
        {"first of two SUBs",
         "A\x1a"
         "B\x1a",
         "AY\r\n"},
        {"SUB beyond 256 bytes back", "\x1a" + pad, "\x1a" + pad + "Y\r\n"},
        {"SUB exactly 256 bytes back", "\x1a" + pad.substr(0, 255),
         "Y\r\n" + std::string(253, 'p')},
        {"SUB 257 bytes back", "\x1a" + pad.substr(0, 256), "\x1a" + pad.substr(0, 256) + "Y\r\n"},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("ERROR.LOG", c.before);
        files.open_file("C:\\ERROR.LOG", 1, OpenMode::Append);
        files.write_text(1, "Y");
        files.end_line(1);
        files.close_file(1);
        EXPECT_EQ(dir.read("ERROR.LOG"), c.after);
    }
}

// Append makes the file when it is missing, where Input fails with FileNotFound.
TEST_F(WritingText, AppendCreatesAMissingFile) {
    files.open_file("C:\\ERROR.LOG", 1, OpenMode::Append);
    files.write_text(1, "Error");
    files.close_file(1);
    EXPECT_EQ(dir.read("ERROR.LOG"), "Error");
}

}  // namespace
}  // namespace zenta_test
