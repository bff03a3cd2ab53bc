// The table of open files: file numbers, what each mode allows, closing,
// and the operations on names (delete by pattern, rename, exists).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/board/data_file_fixture.h"
#include "tests/support/board_table.h"
#include "tests/support/faulty_fs.h"

namespace zenta_test {
namespace {

using FileNumbers = BoardFiles;

// Number 1 stays open throughout while the operations ask for number 3, so the failure comes from
// the number asked for and not from an empty table. Two entries differ: one calls keep() on a
// default-constructed Replacement, the other opens an existing file under number 0, where only the
// number can be at fault.
TEST_F(FileNumbers, EveryOperationOnANumberNotOpenIsBadFileNumber) {
    dir.write("A.TXT", "x");
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"file_length", [&] { files.file_length(3); }},
        {"record_count", [&] { files.record_count(3); }},
        {"read_record", [&] { files.read_record(3); }},
        {"write_record", [&] { files.write_record(3, 1); }},
        {"read_line", [&] { files.read_line(3); }},
        {"read_line_views",
         [&] {
             std::string_view line;
             std::size_t read = 0;
             files.read_line_views(3, {&line, 1}, read);
         }},
        {"read_number", [&] { files.read_number(3); }},
        {"at_end", [&] { files.at_end(3); }},
        {"write_text", [&] { files.write_text(3, "x"); }},
        {"write_number", [&] { files.write_number(3, 1); }},
        {"end_line", [&] { files.end_line(3); }},
        {"keep of a replacement never opened", [&] { zenta::Replacement().keep(); }},
        {"file", [&] { files.file(3); }},
        {"number 0", [&] { files.open_file("C:\\A.TXT", 0, OpenMode::Input); }},
    };
    files.open_file("C:\\A.TXT", 1, OpenMode::Input);
    for (const auto& [what, operation] : operations) {
        SCOPED_TRACE(what);
        EXPECT_EQ(code_of(operation), ErrorCode::BadFileNumber);
    }
    files.close_file(3);  // does nothing
    // Neither the failed operations nor the close of number 3 may disturb another number.
    EXPECT_TRUE(files.is_open(1));
}

// All three ways of opening must refuse a number that is taken, whether they would read, create or
// replace a file.
TEST_F(FileNumbers, ANumberInUseCannotBeOpenedAgain) {
    dir.write("A.TXT", "x");
    files.open_file("C:\\A.TXT", 1, OpenMode::Input);
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"open_file", [&] { files.open_file("C:\\B.TXT", 1, OpenMode::Output); }},
        {"open_for_reading", [&] { files.open_for_reading("C:\\A.TXT", 1, 256); }},
        {"open_replacement",
         [&] { auto file = files.open_replacement("C:\\A.TXT", 1, OpenMode::Output); }},
    };
    for (const auto& [what, opener] : openers) {
        SCOPED_TRACE(what);
        EXPECT_EQ(code_of(opener), ErrorCode::FileAlreadyOpen);
    }
    // An Output open creates its file, so the absence of B.TXT shows that the number is refused
    // before the disk is touched.
    EXPECT_FALSE(dir.exists("B.TXT"));
    EXPECT_EQ(files.read_line(1), "x");  // the open file is untouched
}

// A length is taken as open_file opens, but a file that is not there (the
// open's 53) is an answer, not a failure: none.
std::optional<ErrorCode> length_code(std::optional<ErrorCode> open_code) {
    // Only FileNotFound becomes none; PathNotFound and the rest stay failures. A successful open
    // is none here too, so callers must also check the length itself to tell a measured file from
    // a missing one.
    return open_code == ErrorCode::FileNotFound ? std::nullopt : open_code;
}

