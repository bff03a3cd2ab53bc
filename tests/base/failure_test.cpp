// The board's code table and what a failure carries on its way up: the code,
// the DOS path the operation was asked for and the host path it failed on.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/board/data_file_fixture.h"

namespace zenta_test {
namespace {

using zenta::Failure;

// The numbers of `enum class ErrorCode` as base/error.h declares them.
std::vector<int> declared_codes() {
    std::ifstream header(ZENTA_SOURCE_DIR "/base/error.h");
    EXPECT_TRUE(header) << "base/error.h not readable";
    std::vector<int> numbers;
    bool in_enum = false;
    const std::regex enumerator(R"(^\s+[A-Z]\w* = (\d+),$)");
    for (std::string line; std::getline(header, line);) {
        if (line.starts_with("enum class ErrorCode")) in_enum = true;
        if (!in_enum) continue;
        if (line == "};") break;
        std::smatch m;
        if (std::regex_match(line, m, enumerator)) numbers.push_back(std::stoi(m[1]));
    }
    return numbers;
}

// The meanings themselves are checked against the manual's table
// (tests/docs/error_table_test.cpp).
TEST(CodeTable, EveryDeclaredCodeHasAMeaningOfItsOwnAndNoOtherNumberHasOne) {
    const std::vector<int> declared = declared_codes();
    ASSERT_FALSE(declared.empty());
    std::set<std::string> meanings;
    for (int number = INT16_MIN; number <= INT16_MAX; ++number) {
        const auto code = static_cast<ErrorCode>(number);
        const std::string meaning = zenta::code_meaning(code);
        const bool is_declared =
            std::find(declared.begin(), declared.end(), number) != declared.end();
        EXPECT_EQ(meaning != "unknown error", is_declared) << number;
        if (!is_declared) continue;
        EXPECT_EQ(zenta::code_number(code), number);
        EXPECT_TRUE(meanings.insert(meaning).second) << number << " means what another does";
        EXPECT_TRUE(std::all_of(meaning.begin(), meaning.end(),
                                [](char c) { return (c >= 'a' && c <= 'z') || c == ' '; }))
            << number << ": " << meaning;
    }
}

// What an action throws; nullopt when it does not fail.
std::optional<Failure> failure_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const zenta::BoardError& e) {
        return e.failure();
    }
    return std::nullopt;
}

using FailurePaths = BoardFiles;

TEST(FailureText, APathNoHostTakesIsKeptCut) {
    // A settings line of megabytes as a path: the failure holds a readable
    // head of it, not a copy of the whole.
    const std::string dos = "C:\\" + std::string(100000, 'N');
    const std::string host = "/srv/" + std::string(5000, 'h');
    zenta::Failure failure(zenta::ErrorCode::BadFileName, dos);
    failure.about("ignored", host);
    EXPECT_EQ(failure.dos_path, dos.substr(0, 4096) + "...");
    EXPECT_EQ(failure.host_path, host.substr(0, 4096) + "...");
    // A path any host takes is kept whole.
    const std::string whole = "C:\\" + std::string(4093, 'a');
    EXPECT_EQ(zenta::Failure(zenta::ErrorCode::FileNotFound, whole).dos_path, whole);
}

