// Record files: counting, reading and writing whole records, the record
// buffer that is never cleared, and the record numbers that are refused.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/board/data_file_fixture.h"

namespace zenta_test {
namespace {

using testing_support::crlf;

// The record length most of these tests open files with. Expected sizes are worked out from it: 3
// * 256 = 768 bytes of whole records, or an offset of (n - 1) * 256 for record n.
constexpr int kCatalogue = 256;

// One row of the counting table: a file of `file_size` bytes opened with `record_length` must give
// `count`. The count is 16 bits wide, so the largest one that can be returned is 32767.
struct CountCase {
    int record_length;
    std::size_t file_size;
    std::optional<std::int16_t> count;  // nullopt: overflow
};

class RecordCount : public BoardFiles, public ::testing::WithParamInterface<CountCase> {};

// The file is filled with plain 'x' bytes because only its length enters into the count; the
// contents are not looked at. A length of zero is a valid input and counts as no records.
TEST_P(RecordCount, IsLengthOverRecordLengthToNearestEven) {
    const CountCase& c = GetParam();
    dir.write("F.DAT", std::string(c.file_size, 'x'));
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, c.record_length);
    // This asks whether a count is expected, not whether it is non-zero: the rows expecting 0
    // records also take this branch, and just the nullopt rows go on to the overflow check.
    if (c.count) {
        EXPECT_EQ(files.record_count(1), *c.count);
    } else {
        EXPECT_EQ(code_of([&] { files.record_count(1); }), ErrorCode::Overflow);
    }
}

// Halves go to the even neighbour: 384 / 256 = 1.5 gives 2, and so does 640 / 256 = 2.5, while 896
// / 256 = 3.5 gives 4. Other fractions go to the nearest: 800 / 256 = 3.125 gives 3. The limit is
// checked after rounding, so 65535 / 2 = 32767.5 becomes 32768 and overflows, though its whole
// part would still fit.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RecordCount,
    ::testing::Values(CountCase{256, 0, 0}, CountCase{256, 128, 0}, CountCase{256, 384, 2},
                      CountCase{256, 640, 2}, CountCase{256, 800, 3}, CountCase{256, 896, 4},
                      CountCase{256, 1000, 4}, CountCase{512, 1536, 3}, CountCase{1, 32767, 32767},
                      CountCase{2, 65535, std::nullopt}, CountCase{1, 32768, std::nullopt}),
    [](const auto& info) {
        // Test names must be unique and made of letters, digits or underscores, so a new row needs
        // a pair of length and size that is not in the table yet.
        return "Length" + std::to_string(info.param.record_length) + "Size" +
               std::to_string(info.param.file_size);
    });

using RecordReading = BoardFiles;

// 1000 bytes are three whole records (768 bytes) and a fourth of 232. The letters run in a cycle
// of 26, which does not divide 256, so neighbouring records differ and a read from the wrong
// offset shows up.
TEST_F(RecordReading, ThousandByteFileEndsInShortRecordThenNothing) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>('A' + i % 26));
    dir.write("XFERFILE.DAT", bytes);
    files.open_file("C:\\XFERFILE.DAT", 1, OpenMode::Record, kCatalogue);
    const auto& f = files.file(1);

    // Without a number, read_record takes the record after the current one; right after opening
    // that is record 1.
    for (int n = 1; n <= 3; ++n) {
        files.read_record(1);
        EXPECT_EQ(f.current_record, n);
        EXPECT_EQ(f.filled_length, kCatalogue);
        EXPECT_FALSE(f.short_read);
        EXPECT_EQ(std::string(f.record_buffer.begin(), f.record_buffer.end()),
                  bytes.substr(static_cast<std::size_t>(n - 1) * kCatalogue, kCatalogue));
    }

    // Naming record 4 gives the same record the plain call would have reached. It starts at 768,
    // so 1000 - 768 = 232 bytes are left for it.
    files.read_record(1, 4);
    EXPECT_EQ(f.filled_length, 232);
    EXPECT_TRUE(f.short_read);
    EXPECT_TRUE(files.at_end(1));
    EXPECT_EQ(std::string(f.record_buffer.begin(), f.record_buffer.begin() + 232),
              bytes.substr(768));
    // Record 3 had just filled the whole buffer with letters, so the 24 zero bytes here (256 -
    // 232) come from the short read itself, which pads what the file could not supply.
    EXPECT_EQ(std::string(f.record_buffer.begin() + 232, f.record_buffer.end()),
              std::string(24, '\0'));

    // Record 5 would start at byte 1024, past the end. The read is not an error: the current
    // record still moves on to 5 and the filled length drops to 0. The failure comes only when a
    // line is asked for.
    files.read_record(1);
    EXPECT_EQ(f.current_record, 5);
    EXPECT_EQ(f.filled_length, 0);
    EXPECT_TRUE(f.short_read);
    EXPECT_EQ(code_of([&] { files.read_line(1); }), ErrorCode::InputPastEnd);

    // A full record after the short ones clears the flag again.
    files.read_record(1, 2);
    EXPECT_FALSE(f.short_read);
}

