// A catalogue whose length is no whole number of records: the board is
// appending an upload's record. The section is read again on a later try;
// an end that stays partial is read as the board's record count reads it
// (more than 128 bytes as a record, fewer left out), with a line naming its
// bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/areakeep/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace areakeep_test {
namespace {

const std::vector<Entry> kEntries{{"B.ZIP"}, {"A.ZIP"}};
const Entry kUpload{"UPLOAD.ZIP", "5000"};

TEST(TornEnd, ARecordBeingWrittenIsReadOnceWholeAndAnEndThatStaysIsReadOrLeftOutByItsLength) {
    const std::string upload = record_of(kUpload);
    struct Case {
        const char* what;
        std::size_t torn;       // bytes of the upload's record there when the run starts
        bool completed;         // the board writes the rest before the second try
        std::string catalogue;  // section A's afterwards
        std::string said;
    };
    const Case cases[] = {
        {"the rest written before the next try", 200, true,
         rewritten({{"A.ZIP"}, {"B.ZIP"}, kUpload}),
         "section A: C:\\FILES\\A\\XFERFILE.DAT ends in 200 bytes of a record the board is "
         "writing; read again, try 2 of 3"},
        {"a short end that stays is left out", 100, false, rewritten({{"A.ZIP"}, {"B.ZIP"}}),
         "section A: C:\\FILES\\A\\XFERFILE.DAT ends in 100 bytes of a partial record (bytes 513 "
         "to 612): left out"},
        {"a long end that stays is read as a record", 200, false,
         rewritten({{"A.ZIP"}, {"B.ZIP"}, kUpload}),
         "section A: C:\\FILES\\A\\XFERFILE.DAT ends in 200 bytes of a partial record (bytes 513 "
         "to 712): read as a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("FILES/A/XFERFILE.DAT", catalogue_of(kEntries) + upload.substr(0, c.torn));
        InProcessRun run;
        // The next try's first look at the catalogue, once the run said it
        // reads it again.
        const auto next_try = [&](const std::string&, const std::string& path) {
            return path == board.at("FILES/A/XFERFILE.DAT") && !run.diagnostics.lines.empty() &&
                   run.diagnostics.lines.back().find("read again") != std::string::npos;
        };
        const auto finish_upload = [&] {
            std::FILE* f = std::fopen(board.at("FILES/A/XFERFILE.DAT").c_str(), "ab");
            ASSERT_NE(f, nullptr);
            std::fwrite(upload.data() + c.torn, 1, upload.size() - c.torn, f);
            std::fclose(f);
        };
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(posix, {next_try, [&] {
                                                               if (c.completed) finish_upload();
                                                           }});
        run_in_process(run, board, {"/A/1"}, fs);

        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), c.catalogue);
        EXPECT_TRUE(run.said(c.said)) << testing::PrintToString(run.diagnostics.lines);
    }
}

}  // namespace
}  // namespace areakeep_test
