// The board adding an upload to a catalogue while areakeep works on that
// section: the catalogue stays as the board made it (the upload is not
// lost under the rewrite), the run says so on standard error and ends with
// status 1, and the other sections are rewritten as usual. The next run
// picks the upload up.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/areakeep/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace areakeep_test {
namespace {

using testing_support::BehindMoment;
using testing_support::when;
using testing_support::when_created;

const std::vector<Entry> kEntries{{"B.ZIP"}, {"A.ZIP"}};
const Entry kUpload{"UPLOAD.ZIP", "5000"};

TEST(BoardWritesMeanwhile, ACatalogueTheBoardChangedStaysAsTheBoardMadeIt) {
    const std::string old_catalogue = catalogue_of(kEntries);
    const std::string with_upload = old_catalogue + catalogue_of({kUpload});

    struct Case {
        const char* what;
        std::function<bool(const std::string&, const std::string&)> at;
        // How the board writes section A's catalogue, given the board.
        std::function<void(const BoardDir&)> write;
        bool backup_kept;  // A's old backup is still there
    };
    const auto append_upload = [&](const BoardDir& board) {
        std::FILE* f = std::fopen(board.at("FILES/A/XFERFILE.DAT").c_str(), "ab");
        ASSERT_NE(f, nullptr);
        const std::string record = catalogue_of({kUpload});
        std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
    };
    const auto replace_with_upload = [&](const BoardDir& board) {
        board.write("FILES/A/NEW.TMP", with_upload);
        std::rename(board.at("FILES/A/NEW.TMP").c_str(), board.at("FILES/A/XFERFILE.DAT").c_str());
    };
    const Case cases[] = {
        {"an upload appended while the new catalogue is written",
         when_created("FILES/A/.XFERFILE.DAT.new"), append_upload, true},
        {"the catalogue replaced with one more entry just before the backup is made",
         when("link", "FILES/A/XFERFILE.BAK"), replace_with_upload, false},
        {"an upload appended as the old backup goes", when("remove", "FILES/A/XFERFILE.BAK"),
         append_upload, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(2)));
        for (const char letter : {'A', 'B'}) {
            board.write(section_path(letter) + "/XFERFILE.DAT", old_catalogue);
            board.write(section_path(letter) + "/XFERFILE.BAK", "an older catalogue");
        }
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(posix,
                                                   BehindMoment{c.at, [&] { c.write(board); }});
        InProcessRun run;
        run_in_process(run, board, {"/ALL/1"}, fs);

        ASSERT_TRUE(fs.happened());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), with_upload);
        if (c.backup_kept) {
            EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), "an older catalogue");
        }
        EXPECT_EQ(board.read("FILES/B/XFERFILE.DAT"), rewritten({{"A.ZIP"}, {"B.ZIP"}}));
        EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_catalogue);
        bool said = false;
        for (const std::string& line : run.diagnostics.lines) {
            said = said || (line.find("section A: C:\\FILES\\A\\XFERFILE.DAT (" +
                                      board.at("FILES/A/XFERFILE.DAT") +
                                      ") changed during the run") != std::string::npos);
        }
        EXPECT_TRUE(said);
        for (const auto& [name, bytes] : board.snapshot()) {
            EXPECT_EQ(name.find("/."), std::string::npos) << "a temporary left: " << name;
        }

        // The next run picks the upload up.
        InProcessRun next;
        run_in_process(next, board, {"/A/1"});
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten({{"A.ZIP"}, {"B.ZIP"}, kUpload}));
    }
}

}  // namespace
}  // namespace areakeep_test