// Lines of a record file come from the record last read, not from the file behind it. "NEXT" lies
// straight after the first record, yet it cannot be reached by read_line until the second record
// is read.
TEST_F(RecordReading, RecordLinesComeOutOfTheBufferUpToTheFilledLength) {
    // The three lines take 5 + 2 + 7 = 14 bytes with their line ends, which leaves 242 bytes of
    // 'z' in the first record. "NEXT" then makes a short second record of 6 bytes.
    dir.write("XFERFILE.DAT",
              testing_support::record({"ONE", "", "THREE"}, kCatalogue, 'z') + crlf({"NEXT"}));
    files.open_file("C:\\XFERFILE.DAT", 1, OpenMode::Record, kCatalogue);
    files.read_record(1);
    EXPECT_EQ(files.read_line(1), "ONE");
    EXPECT_EQ(files.read_line(1), "");
    EXPECT_EQ(files.read_line(1), "THREE");
    // Past the lines: the record's tail bytes up to its end, then nothing.
    EXPECT_EQ(files.read_line(1), std::string(kCatalogue - 14, 'z'));
    EXPECT_EQ(code_of([&] { files.read_line(1); }), ErrorCode::InputPastEnd);
    // Reading a record also puts the read position back to the start of the buffer; otherwise the
    // position left at 256 would hide the new line.
    files.read_record(1);
    EXPECT_EQ(files.read_line(1), "NEXT");
}

using RecordNumbers = BoardFiles;

// Nothing is stored in the file, so a refusal can only come from the number itself. The last
// fitting record starts at 8388607 * 256 = 2147483392; one further would start at exactly 2^31.
TEST_F(RecordNumbers, BelowOneOrBeyondThirtyTwoBitOffsetsAreRefused) {
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, kCatalogue);
    // (n - 1) * 256 must stay within 2^31 - 1.
    const std::int32_t last_fitting = 8388608;
    for (const std::int32_t n : {0, -1, std::numeric_limits<std::int32_t>::min(), last_fitting + 1,
                                 std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(code_of([&] { files.read_record(1, n); }), ErrorCode::BadRecordNumber);
        EXPECT_EQ(code_of([&] { files.write_record(1, n); }), ErrorCode::BadRecordNumber);
    }
    // The largest number that fits is accepted although the file is empty. It behaves like any
    // other read past the end, with a filled length of 0 and no error.
    files.read_record(1, last_fitting);
    EXPECT_EQ(files.file(1).filled_length, 0);
}

// With a record length of 1 the offset limit is out of the way: record 2^31 - 1 starts at byte
// 2^31 - 2, which fits. What fails is the step to the following number, which a 32-bit record
// number cannot hold.
TEST_F(RecordNumbers, NextAfterTheLastNumberIsRefused) {
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, 1);
    files.read_record(1, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(code_of([&] { files.read_record(1); }), ErrorCode::BadRecordNumber);
    EXPECT_EQ(code_of([&] { files.write_record(1); }), ErrorCode::BadRecordNumber);
}

using RecordWriting = BoardFiles;

