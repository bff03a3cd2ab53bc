// Putting a new file under a name only while the name is free: whichever
// way the host allows (a hard link, a rename that never replaces, a create
// that fails on a taken name), a file that takes the name first is never
// replaced, even when it arrives between two steps of the publish.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "board/replacement.h"
#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace zenta_test {
namespace {

using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;
using zenta::ErrorCode;

// Which of the host's ways are there: the others fail as a file system
// without them fails (75, as EPERM and EINVAL map).
struct Ways {
    const char* label;
    bool link;
    bool rename_no_replace;
};

constexpr Ways kWays[] = {
    {"link", true, true},
    {"no link: rename that never replaces", false, true},
    {"neither: an exclusive create", false, false},
};

class Publish : public testing::TestWithParam<Ways> {
protected:
    BoardDir dir;
    zenta::host::PosixFileSystem posix;
    // Runs before each operation that reaches the file system; may write.
    std::function<void(const FsOperation&)> meanwhile;
    FaultyFileSystem fs{posix, [this](const FsOperation& op) {
                            if (meanwhile) meanwhile(op);
                            const Ways& ways = GetParam();
                            if ((op.kind == FsOp::Link && !ways.link) ||
                                (op.kind == FsOp::RenameNoReplace && !ways.rename_no_replace)) {
                                return FsDecision::fail(ErrorCode::PathFileAccess);
                            }
                            return FsDecision::proceed();
                        }};

    std::string temp() const { return dir.at(".MSG00002.new1"); }
    std::string target() const { return dir.at("MSG00002"); }
};

TEST_P(Publish, AFreeNameGetsTheWholeFileWithItsBitsAndTheTemporaryGoes) {
    const std::string bytes(100000, 'm');
    dir.write(".MSG00002.new1", bytes);
    dir.set_mode(".MSG00002.new1", 0640);
    EXPECT_TRUE(zenta::publish_if_free(fs, temp(), target()));
    EXPECT_EQ(dir.read("MSG00002"), bytes);
    EXPECT_EQ(dir.mode("MSG00002"), 0640u);
    EXPECT_FALSE(dir.exists(".MSG00002.new1"));
}

TEST_P(Publish, ANameTakenBeforeIsLeftAndTheTemporaryStays) {
    dir.write(".MSG00002.new1", "the run's bulletin");
    dir.write("MSG00002", "a caller's message");
    EXPECT_FALSE(zenta::publish_if_free(fs, temp(), target()));
    EXPECT_EQ(dir.read("MSG00002"), "a caller's message");
    EXPECT_EQ(dir.read(".MSG00002.new1"), "the run's bulletin");
}

// The caller's message is written after the first way failed and before
// the next one runs: the moment a look at the name followed by a rename
// would have missed.
TEST_P(Publish, ANameTakenBetweenTwoWaysIsNeverReplaced) {
    dir.write(".MSG00002.new1", "the run's bulletin");
    bool written = false;
    meanwhile = [&](const FsOperation& op) {
        const bool on_the_name = op.to == target() || op.path == target();
        if (!written && op.kind != FsOp::Link && on_the_name) {
            dir.write("MSG00002", "a caller's message");
            written = true;
        }
    };
    const bool published = zenta::publish_if_free(fs, temp(), target());
    if (GetParam().link) {
        // The link took the name first; nothing came between.
        EXPECT_TRUE(published);
        EXPECT_FALSE(written);
        return;
    }
    ASSERT_TRUE(written);
    EXPECT_FALSE(published);
    EXPECT_EQ(dir.read("MSG00002"), "a caller's message");
}

INSTANTIATE_TEST_SUITE_P(HostWays, Publish, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Ways>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.label)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// A copy that fails part of the way leaves no partial file under the name.
TEST(PublishByCopy, AFailedCopyRemovesWhatItMade) {
    BoardDir dir;
    zenta::host::PosixFileSystem posix;
    FaultyFileSystem fs{posix, [](const FsOperation& op) {
                            if (op.kind == FsOp::Link || op.kind == FsOp::RenameNoReplace) {
                                return FsDecision::fail(ErrorCode::PathFileAccess);
                            }
                            return op.kind == FsOp::Sync ? FsDecision::fail(ErrorCode::MediaError)
                                                         : FsDecision::proceed();
                        }};
    dir.write(".MSG00002.new1", "the run's bulletin");
    EXPECT_EQ(testing_support::board_code_of([&] {
                  zenta::publish_if_free(fs, dir.at(".MSG00002.new1"), dir.at("MSG00002"));
              }),
              ErrorCode::MediaError);
    EXPECT_FALSE(dir.exists("MSG00002"));
    EXPECT_TRUE(dir.exists(".MSG00002.new1"));
}

}  // namespace
}  // namespace zenta_test
