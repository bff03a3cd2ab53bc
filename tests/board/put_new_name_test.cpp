// Putting a new file under a name only while the name is free (put_in_place
// with `new_name_only`): whichever way the host allows (a hard link, a
// rename that never replaces, a create that fails on a taken name), a file
// that takes the name first is never replaced, even when it arrives between
// the check and the put or between two of the ways.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/put_in_place.h"
#include "board/temporary_file.h"
#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace zenta_test {
namespace {

using testing_support::FaultyFileSystem;
using testing_support::FsOp;
using testing_support::FsOperation;
using zenta::ErrorCode;
using zenta::Kept;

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

// A put into the target's name: a link or a rename there (a put of a new
// name renames only without replacing), or the exclusive create.
bool puts_at(const FsOperation& op, const std::string& target, FsOp kind) {
    return op.kind == kind && (kind == FsOp::Open ? op.path : op.to) == target;
}

class NewNameOnly : public testing::TestWithParam<Ways> {
protected:
    testing_support::BoardDir dir;
    zenta::host::PosixFileSystem posix;
    // Runs before each operation that reaches the file system; may write.
    std::function<void(const FsOperation&)> meanwhile;
    FaultyFileSystem fs{posix, [this](const FsOperation& op) {
                            if (meanwhile) meanwhile(op);
                            const Ways& ways = GetParam();
                            if ((puts_at(op, target(), FsOp::Link) && !ways.link) ||
                                (puts_at(op, target(), FsOp::Rename) && !ways.rename_no_replace)) {
                                return testing_support::FsDecision::fail(ErrorCode::PathFileAccess);
                            }
                            return testing_support::FsDecision::proceed();
                        }};
    unsigned counter = 0;

    std::string target() const { return dir.at("MSG00002"); }

    // The run's new file for MSG00002, written whole.
    zenta::Temporary written(const std::string& bytes) {
        zenta::Target found = zenta::find_target(fs, target());
        zenta::Temporary temp =
            zenta::make_temporary(fs, std::move(found.dir), std::move(found.name), counter);
        EXPECT_EQ(temp.handle->write_at(0, bytes.data(), bytes.size()), bytes.size());
        return temp;
    }

    // Put only under the free name, checked to be still missing first
    // unless `unchecked` (the ways alone then refuse a taken name).
    zenta::PutResult put(zenta::Temporary& temp, bool keep_if_taken = false,
                         bool unchecked = false) {
        zenta::PutRequest request;
        if (!unchecked) {
            request.seen = zenta::host::EntryInfo{.kind = zenta::host::EntryKind::Missing};
        }
        request.new_name_only = true;
        request.keep_if_taken = keep_if_taken;
        request.mode_if_new = 0640;
        return zenta::put_in_place(fs, temp, request, zenta::host::run_user());
    }
};

TEST_P(NewNameOnly, AFreeNameGetsTheWholeFileWithItsBitsAndTheTemporaryGoes) {
    const std::string bytes(100000, 'm');
    zenta::Temporary temp = written(bytes);
    EXPECT_EQ(put(temp).kept, Kept::InPlace);
    EXPECT_EQ(dir.read("MSG00002"), bytes);
    EXPECT_EQ(dir.mode("MSG00002"), 0640u);
    EXPECT_EQ(dir.names_in("."), std::vector<std::string>{"MSG00002"});
}

// Taken before the put: with keep_if_taken the new file stays whole for
// another name; else it is discarded, whether the check or the way itself
// finds the name taken. The caller's message stays in every case.
TEST_P(NewNameOnly, ANameTakenBeforeIsLeftAndTheTemporaryStaysWhenAsked) {
    struct Case {
        const char* label;
        bool keep_if_taken;
        bool unchecked;
    };
    for (const Case& c :
         {Case{"kept for another name", true, false}, Case{"discarded at the check", false, false},
          Case{"refused by the way itself", false, true}}) {
        SCOPED_TRACE(c.label);
        const bool keep_if_taken = c.keep_if_taken;
        zenta::Temporary temp = written("the run's bulletin");
        dir.write("MSG00002", "a caller's message");
        EXPECT_EQ(put(temp, keep_if_taken, c.unchecked).kept,
                  keep_if_taken ? Kept::NameTaken : Kept::LeftAsFound);
        EXPECT_EQ(dir.read("MSG00002"), "a caller's message");
        if (keep_if_taken) {
            std::string kept(64, '\0');
            kept.resize(temp.handle->read_at(0, kept.data(), kept.size()));
            EXPECT_EQ(kept, "the run's bulletin");
            zenta::discard_temporary(fs, temp);
        }
        EXPECT_EQ(dir.names_in("."), std::vector<std::string>{"MSG00002"});
        dir.remove("MSG00002");
    }
}

// The caller's message is written after the check found the name free and
// after the first way failed, before the next one runs: the moment a look
// at the name followed by a rename would have missed.
TEST_P(NewNameOnly, ANameTakenBetweenTwoWaysIsNeverReplaced) {
    zenta::Temporary temp = written("the run's bulletin");
    bool written_meanwhile = false;
    meanwhile = [&](const FsOperation& op) {
        if (!written_meanwhile &&
            (puts_at(op, target(), FsOp::Rename) || puts_at(op, target(), FsOp::Open))) {
            dir.write("MSG00002", "a caller's message");
            written_meanwhile = true;
        }
    };
    const Kept kept = put(temp, true).kept;
    if (GetParam().link) {
        // The link took the name first; nothing came between.
        EXPECT_EQ(kept, Kept::InPlace);
        EXPECT_FALSE(written_meanwhile);
        EXPECT_EQ(dir.read("MSG00002"), "the run's bulletin");
        return;
    }
    ASSERT_TRUE(written_meanwhile);
    EXPECT_EQ(kept, Kept::NameTaken);
    EXPECT_EQ(dir.read("MSG00002"), "a caller's message");
    zenta::discard_temporary(fs, temp);
}

INSTANTIATE_TEST_SUITE_P(HostWays, NewNameOnly, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Ways>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.label)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// A copy that fails part of the way leaves no partial file under the name,
// and the failure is thrown as it came.
TEST(NewNameByCopy, AFailedCopyRemovesWhatItMade) {
    testing_support::BoardDir dir;
    const std::string target = dir.at("MSG00002");
    zenta::host::PosixFileSystem posix;
    FaultyFileSystem fs{
        posix, [&](const FsOperation& op) {
            if (puts_at(op, target, FsOp::Link) || puts_at(op, target, FsOp::Rename)) {
                return testing_support::FsDecision::fail(ErrorCode::PathFileAccess);
            }
            // The sync of the file made under the name.
            return op.kind == FsOp::Sync && op.path == target
                       ? testing_support::FsDecision::fail(ErrorCode::MediaError)
                       : testing_support::FsDecision::proceed();
        }};
    unsigned counter = 0;
    zenta::Target found = zenta::find_target(fs, target);
    zenta::Temporary temp =
        zenta::make_temporary(fs, std::move(found.dir), std::move(found.name), counter);
    temp.handle->write_at(0, "the run's bulletin", 18);
    zenta::PutRequest request;
    request.new_name_only = true;
    EXPECT_EQ(testing_support::board_code_of(
                  [&] { zenta::put_in_place(fs, temp, request, zenta::host::run_user()); }),
              ErrorCode::MediaError);
    EXPECT_FALSE(dir.exists("MSG00002"));
    EXPECT_TRUE(dir.names_in(".").empty());  // the new file discarded with its directory
}

}  // namespace
}  // namespace zenta_test