// Lines that fill `length` bytes with their line ends, from `fill`.
void put_lines(DataFiles& files, int number, char fill, int lines, int length) {
    // The remainder of length / lines is handed out one byte each to the first lines. For 250
    // bytes in 8 lines, 250 / 8 = 31 with 2 over, so two lines take 32 bytes and six take 31: 64 +
    // 186 = 250.
    for (int i = 0; i < lines; ++i) {
        const int share = (length / lines) + (i < length % lines ? 1 : 0);
        // Two bytes of each share go to the line end. A share below 2 would turn negative here and
        // become a huge size in the cast, so `length` must be at least twice `lines`.
        files.write_text(number, std::string(static_cast<std::size_t>(share - 2), fill));
        files.end_line(number);
    }
}

TEST_F(RecordWriting, BufferTailCarriesOverIntoTheNextRecord) {
    files.open_file("C:\\XFERFILE.DAT", 1, OpenMode::Record, kCatalogue);
    put_lines(files, 1, 'a', 8, 250);
    files.write_record(1);
    // Writing a record rewinds the buffer but leaves its bytes alone. This is why the 200 bytes
    // put next cover just the front of the old 250.
    EXPECT_EQ(files.file(1).buffer_position, 0);
    EXPECT_EQ(files.file(1).filled_length, 0);
    put_lines(files, 1, 'b', 8, 200);
    files.write_record(1);
    files.close_file(1);

    const std::string bytes = dir.read("XFERFILE.DAT");
    ASSERT_EQ(bytes.size(), 2u * kCatalogue);
    const std::string first = bytes.substr(0, kCatalogue);
    const std::string second = bytes.substr(kCatalogue);
    // Bytes 200 to 249 of the second record still hold the 'a' lines of the first, since the 'b'
    // lines stopped at 200.
    EXPECT_EQ(second.substr(200, 50), first.substr(200, 50));
    // A new file's buffer starts as zero bytes.
    EXPECT_EQ(first.substr(250), std::string(6, '\0'));
    EXPECT_EQ(second.substr(250), std::string(6, '\0'));
    // 200 bytes over 8 lines is exactly 25 each: 23 letters and the line end.
    EXPECT_EQ(second.substr(0, 25), std::string(23, 'b') + "\r\n");
}