TEST_F(FailurePaths, EachFailureNamesTheDosPathAskedForAndTheHostPathThatFailed) {
    dir.write("A.TXT", "");
    dir.write("B.TXT", "b");
    struct Case {
        const char* name;
        std::function<void()> action;
        Failure expected;
    };
    const std::vector<Case> cases = {
        {"missing file", [&] { files.open_file("C:\\NONE.TXT", 1, OpenMode::Input); },
         Failure(ErrorCode::FileNotFound, "C:\\NONE.TXT", dir.at("NONE.TXT"))},
        {"missing directory on the way",
         [&] { files.open_file("C:\\GONE\\A.TXT", 1, OpenMode::Input); },
         Failure(ErrorCode::PathNotFound, "C:\\GONE\\A.TXT", dir.at("GONE/A.TXT"))},
        {"file created in a missing directory",
         [&] { files.open_file("C:\\GONE\\B.TXT", 1, OpenMode::Output); },
         Failure(ErrorCode::PathNotFound, "C:\\GONE\\B.TXT", dir.at("GONE/B.TXT"))},
        {"record file in a missing directory",
         [&] { files.open_file("C:\\GONE\\C.DAT", 1, OpenMode::Record, 256); },
         Failure(ErrorCode::PathNotFound, "C:\\GONE\\C.DAT", dir.at("GONE/C.DAT"))},
        // A drive with no entry in the map has no host path at all.
        {"unmapped drive", [&] { files.open_file("Q:\\A.TXT", 1, OpenMode::Input); },
         Failure(ErrorCode::DeviceUnavailable, "Q:\\A.TXT", "")},
        // An operation on a number is about the file opened on it, under
        // the name it was opened by and the name found on the disk.
        {"read past the end of an open file",
         [&] {
             files.open_file("c:\\a.txt", 1, OpenMode::Input);
             files.read_line(1);
         },
         Failure(ErrorCode::InputPastEnd, "c:\\a.txt", dir.at("A.TXT"))},
        {"write to a file opened for input",
         [&] {
             files.open_file("C:\\B.TXT", 2, OpenMode::Input);
             files.write_text(2, "x");
         },
         Failure(ErrorCode::BadFileMode, "C:\\B.TXT", dir.at("B.TXT"))},
        {"record read from a text file",
         [&] {
             files.open_file("C:\\B.TXT", 3, OpenMode::Append);
             files.read_record(3);
         },
         Failure(ErrorCode::BadFileMode, "C:\\B.TXT", dir.at("B.TXT"))},
        // A rename onto a name in use is about that name.
        {"rename onto an existing name", [&] { files.rename_file("C:\\A.TXT", "C:\\B.TXT"); },
         Failure(ErrorCode::FileExists, "C:\\B.TXT", dir.at("B.TXT"))},
        {"rename of a missing file", [&] { files.rename_file("C:\\NONE.TXT", "C:\\NEW.TXT"); },
         Failure(ErrorCode::FileNotFound, "C:\\NONE.TXT", dir.at("NONE.TXT"))},
        {"backup over an existing name", [&] { files.keep_as_backup("C:\\A.TXT", "C:\\B.TXT"); },
         Failure(ErrorCode::FileExists, "C:\\B.TXT", dir.at("B.TXT"))},
        {"delete with nothing to match", [&] { files.delete_files("C:\\*.ZIP"); },
         Failure(ErrorCode::FileNotFound, "C:\\*.ZIP", "")},
        {"no file number", [&] { files.read_line(9); }, Failure(ErrorCode::BadFileNumber, "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Failure> failure = failure_of(c.action);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, c.expected.code);
        EXPECT_EQ(failure->dos_path, c.expected.dos_path);
        EXPECT_EQ(failure->host_path, c.expected.host_path);
    }
}

TEST_F(FailurePaths, ALengthTakenFailsAsOpenFileFailsButForAFileThatIsNotThere) {
    const std::optional<Failure> thrown =
        failure_of([&] { files.open_file("C:\\GONE\\A.TXT", 1, OpenMode::Input); });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_FALSE(files.is_open(1));
    EXPECT_EQ(failure_of([&] { files.input_length("C:\\GONE\\A.TXT"); }), thrown);
    // The open's 53 is no failure of the length: none, and the host path
    // it looked at for the failure the caller makes of it.
    EXPECT_EQ(failure_of([&] { files.open_file("C:\\NONE.TXT", 1, OpenMode::Input); }),
              Failure(ErrorCode::FileNotFound, "C:\\NONE.TXT", dir.at("NONE.TXT")));
    EXPECT_EQ(files.input_length("C:\\NONE.TXT"), std::nullopt);
    EXPECT_EQ(files.input_host_path(), dir.at("NONE.TXT"));
    dir.write("HERE.TXT", "x");
    EXPECT_EQ(files.input_length("C:\\HERE.TXT"), 1);
}

}  // namespace
}  // namespace zenta_test