TEST_F(FileNumbers, ALengthTakenOpensAsOpenFileOpensAndIsNoneWhereNoFileIs) {
    dir.write("A.TXT", "line\r\n");
    dir.make_dir("SUB");
    const struct {
        const char* path;
        std::optional<ErrorCode> code;
    } cases[] = {
        {"C:\\A.TXT", std::nullopt},
        {"C:\\a.txt", std::nullopt},
        {"C:\\MISSING.TXT", ErrorCode::FileNotFound},
        {"C:\\NODIR\\A.TXT", ErrorCode::PathNotFound},
        {"C:\\A.TXT\\B.TXT", ErrorCode::PathNotFound},
        {"C:\\SUB", ErrorCode::PathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(code_of([&] { files.open_file(c.path, 1, OpenMode::Input); }), c.code);
        // An empty code means the open is expected to succeed, so the number must be open exactly
        // when there is no code.
        EXPECT_EQ(files.is_open(1), !c.code);
        if (!c.code) {
            EXPECT_EQ(files.file(1).mode, OpenMode::Input);
            // Four letters and the CR LF make 6 bytes; read_line gives the line without its
            // ending.
            EXPECT_EQ(files.file_length(1), 6);
            EXPECT_EQ(files.read_line(1), "line");
        }
        // This also runs after a failed open, where closing does nothing. Number 1 must be free
        // again for the next case.
        files.close_file(1);
        // Taking the length alone opens alike, and leaves no file open.
        std::optional<std::int32_t> length;
        EXPECT_EQ(code_of([&] { length = files.input_length(c.path); }), length_code(c.code));
        // The length is none for two reasons: input_length returned none for a missing file, or it
        // threw and the assignment never took place.
        EXPECT_EQ(length, c.code ? std::nullopt : std::optional<std::int32_t>(6));
        EXPECT_FALSE(files.is_open(1));
    }
    // A path that names no file at all fails as open_file does.
    for (const char* path : {"C:\\*.TXT", "Q:\\A.TXT"}) {
        SCOPED_TRACE(path);
        const auto code = code_of([&] { files.open_file(path, 1, OpenMode::Input); });
        // Either code is accepted for the open, but the length must then fail with the very same
        // one. length_code is not needed, as neither code is FileNotFound.
        EXPECT_TRUE(code == ErrorCode::BadFileName || code == ErrorCode::DeviceUnavailable);
        EXPECT_EQ(code_of([&] { files.input_length(path); }), code);
    }
}

// Two opens in SUB come first, so that anything the table remembers of that directory is in use
// when the rename makes it out of date.
TEST_F(FileNumbers, AnInputOpenLooksInTheDirectoryAsItIsAfterARename) {
    dir.write("SUB/A.TXT", "a\r\n");
    dir.write("SUB/B.TXT", "b\r\n");
    dir.write("NEXT/A.TXT", "next\r\n");
    files.open_file("C:\\SUB\\A.TXT", 1, OpenMode::Input);
    files.close_file(1);
    files.open_file("C:\\SUB\\B.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), "b");
    files.close_file(1);
    // The directory goes by a DOS rename; its old name then holds nothing.
    files.rename_file("C:\\SUB", "C:\\GONE");
    // The directory itself is gone, not just the file in it, so the code is PathNotFound and not
    // FileNotFound.
    EXPECT_EQ(code_of([&] { files.open_file("C:\\SUB\\A.TXT", 1, OpenMode::Input); }),
              ErrorCode::PathNotFound);
    files.open_file("C:\\GONE\\A.TXT", 1, OpenMode::Input);
    files.close_file(1);
    // NEXT holds an A.TXT too; its text differs from the one that was in SUB, so the line read
    // tells which directory was searched.
    files.open_file("C:\\NEXT\\A.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), "next");
}

TEST_F(FileNumbers, ANumberGoneInAnyWayTakesNoMoreOperations) {
    // Each way a number leaves the table, right after operations on it.
    dir.write("A.TXT", "a1\r\na2\r\n");
    dir.write("B.TXT", "b1\r\nb2\r\n");
    const struct {
        const char* name;
        // Called with numbers 1 and 2 open for Input. It must leave number 1 closed; number 2 may
        // be left open.
        std::function<void(DataFiles&)> leave;
    } ways[] = {
        {"closed", [](DataFiles& f) { f.close_file(1); }},
        {"all closed", [](DataFiles& f) { f.close_all(); }},
        {"replacement committed",
         [](DataFiles& f) {
             // open_replacement refuses a number in use, so the Input file has to give up number 1
             // first.
             f.close_file(1);
             auto file = f.open_replacement("C:\\R.TXT", 1, OpenMode::Output);
             f.write_text(1, "r");
             // When the lambda returns, keep() has run and the Replacement has gone out of scope;
             // number 1 must no longer be open.
             file.keep();
         }},
        {"replacement discarded",
         [](DataFiles& f) {
             f.close_file(1);
             auto file = f.open_replacement("C:\\R.TXT", 1, OpenMode::Output);
             f.write_text(1, "r");
             // Closing without keep() gives the replacement up. The Replacement object outlives
             // the closed number here and is destroyed just after.
             f.close_file(1);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        files.open_file("C:\\A.TXT", 1, OpenMode::Input);
        files.open_file("C:\\B.TXT", 2, OpenMode::Input);
        // Turns between the two numbers read each its own file.
        EXPECT_EQ(files.read_line(1), "a1");
        EXPECT_EQ(files.read_line(2), "b1");
        // The read on number 2 in between must not move the place of number 1, which goes on to
        // its second line.
        EXPECT_EQ(files.read_line(1), "a2");
        way.leave(files);
        EXPECT_EQ(code_of([&] { files.read_line(1); }), ErrorCode::BadFileNumber);
        EXPECT_EQ(code_of([&] { files.file_length(1); }), ErrorCode::BadFileNumber);
        // The number opened again is the new file.
        files.open_file("C:\\B.TXT", 1, OpenMode::Input);
        // Where number 2 is still open on B.TXT it has already read "b1"; number 1 must start at
        // the top all the same, since each number keeps its own place.
        EXPECT_EQ(files.read_line(1), "b1");
        // Number 2 is still open after every way but "all closed", and the next round opens both
        // numbers again.
        files.close_all();
    }
}

TEST(InputOpenOnACountingDisk, TheNameAsGivenIsTriedBeforeTheListingsMatch) {
    testing_support::BoardDir dir;
    dir.write("EXACT.TXT", "e");
    dir.write("lower.txt", "l");
    dir.write("Both.txt", "b1");
    dir.write("BOTH.TXT", "b2");
    zenta::host::PosixFileSystem posix;
    int opens = 0;
    // The hook counts opens and lets every operation through to the real disk. It holds the
    // counter by reference, so resetting the variable restarts the count.
    testing_support::FaultyFileSystem counting(posix, [&opens](const auto& op) {
        if (op.kind == testing_support::FsOp::Open) ++opens;
        return testing_support::FsDecision::proceed();
    });
    testing_support::BoardTable table(dir, counting);
    DataFiles& files = table.files;
    // A name found as given costs one open. For C:\exact.txt the first open misses and the
    // spelling from the listing is opened second, which makes two. Where the listing has no match
    // there is nothing more to open, so a missing file costs one. C:\both.txt matches both
    // Both.txt and BOTH.TXT; 'O' (0x4F) comes before 'o' (0x6F) in byte order, so BOTH.TXT with
    // "b2" is taken.
    const struct {
        const char* dos;
        std::optional<ErrorCode> code;
        const char* first_line;
        int opens;  // on the disk
    } cases[] = {
        {"C:\\EXACT.TXT", std::nullopt, "e", 1},
        {"C:\\exact.txt", std::nullopt, "e", 2},  // not there as given: matched
        {"C:\\LOWER.TXT", std::nullopt, "l", 2},
        {"C:\\BOTH.TXT", std::nullopt, "b2", 1},  // the exact spelling wins
        {"C:\\both.txt", std::nullopt, "b2", 2},  // else the first in byte order
        {"C:\\NONE.TXT", ErrorCode::FileNotFound, "", 1},
        {"C:\\NODIR\\X.TXT", ErrorCode::PathNotFound, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dos);
        opens = 0;
        EXPECT_EQ(code_of([&] { files.open_file(c.dos, 1, OpenMode::Input); }), c.code);
        // Checked before file_length and read_line, so that the count covers the open alone.
        EXPECT_EQ(opens, c.opens);
        // -1 stands for no length. It is compared with measured.value_or(-1) below, so a failed
        // open and a missing measurement agree.
        std::int32_t length = -1;
        if (!c.code) {
            length = files.file_length(1);
            EXPECT_EQ(files.read_line(1), c.first_line);
        }
        files.close_file(1);
        // The length alone is the same file's, found by as many opens.
        opens = 0;
        std::optional<std::int32_t> measured;
        EXPECT_EQ(code_of([&] { measured = files.input_length(c.dos); }), length_code(c.code));
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(measured.value_or(-1), length);
    }
}

TEST(InputOpenOnAFailingDisk, AFailedOpenOfAWrappedFileSystemFailsWithItsCode) {
    // The wrapper's one open fails as the hook says.
    testing_support::BoardDir dir;
    dir.write("A.TXT", "x");
    zenta::host::PosixFileSystem posix;
    // Only opens fail; other operations, such as listings, still reach the real disk.
    testing_support::FaultyFileSystem failing(posix, [](const auto& op) {
        return op.kind == testing_support::FsOp::Open
                   ? testing_support::FsDecision::fail(ErrorCode::MediaError)
                   : testing_support::FsDecision::proceed();
    });
    testing_support::BoardTable table(dir, failing);
    DataFiles& files = table.files;
    EXPECT_EQ(code_of([&] { files.open_file("C:\\A.TXT", 1, OpenMode::Input); }),
              ErrorCode::MediaError);
    EXPECT_FALSE(files.is_open(1));
    // One injected failure means one attempt: a media error does not lead to a second open under
    // another spelling, as a missing name would.
    EXPECT_EQ(failing.injected(), 1);
    std::optional<std::int32_t> length;
    EXPECT_EQ(code_of([&] { length = files.input_length("C:\\A.TXT"); }), ErrorCode::MediaError);
    // Unlike a missing file, a media error is thrown and not turned into an answer of none; the
    // variable was never assigned.
    EXPECT_EQ(length, std::nullopt);
    // The count runs over the life of the wrapper: one failure from open_file and one from
    // input_length.
    EXPECT_EQ(failing.injected(), 2);
}

TEST_F(FileNumbers, ALengthBeyondWhatADosLengthHoldsIs6AsFileLengthSays) {
    // A sparse file one byte longer than the largest length file_length gives.
    dir.write("BIG.DAT", "");
    // 1 << 31 is 2147483648, one more than the 2147483647 that a signed 32-bit length can hold.
    std::filesystem::resize_file(dir.at("BIG.DAT"), std::uintmax_t{1} << 31);
    files.open_file("C:\\BIG.DAT", 1, OpenMode::Input);
    // The open itself succeeds; only asking for the length overflows.
    EXPECT_EQ(code_of([&] { files.file_length(1); }), ErrorCode::Overflow);
    files.close_file(1);
    std::optional<std::int32_t> length;
    std::optional<zenta::Failure> failure;
    // The whole failure is caught, since the paths it carries are checked as well as its code.
    try {
        length = files.input_length("C:\\BIG.DAT");
    } catch (const zenta::BoardError& e) {
        failure = e.failure();
    }
    // ASSERT ends the test here if nothing was thrown; the lines below dereference the optional.
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, ErrorCode::Overflow);
    EXPECT_EQ(failure->dos_path, "C:\\BIG.DAT");
    EXPECT_EQ(failure->host_path, dir.at("BIG.DAT"));
    EXPECT_EQ(length, std::nullopt);
}

TEST_F(FileNumbers, ClosedNumbersCanBeUsedAgain) {
    dir.write("A.TXT", "first\r\n");
    dir.write("B.TXT", "second\r\n");
    files.open_file("C:\\A.TXT", 1, OpenMode::Input);
    files.open_file("C:\\B.TXT", 2, OpenMode::Input);
    files.close_file(1);
    EXPECT_FALSE(files.is_open(1));
    // B.TXT is now open on numbers 1 and 2 at once, which two Input opens allow.
    files.open_file("C:\\B.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), "second");
    files.close_all();
    EXPECT_FALSE(files.is_open(1));
    EXPECT_FALSE(files.is_open(2));
}

TEST_F(FileNumbers, RecordLengthBelowOneIsInvalid) {
    // 40000 tries the upper side as well: a length can be too large, not just below one.
    for (const int length : {0, -1, 40000}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(code_of([&] { files.open_file("C:\\R.DAT", 1, OpenMode::Record, length); }),
                  ErrorCode::InvalidArgument);
        EXPECT_EQ(code_of([&] { files.open_for_reading("C:\\R.DAT", 1, length); }),
                  ErrorCode::InvalidArgument);
    }
    // A Record open creates a missing file, so its absence shows that the length is checked before
    // anything is created.
    EXPECT_FALSE(dir.exists("R.DAT"));
    // The length matters in Record mode only.
    files.open_file("C:\\T.TXT", 1, OpenMode::Output, 0);
}

TEST_F(FileNumbers, AFileOpenedAfterAnotherClosedStartsAfresh) {
    // Whatever the file before left in its record buffer, read place or
    // flags, the next file opened on any number starts with none of it.
    dir.write("OLD.DAT", std::string(300, 'x'));
    files.open_file("C:\\OLD.DAT", 1, OpenMode::Record, 256);
    // With 256-byte records, record 2 of the 300-byte file has only 44 bytes, which makes the read
    // short and puts the file at its end.
    files.read_record(1, 2);  // a short record: the flag is set
    EXPECT_TRUE(files.at_end(1));
    // In Record mode the text goes to the record buffer and not to the disk: the file still
    // measures 300 bytes at the end of the test.
    files.write_text(1, "tail");
    files.close_file(1);
    // Number 1 held the old file and number 2 was never used; both must start alike.
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        files.open_file("C:\\NEW" + std::to_string(number) + ".DAT", number, OpenMode::Record, 16);
        const zenta::DataFile& f = files.file(number);
        // The buffer takes the new record length, 16 zero bytes, with nothing left of the earlier
        // 256-byte buffer or its "tail".
        EXPECT_EQ(f.record_buffer, std::vector<char>(16, '\0'));
        EXPECT_EQ(f.buffer_position, 0);
        EXPECT_EQ(f.current_record, 0);
        EXPECT_FALSE(f.short_read);
        EXPECT_FALSE(f.pending.has_value());
        EXPECT_EQ(files.record_count(number), 0);
        files.close_file(number);
    }
    files.open_file("C:\\OLD.DAT", 3, OpenMode::Input);
    EXPECT_EQ(files.file(3).position, 0u);
    EXPECT_EQ(files.file_length(3), 300);
}

TEST_F(FileNumbers, RecordOpenCreatesAnEmptyFile) {
    files.open_file("C:\\R.DAT", 1, OpenMode::Record, 256);
    EXPECT_TRUE(dir.exists("R.DAT"));
    EXPECT_EQ(files.file_length(1), 0);
    EXPECT_EQ(files.record_count(1), 0);
}

using FileModes = BoardFiles;

TEST_F(FileModes, OperationsTheModeDoesNotAllowAreBadFileMode) {
    dir.write("A.TXT", "line\r\n");
    files.open_file("C:\\A.TXT", 1, OpenMode::Input);
    files.open_file("C:\\O.TXT", 2, OpenMode::Output);
    files.open_file("C:\\P.TXT", 3, OpenMode::Append);
    struct Case {
        const char* what;
        // The open numbers whose mode refuses the operation: 1 is Input, 2 is Output and 3 is
        // Append.
        std::vector<int> numbers;
        std::function<void(int)> operation;
    };
    const Case cases[] = {
        {"read_record", {1, 2, 3}, [&](int n) { files.read_record(n); }},
        {"write_record", {1, 2, 3}, [&](int n) { files.write_record(n); }},
        {"record_count", {1, 2, 3}, [&](int n) { files.record_count(n); }},
        {"read_line", {2, 3}, [&](int n) { files.read_line(n); }},
        {"read_number", {2, 3}, [&](int n) { files.read_number(n); }},
        {"at_end", {2, 3}, [&](int n) { files.at_end(n); }},
        {"write_text", {1}, [&](int n) { files.write_text(n, "x"); }},
        {"write_number", {1}, [&](int n) { files.write_number(n, 1); }},
        {"end_line", {1}, [&](int n) { files.end_line(n); }},
    };
    for (const Case& c : cases) {
        for (const int n : c.numbers) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(n));
            EXPECT_EQ(code_of([&] { c.operation(n); }), ErrorCode::BadFileMode);
        }
    }
    // Number 4 is free and A.TXT exists, so only the mode can be refused. A replacement is written
    // from the start, which neither Input nor Append does.
    EXPECT_EQ(code_of([&] { auto r = files.open_replacement("C:\\A.TXT", 4, OpenMode::Input); }),
              ErrorCode::BadFileMode);
    EXPECT_EQ(code_of([&] { auto r = files.open_replacement("C:\\A.TXT", 4, OpenMode::Append); }),
              ErrorCode::BadFileMode);
    // The refused operations moved no read place and wrote nothing: number 1 still gives its first
    // line and O.TXT is still empty.
    EXPECT_EQ(files.read_line(1), "line");
    EXPECT_EQ(dir.read("O.TXT"), "");
}

TEST_F(FileModes, FileLengthLeavesThePlaceAlone) {
    dir.write("A.TXT", "one\r\ntwo\r\n");
    files.open_file("C:\\A.TXT", 1, OpenMode::Input);
    EXPECT_EQ(files.read_line(1), "one");
    // Two lines of three letters, each with CR LF, make 5 + 5 = 10 bytes. The next read must still
    // give the second line.
    EXPECT_EQ(files.file_length(1), 10);
    EXPECT_EQ(files.read_line(1), "two");
}

using Deleting = BoardFiles;

TEST_F(Deleting, PatternsMatchNamesInAnyCaseAndDirectoriesMeanAllTheirFiles) {
    struct Case {
        const char* pattern;
        std::vector<std::string> deleted;
        std::vector<std::string> kept;
    };
    // The order matters: FILES/D.BAK has to survive the first two patterns and goes with the
    // third, where ? stands for D and b* for BAK. A pattern ending in a backslash means every file
    // in that directory, but the directory FILES/A itself stays.
    const Case cases[] = {
        {"C:\\*.BAK", {"a.bak", "B.Bak"}, {"C.DAT", "FILES/D.BAK"}},
        {"C:\\FILES\\A\\", {"FILES/A/ONE.ZIP", "FILES/A/TWO.ZIP"}, {"FILES/D.BAK"}},
        {"C:\\FILES\\?.b*", {"FILES/D.BAK"}, {"FILES/A"}},
    };
    // Every file is in place before the first listing is taken.
    for (const Case& c : cases) {
        for (const auto& name : c.deleted) dir.write(name, "x");
    }
    dir.write("C.DAT", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        files.delete_files(c.pattern);
        for (const auto& name : c.deleted) EXPECT_FALSE(dir.exists(name)) << name;
        for (const auto& name : c.kept) EXPECT_TRUE(dir.exists(name)) << name;
        // Deleting again finds no match, and that is a failure, not a silent success.
        EXPECT_EQ(code_of([&] { files.delete_files(c.pattern); }), ErrorCode::FileNotFound);
    }
    EXPECT_EQ(code_of([&] { files.delete_files("C:\\XFERFILE.BAK"); }), ErrorCode::FileNotFound);
}

TEST_F(Deleting, ADeletedFileIsGoneForLaterOpens) {
    dir.write("XFERFILE.BAK", "old");
    // Looking the name up first, in another case, means that an answer remembered from before the
    // delete would show up below.
    EXPECT_TRUE(files.exists("C:\\xferfile.bak"));
    files.delete_files("C:\\XFERFILE.BAK");
    EXPECT_FALSE(files.exists("C:\\XFERFILE.BAK"));
    EXPECT_EQ(code_of([&] { files.open_file("C:\\XFERFILE.BAK", 1, OpenMode::Input); }),
              ErrorCode::FileNotFound);
}

using Renaming = BoardFiles;

TEST_F(Renaming, TheNewNameIsSpelledAsGiven) {
    dir.write("FILES/xferfile.dat", "catalogue");
    files.rename_file("C:\\FILES\\XFERFILE.DAT", "C:\\FILES\\XFERFILE.BAK");
    EXPECT_FALSE(dir.exists("FILES/xferfile.dat"));
    EXPECT_EQ(dir.read("FILES/XFERFILE.BAK"), "catalogue");
    // The old name is free again for the new catalogue.
    files.open_file("C:\\FILES\\XFERFILE.DAT", 1, OpenMode::Record, 256);
    // Length 0 shows that a new file was created and the renamed catalogue was not opened.
    EXPECT_EQ(files.file_length(1), 0);
}

TEST_F(Renaming, RefusedRenamesChangeNothing) {
    dir.write("OLD.DAT", "old");
    dir.write("taken.bak", "taken");
    // One character over the 127 that a path may have, counting the drive and backslash.
    const std::string long_name = "C:\\" + std::string(125, 'N');  // 128 characters
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        ErrorCode code;
    };
    const Case cases[] = {
        {"old name missing", "C:\\NONE.DAT", "C:\\NEW.DAT", ErrorCode::FileNotFound},
        {"old directory missing", "C:\\NODIR\\OLD.DAT", "C:\\NEW.DAT", ErrorCode::PathNotFound},
        {"new name in use in another case", "C:\\OLD.DAT", "C:\\TAKEN.BAK", ErrorCode::FileExists},
        {"new name too long", "C:\\OLD.DAT", long_name, ErrorCode::BadFileName},
        {"old name too long", long_name, "C:\\NEW.DAT", ErrorCode::BadFileName},
        {"wildcard in the new name", "C:\\OLD.DAT", "C:\\NEW.*", ErrorCode::BadFileName},
        {"wildcard in the old name", "C:\\OLD.?AT", "C:\\NEW.DAT", ErrorCode::BadFileName},
        {"another drive", "C:\\OLD.DAT", "D:\\NEW.DAT", ErrorCode::RenameAcrossDisks},
    };
    // The cases share one directory, so a rename that went through by mistake would spoil the
    // later cases as well as this comparison.
    const auto before = dir.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code_of([&] { files.rename_file(c.from, c.to); }), c.code);
    }
    EXPECT_EQ(dir.snapshot(), before);
}

TEST_F(Renaming, NamesUpToTheLimitAndOneDriveInAnyCase) {
    dir.write("OLD.DAT", "old");
    const std::string name(124, 'N');  // "C:\" + 124 = 127 characters
    // The drive letters differ only in case, which must not count as a rename across disks.
    files.rename_file("c:\\OLD.DAT", "C:\\" + name);
    EXPECT_EQ(dir.read(name), "old");
    // The new name has no drive or directory, and the file still lands in the root of C:.
    files.rename_file("C:\\" + name, "NEW.DAT");
    EXPECT_EQ(dir.read("NEW.DAT"), "old");
}

TEST_F(FileModes, ExistsNamesFilesOnly) {
    dir.write("A.TXT", "x");
    dir.make_dir("SUB");
    EXPECT_TRUE(files.exists("C:\\a.txt"));
    EXPECT_FALSE(files.exists("C:\\B.TXT"));
    // A directory is on the disk under this name but does not count as a file; a missing
    // directory, below, gives false and no failure.
    EXPECT_FALSE(files.exists("C:\\SUB"));
    EXPECT_FALSE(files.exists("C:\\NODIR\\B.TXT"));
}

}  // namespace
}  // namespace zenta_test