// A piece that does not fit must leave no part of itself behind, even when its first byte would
// still have had room. With 255 bytes in place, a two-byte piece needs 257.
TEST_F(RecordWriting, TextOrLineEndThatNoLongerFitsIsRefusedWhole) {
    struct Case {
        const char* what;
        std::string before;  // what fits
        bool line_end;       // the failing piece is an end_line, else a text of 2
    };
    const Case cases[] = {
        {"line end one short", std::string(255, 'x'), true},
        {"text one short", std::string(255, 'x'), false},
        {"exactly full then more", std::string(256, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the file anew and relies on getting a zeroed buffer; an 'x' left over
        // from the case before would break the check of the tail below. No record is written, so
        // the file itself stays empty.
        files.open_file("C:\\F.DAT", 1, OpenMode::Record, kCatalogue);
        files.write_text(1, c.before);
        const auto fail = [&] {
            if (c.line_end) {
                files.end_line(1);
            } else {
                files.write_text(1, "yz");
            }
        };
        EXPECT_EQ(code_of(fail), ErrorCode::RecordOverflow);
        const auto& f = files.file(1);
        EXPECT_EQ(f.buffer_position, static_cast<int>(c.before.size()));
        EXPECT_EQ(std::string(f.record_buffer.begin(),
                              f.record_buffer.begin() + static_cast<long>(c.before.size())),
                  c.before);
        // In the two cases with 255 bytes this is a single byte. Were it '\r' or 'y', the refused
        // piece would have been stored in part.
        EXPECT_EQ(std::string(f.record_buffer.begin() + static_cast<long>(c.before.size()),
                              f.record_buffer.end()),
                  std::string(kCatalogue - c.before.size(), '\0'));
        files.close_file(1);
    }
}

// Seven lines of 30 + 2 bytes make 224, and the last text brings that to 255. Its line end would
// need bytes 256 and 257, one more than the record has.
TEST_F(RecordWriting, EightLinesNeedingTwoHundredFiftySevenBytesFailAtTheLastLineEnd) {
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, kCatalogue);
    for (int i = 0; i < 7; ++i) {
        files.write_text(1, std::string(30, static_cast<char>('0' + i)));
        files.end_line(1);
    }
    files.write_text(1, std::string(31, '7'));  // 255 bytes so far
    EXPECT_EQ(code_of([&] { files.end_line(1); }), ErrorCode::RecordOverflow);
    // The refusal does not block the record: the buffer can still be written, with the text that
    // did fit and a zero byte where the line end found no room.
    files.write_record(1);
    files.close_file(1);
    const std::string bytes = dir.read("F.DAT");
    EXPECT_EQ(bytes.substr(0, 32), std::string(30, '0') + "\r\n");
    EXPECT_EQ(bytes.substr(224), std::string(31, '7') + '\0');
}

TEST_F(RecordWriting, WriteLinesIsWriteTextAndEndLineInTurn) {
    // The same lines written piece by piece on one number and at once on
    // another: the same bytes, the same place, the same refusal.
    const std::string thirty(30, 'x');
    // In the fourth case 253 + 2 bytes and "z" fill all 256, so only the line end is refused and
    // the text before it stays. In the last, 254 + 2 = 256 fits exactly and must not be refused.
    // Seven lines of 32 bytes leave 32, too few for a text of 60.
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"a record's eight lines", {"NAME.ZIP", "1234", "01-01-95", "", "3", "A file", "", ""}},
        {"no lines", {}},
        {"a text that does not fit",
         {thirty, thirty, thirty, thirty, thirty, thirty, thirty, thirty + thirty}},
        {"a line end that does not fit", {std::string(253, 'y'), "z"}},
        {"the record exactly full", {std::string(254, 'w')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.open_file("C:\\ONE.DAT", 1, OpenMode::Record, kCatalogue);
        files.open_file("C:\\TWO.DAT", 2, OpenMode::Record, kCatalogue);
        // code_of gives an empty optional when nothing is thrown, so a case that succeeds is
        // compared in the same way as one that fails.
        const std::optional<ErrorCode> piecewise = code_of([&] {
            for (const std::string& line : c.lines) {
                files.write_text(1, line);
                files.end_line(1);
            }
        });
        const std::vector<std::string_view> views(c.lines.begin(), c.lines.end());
        EXPECT_EQ(code_of([&] { files.write_lines(2, views); }), piecewise);
        EXPECT_EQ(files.file(2).buffer_position, files.file(1).buffer_position);
        // The whole buffers are compared, not just the part up to the position, so bytes stored
        // before a refusal must match as well.
        EXPECT_EQ(files.file(2).record_buffer, files.file(1).record_buffer);
        files.close_all();
    }
}

TEST_F(RecordWriting, WriteLinesToAnOutputFileEndsEveryLine) {
    files.open_file("C:\\OUT.TXT", 1, OpenMode::Output);
    const std::vector<std::string_view> lines = {"first", "", "third"};
    files.write_lines(1, lines);
    files.close_file(1);
    EXPECT_EQ(dir.read("OUT.TXT"), "first\r\n\r\nthird\r\n");
}

// The file has 17 bytes. "one" and "two" with their line ends fill the first record of 10 exactly,
// so the third view finds nothing left there, and "three" comes from the short second record of 7
// bytes.
TEST_F(RecordReading, LineViewsAreTheLinesOfTheRecordBuffer) {
    dir.write("R.DAT", "one\r\ntwo\r\nthree\r\n");
    files.open_file("C:\\R.DAT", 1, OpenMode::Record, 10);
    files.read_record(1);  // "one", "two", then the record's end
    EXPECT_EQ(files.read_line_view(1), "one");
    EXPECT_EQ(files.read_line_view(1), "two");
    EXPECT_EQ(code_of([&] { files.read_line_view(1); }), ErrorCode::InputPastEnd);
    files.read_record(1);
    const std::string_view three = files.read_line_view(1);
    EXPECT_EQ(three, "three");
    files.close_file(1);

    files.open_file("C:\\R.DAT", 1, OpenMode::Input);
    // A view needs a record buffer to point into, so a file opened for Input refuses the call,
    // though the same file is full of readable lines.
    EXPECT_EQ(code_of([&] { files.read_line_view(1); }), ErrorCode::BadFileMode);
}

TEST_F(RecordReading, ReadLineViewsIsReadLineViewInTurn) {
    // The same record read line by line on one number and at once on
    // another, from the count already read on: the same lines, the same
    // count, the same place and the same failure.
    const struct {
        const char* what;
        std::string record;
        std::size_t from;  // lines already read
    } cases[] = {
        {"a record's eight lines",
         crlf({"NAME.ZIP", "1234", "01-01-95", "", "3", "A file", "", ""}), 0},
        {"the seven after the first", crlf({"NAME.ZIP", "1234", "01-01-95", "", "3", "A", "", ""}),
         1},
        {"fewer lines than asked for", crlf({"ONE", "TWO"}), 0},
        {"a SUB among them", "ONE\r\nTW\x1aO\r\nTHREE\r\n", 0},
        {"a last line without CR", "ONE\r\nTWO", 0},
        {"nothing left to ask for", crlf({"A", "B", "C", "D", "E", "F", "G", "H"}), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("R.DAT", c.record);
        files.open_file("C:\\R.DAT", 1, OpenMode::Record, kCatalogue);
        files.open_file("C:\\R.DAT", 2, OpenMode::Record, kCatalogue);
        files.read_record(1);
        files.read_record(2);
        // The slots start out as "old" so that those not reached can be told apart. After a
        // failure both lists must hold the lines that came out, followed by "old" from the failing
        // place on.
        std::vector<std::string_view> one(8, "old");
        std::size_t one_read = c.from;
        for (std::size_t i = 0; i < c.from; ++i) files.read_line_view(1);
        const std::optional<ErrorCode> piecewise = code_of([&] {
            // The counter moves on only after a line has been stored, so on an error it stands at
            // the failing index. read_line_views must leave its count at the same place. Where
            // eight lines were already read the loop does not run at all, and no error is expected
            // either.
            for (; one_read < one.size(); ++one_read) one[one_read] = files.read_line_view(1);
        });
        std::vector<std::string_view> two(8, "old");
        std::size_t two_read = c.from;
        for (std::size_t i = 0; i < c.from; ++i) files.read_line_view(2);
        EXPECT_EQ(code_of([&] { files.read_line_views(2, two, two_read); }), piecewise);
        EXPECT_EQ(two_read, one_read);
        // The views point into two different buffers, one for each number; the comparison is of
        // their text.
        EXPECT_EQ(two, one);
        EXPECT_EQ(files.file(2).buffer_position, files.file(1).buffer_position);
        files.close_all();
    }
    dir.write("R.TXT", "line\r\n");
    files.open_file("C:\\R.TXT", 1, OpenMode::Input);
    std::vector<std::string_view> lines(2);
    std::size_t read = 0;
    EXPECT_EQ(code_of([&] { files.read_line_views(1, lines, read); }), ErrorCode::BadFileMode);
    EXPECT_EQ(read, 0u);
}

// Record 3 is written first, at byte 8, and the file is at once 12 bytes long although records 1
// and 2 were not written yet. "AA" then covers half of the buffer, giving "AACC". The write
// without a number goes to the record after the last one written, not to the end of the file.
TEST_F(RecordWriting, RecordsGoWhereTheirNumberSaysAndTheFileGrows) {
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, 4);
    files.write_text(1, "CCCC");
    files.write_record(1, 3);
    EXPECT_EQ(files.file_length(1), 12);
    files.write_text(1, "AA");
    files.write_record(1, 1);  // its tail keeps "CC"
    files.write_record(1);     // record 2: the same buffer again
    files.close_file(1);
    EXPECT_EQ(dir.read("F.DAT"), std::string("AACCAACC") + "CCCC");
}

TEST_F(RecordWriting, ReadsSeeRecordsWrittenSinceTheReadAhead) {
    std::string bytes;
    for (int r = 0; r < 10; ++r) bytes += std::string(kCatalogue, static_cast<char>('a' + r));
    dir.write("F.DAT", bytes);
    files.open_file("C:\\F.DAT", 1, OpenMode::Record, kCatalogue);
    files.read_record(1, 1);  // reads ahead over all ten
    files.write_text(1, "NEW");
    files.write_record(1, 5);
    // The second write has no new text before it. Since the buffer keeps its bytes, record 12 gets
    // the same contents as record 5.
    files.write_record(1, 12);  // past the end
    files.read_record(1, 5);
    // The rest of record 1 follows "NEW" in the buffer without a line end, so the line runs on to
    // the record's end and only its start is compared.
    EXPECT_EQ(files.read_line(1).substr(0, 3), "NEW");
    files.read_record(1, 12);
    EXPECT_EQ(files.file(1).filled_length, kCatalogue);
    EXPECT_EQ(files.read_line(1).substr(0, 3), "NEW");
    // The ten records end at byte 2560 and record 12 starts at 2816, so record 11 was not written
    // by anyone. It now counts as a full record, and 12 * 256 = 3072 bytes give a count of 12.
    files.read_record(1, 11);  // the gap reads as zero bytes
    EXPECT_EQ(files.file(1).record_buffer[0], '\0');
    EXPECT_EQ(files.record_count(1), 12);
}

TEST_F(RecordWriting, SequentialReadsAcrossReadAheadBlocksAreExact) {
    // 300 does not divide the block size, so records straddle blocks.
    constexpr int kLength = 300;
    constexpr int kRecords = 700;
    std::string bytes;
    for (int r = 0; r < kRecords; ++r) {
        // Each record starts with its own number as a line and is filled up to 300 bytes with a
        // letter, so a record taken from the wrong place fails on its first line and a wrong byte
        // further on fails the full comparison.
        std::string rec = std::to_string(r) + "\r\n";
        rec.resize(kLength, static_cast<char>('A' + r % 26));
        bytes += rec;
    }
    bytes += "tail";
    dir.write("USERFILE.DAT", bytes);
    files.open_for_reading("C:\\USERFILE.DAT", 2, kLength);
    // The four bytes of "tail" do not add a record: 210004 / 300 is just above 700 and rounds
    // down.
    ASSERT_EQ(files.record_count(2), kRecords);
    for (int r = 0; r < kRecords; ++r) {
        files.read_record(2);
        ASSERT_EQ(files.read_line(2), std::to_string(r));
        const auto& buf = files.file(2).record_buffer;
        ASSERT_EQ(std::string(buf.begin(), buf.end()),
                  bytes.substr(static_cast<std::size_t>(r) * kLength, kLength));
    }
    files.read_record(2);
    EXPECT_EQ(files.file(2).filled_length, 4);
    EXPECT_EQ(files.read_line(2), "tail");
}

using ReadOnlyRecords = BoardFiles;

// Unlike a plain record open, which creates what is missing, open_for_reading reports FileNotFound
// and leaves the directory as it was. The file is stored in lower case and opened in upper case to
// show that names match without regard to case.
TEST_F(ReadOnlyRecords, UserFileIsNeverCreatedNorWritten) {
    const std::string bytes = testing_support::record({"SYSOP"}, 512);
    dir.write("userfile.dat", bytes);
    EXPECT_EQ(code_of([&] { files.open_for_reading("C:\\NOUSERS.DAT", 1, 512); }),
              ErrorCode::FileNotFound);
    EXPECT_FALSE(dir.exists("NOUSERS.DAT"));

    files.open_for_reading("C:\\USERFILE.DAT", 1, 512);
    files.read_record(1);
    EXPECT_EQ(files.read_line(1), "SYSOP");
    files.write_text(1, "X");  // the buffer is the program's own
    // The refusal comes when the record is written, not when text is put into the buffer, and a
    // valid record number makes no difference.
    EXPECT_EQ(code_of([&] { files.write_record(1, 1); }), ErrorCode::PathFileAccess);
    files.close_file(1);
    EXPECT_EQ(dir.read("userfile.dat"), bytes);
}

}  // namespace
}  // namespace zenta_test
