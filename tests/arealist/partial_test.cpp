// --partial: when a selected section cannot be read, what could be read is
// still written, each list names the missing section and why, its old
// FILES.BBS stays, and the status says something failed. Without it, an
// output on standard output ends with a line naming the section.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

// Runs arealist on a scratch board of three sections, the middle one without its directory, and
// checks what it writes and how it exits. write_board sets up that board: A and C get a catalogue
// of one entry each, of 1 and 2 bytes, while nothing is written under FILES/GONE, so section B
// fails with path not found. The old B.BBS is there to show whether the list of a failed section
// is overwritten. Both tests start from this board and differ in the options they pass.
void write_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "Here"},
                                             {"C:\\FILES\\GONE", "Gone"},
                                             {"C:\\FILES\\C", "Also here"}}));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({entry("A.ZIP", "1", "01-01-90", "0", "a")}));
    board.write("FILES/C/XFERFILE.DAT", catalogue_of({entry("C.ZIP", "2", "01-01-90", "0", "c")}));
    board.write("B.BBS", "the old list of B\r\n");
}

// The text list and the page carry this reason whole, but JSON splits it into the catalogue path
// and the message with its code, so a change of wording touches those checks too.
const std::string kReason = "C:\\FILES\\GONE\\XFERFILE.DAT: path not found (76)";

TEST(Partial, WritesWhatCouldBeReadAndNamesWhatCouldNot) {
    BoardDir board;
    write_board(board);
    const ProcessRun run =
        run_arealist(board, {"--partial", "--files-bbs", ".", "--text", "all.txt", "--json",
                             "all.json", "--html", "all.html"});
    EXPECT_EQ(run.status, 1);
    // Standard error has the host path and the likely cause too.
    EXPECT_NE(
        run.errors.find("arealist: section B cannot be read: C:\\FILES\\GONE\\XFERFILE.DAT (" +
                        board.path() +
                        "/FILES/GONE/XFERFILE.DAT): path not found (76); ZENTACFG.INI line "
                        "22 gives the directory 'C:\\FILES\\GONE'\n"),
        std::string::npos)
        << run.errors;
    EXPECT_EQ(board.read("A.BBS"), "A.ZIP         a\r\n");
    EXPECT_EQ(board.read("B.BBS"), "the old list of B\r\n");
    EXPECT_EQ(board.read("C.BBS"), "C.ZIP         c\r\n");

    const std::string text = board.read("all.txt");
    EXPECT_NE(text.find("Section 'B' Download; Directory - Gone"), std::string::npos);
    EXPECT_NE(text.find("\r\nSection B cannot be read: " + kReason + "\r\n"), std::string::npos);
    // Only sections that were read count towards the total: 1 byte from A and 2 from C make 3.
    EXPECT_NE(text.find("Total: 2 files, 3 bytes in 2 sections\r\n"
                        "Not listed, cannot be read: section B\r\n"),
              std::string::npos)
        << text;

    const nlohmann::json document = nlohmann::json::parse(board.read("all.json"));
    // The document is const, and indexing an element it does not have is undefined, so the size is
    // asserted before element 0 is used.
    ASSERT_EQ(document["missing"].size(), 1u);
    EXPECT_EQ(document["missing"][0]["letter"], "B");
    EXPECT_EQ(document["missing"][0]["reason"], "path not found (76)");
    EXPECT_EQ(document["missing"][0]["catalogue"]["text"], "C:\\FILES\\GONE\\XFERFILE.DAT");
    // B stands under missing alone; it is not also given as an empty section.
    EXPECT_EQ(document["sections"].size(), 2u);
    const ToolRun check = run_tool(
        {"python3", std::string(ZENTA_SOURCE_DIR) + "/tests/arealist/check_json.py",
         std::string(ZENTA_SOURCE_DIR) + "/docs/arealist-list.schema.json", board.at("all.json")});
    EXPECT_EQ(check.status, 0) << check.output;

    const std::string page = board.read("all.html");
    EXPECT_NE(
        page.find("<section id=\"section-B\">\n<h2>Section B: Gone</h2>\n<p class=\"missing\">"
                  "This section cannot be read: C:\\FILES\\GONE\\XFERFILE.DAT: path not found "
                  "(76)</p>"),
        std::string::npos);
}

TEST(Partial, WithoutItStandardOutputEndsNamingTheSection) {
    BoardDir board;
    write_board(board);
    const ProcessRun run = run_arealist(board, {"--text", "-"});
    EXPECT_EQ(run.status, 1);
    // Calling back() on an empty vector is undefined, so a run without output has to end the test
    // here.
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "arealist: not listed: section B cannot be read");
}

}  // namespace
}  // namespace arealist_test
