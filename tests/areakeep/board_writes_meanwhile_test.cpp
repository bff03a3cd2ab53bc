// The board writing to a catalogue while areakeep works on that section: an
// upload appended, a download count set in place. Nothing the board wrote is
// lost. A change before the new catalogue goes in place has the section read
// and done again within the run; one through a descriptor the board opened
// before the replacement, landing in the old catalogue, is merged into the
// new one once the settle time has passed; a section that keeps changing is
// left as the board made it, its backup too (status 1). The other sections
// are rewritten as usual.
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
const std::string kOlderBackup = "an older catalogue";

Entry upload(int n) {
    return {"UPLOAD" + std::to_string(n) + ".ZIP", "5000"};
}

void append_to_a(const BoardDir& board, const std::string& bytes) {
    std::FILE* f = std::fopen(board.at("FILES/A/XFERFILE.DAT").c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(BoardWritesMeanwhile, NothingTheBoardWritesIsLost) {
    const std::string old_catalogue = catalogue_of(kEntries);
    Entry a_counted{"A.ZIP"};
    a_counted.download_count = "4";
    struct Case {
        const char* what;
        std::function<bool(const std::string&, const std::string&)> at;
        int times;
        // How the board writes section A's catalogue (the n-th time).
        std::function<void(const BoardDir&, int n)> write;
        int status;
        std::string catalogue;  // A's afterwards
        std::string backup;     // A's XFERFILE.BAK afterwards
        std::string said;       // on standard error, after "section A: C:\FILES\A\XFERFILE.DAT"
    };
    const auto append_upload = [](const BoardDir& board, int n) {
        append_to_a(board, catalogue_of({upload(n)}));
    };
    const auto count_download = [](const BoardDir& board, int) {
        count_download_in_a(board.at("FILES/A/XFERFILE.DAT"));
    };
    const Case cases[] = {
        {"an upload appended while the new catalogue is written: done again",
         when_created("FILES/A/.zenta-run"), 1, append_upload, 0,
         rewritten({{"A.ZIP"}, {"B.ZIP"}, upload(1)}), old_catalogue + catalogue_of({upload(1)}),
         " changed while it was worked on (the board wrote to it); done again, try 2 of 3"},
        {"a download counted while the new catalogue is written: done again",
         when_created("FILES/A/.zenta-run"), 1, count_download, 0,
         rewritten({a_counted, {"B.ZIP"}}), catalogue_of({{"B.ZIP"}, a_counted}),
         " changed while it was worked on (the board wrote to it); done again, try 2 of 3"},
        {"an upload appended to the old catalogue as its backup is made: merged",
         when("link", "/XFERFILE.BAK"), 1, append_upload, 0,
         rewritten({{"A.ZIP"}, {"B.ZIP"}, upload(1)}), old_catalogue + catalogue_of({upload(1)}),
         ": merged what the board wrote to the old catalogue after it was replaced: 1 record "
         "appended, 0 download counts"},
        {"a download counted in the old catalogue as the old backup goes: merged",
         when("rename", "FILES/A/XFERFILE.BAK"), 1, count_download, 0,
         rewritten({a_counted, {"B.ZIP"}}), catalogue_of({{"B.ZIP"}, a_counted}),
         ": merged what the board wrote to the old catalogue after it was replaced: 0 records "
         "appended, 1 download count"},
        {"an upload on every try: left as the board made it, with its backup",
         when_created("FILES/A/.zenta-run"), 3, append_upload, 1,
         old_catalogue + catalogue_of({upload(1), upload(2), upload(3)}), kOlderBackup,
         " ({host path}) changed during the run; left as it is for the next run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(2)));
        for (const char letter : {'A', 'B'}) {
            board.write(section_path(letter) + "/XFERFILE.DAT", old_catalogue);
            board.write(section_path(letter) + "/XFERFILE.BAK", kOlderBackup);
        }
        zenta::host::PosixFileSystem posix;
        int n = 0;
        testing_support::WritesBehindFileSystem fs(
            posix, BehindMoment{c.at, [&] { c.write(board, ++n); }, c.times});
        InProcessRun run;
        run_in_process(run, board, {"/ALL/1"}, fs);

        EXPECT_EQ(n, c.times);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), c.catalogue);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), c.backup);
        EXPECT_EQ(board.read("FILES/B/XFERFILE.DAT"), rewritten({{"A.ZIP"}, {"B.ZIP"}}));
        EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_catalogue);
        std::string said = c.said;
        const std::string host_path = "{host path}";
        if (const auto at = said.find(host_path); at != std::string::npos) {
            said.replace(at, host_path.size(), board.at("FILES/A/XFERFILE.DAT"));
        }
        EXPECT_TRUE(run.said("section A: C:\\FILES\\A\\XFERFILE.DAT" + said))
            << "standard error:\n"
            << testing::PrintToString(run.diagnostics.lines);
        for (const auto& [name, bytes] : board.snapshot()) {
            EXPECT_EQ(name.find("/."), std::string::npos) << "a temporary left: " << name;
        }
    }
}

// The settle time: waited once for all sections, at the end; 0 for a board
// known to be down waits for nothing and merges nothing; a value that is no
// number of seconds is refused before anything is read.
TEST(BoardWritesMeanwhile, TheSettleTimeIsWaitedOnceAndZeroWatchesNothing) {
    const std::string old_catalogue = catalogue_of(kEntries);
    struct Case {
        std::vector<std::string> args;
        int status;
        long paused_ms;  // the waits of the run
        bool merged;     // the upload made as A's backup is made is in A's catalogue
    };
    const Case cases[] = {
        {{"/ALL/1"}, 0, 2000, true},
        {{"--settle", "5", "/ALL/1"}, 0, 5000, true},
        {{"--settle=0.25", "/ALL/1"}, 0, 250, true},
        {{"--settle", "0", "/ALL/1"}, 0, 0, false},
        {{"--settle", "soon", "/ALL/1"}, 2, 0, false},
        {{"--settle", "601", "/ALL/1"}, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(2)));
        for (const char letter : {'A', 'B'}) {
            board.write(section_path(letter) + "/XFERFILE.DAT", old_catalogue);
        }
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(
            posix, BehindMoment{when("link", "/XFERFILE.BAK"),
                                [&] { append_to_a(board, catalogue_of({upload(1)})); }});
        InProcessRun run;
        run_in_process(run, board, c.args, fs);

        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.clock.paused().count(), c.paused_ms);
        const std::string a = board.read("FILES/A/XFERFILE.DAT");
        if (c.status == 2) {
            EXPECT_EQ(a, old_catalogue);
            EXPECT_TRUE(
                run.said("--settle takes the seconds to watch a replaced catalogue, from "
                         "0 to 600, not \"" +
                         c.args[1] + "\""));
        } else {
            EXPECT_EQ(a, c.merged ? rewritten({{"A.ZIP"}, {"B.ZIP"}, upload(1)})
                                  : rewritten({{"A.ZIP"}, {"B.ZIP"}}));
        }
    }
}

}  // namespace
}  // namespace areakeep_test
