// Under "/3" an entry goes only when its file is not there. A listed file
// that is there but cannot be opened now keeps its entry as it was: its
// description and counts are not lost on a refusal or a lock.
#include <gtest/gtest.h>

#include <cerrno>

#include "areakeep/run.h"
#include "host/host.h"
#include "tests/fault/fault_harness.h"
#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace fault_test {
namespace {

using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;

using testing_support::areakeep_files::catalogue_of;
using testing_support::areakeep_files::entry;
using testing_support::areakeep_files::record_of;

std::string config() {
    return testing_support::areakeep_files::config_text({{"C:\\FILES\\A", "Uploads"}});
}

struct Case {
    const char* label;
    int err;  // how opening KEPT.ZIP fails
    bool kept;
};

TEST(ListedFiles, AnEntryGoesOnlyWhenItsFileIsNotThere) {
    const Case cases[] = {
        {"missing", ENOENT, false},
        {"its directory missing", ENOTDIR, false},
        {"refused", EACCES, true},
        {"not a file", EISDIR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoardDir board;
        board.write("ZENTACFG.INI", config());
        board.write("FILES/A/XFERFILE.DAT",
                    catalogue_of({entry("KEPT.ZIP", "100"), entry("OTHER.ZIP", "9")}));
        board.write("FILES/A/KEPT.ZIP", "12345");
        board.write("FILES/A/OTHER.ZIP", "123");
        zenta::host::PosixFileSystem posix;
        FaultyFileSystem fs(posix, [&](const FsOperation& op) {
            return op.kind == FsOp::Open && op.path.ends_with("/KEPT.ZIP")
                       ? FsDecision::fail(zenta::host::code_for_errno(c.err, op.path))
                       : FsDecision::proceed();
        });
        fault_test::Run run;
        zenta::host::Host host = run.host_for(board, fs, {"/A/3"}, {{"COMSPEC", "command"}});
        EXPECT_EQ(areakeep::run(host), 0);
        // KEPT.ZIP keeps its old size: it could not be looked at.
        const std::string other = record_of(entry("OTHER.ZIP", "3"));
        const std::string expected = c.kept ? record_of(entry("KEPT.ZIP", "100")) + other : other;
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), expected);
    }
}

}  // namespace
}  // namespace fault_test
