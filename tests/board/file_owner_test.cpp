// The owner, group and mode a file the programs put in place gets.
#include "board/file_owner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using zenta::FileOwner;
using zenta::owner_for;
using zenta::host::EntryInfo;
using zenta::host::EntryKind;
using zenta::host::RunUser;

constexpr std::uint32_t kBbs = 500;    // the board's user and group
constexpr std::uint32_t kZenta = 600;  // the programs' user and group

// Describes a plain file already in place. Modes are written in octal, as for chmod.
EntryInfo file(std::uint32_t owner, std::uint32_t group, std::uint32_t mode) {
    EntryInfo info;
    info.kind = EntryKind::File;
    info.owner = owner;
    info.group = group;
    info.mode = mode;
    return info;
}

// A value-initialised entry stands for no old file, which makes owner_for apply its rules for new
// files.
const EntryInfo kMissing{};
const EntryInfo kDir = [] {
    // 02775 is the set-group-ID bit with full rights for owner and group, and read and search for
    // others.
    EntryInfo dir = file(kBbs, kBbs, 02775);
    dir.kind = EntryKind::Directory;
    return dir;
}();

struct Case {
    const char* what;
    RunUser user;
    EntryInfo old;
    // Given only in cases without an old file, and even there it may be empty; the expected mode
    // is then empty too.
    std::optional<std::uint32_t> mode_if_new;
    // In order: owner, group, mode, owner_changed, refused. An empty owner, group or mode means
    // that none is to be set.
    FileOwner expected;
};

TEST(FileOwner, EachRuleOfReplacedAndNewFiles) {
    const RunUser root{0, 0, {0}};
    // This user and the next differ only in belonging to the board's group. That decides whether
    // the group's write bit helps them and whether a new file can take the directory's group.
    const RunUser zenta_in_bbs{kZenta, kZenta, {kZenta, kBbs}};
    const RunUser zenta_alone{kZenta, kZenta, {kZenta}};
    const RunUser bbs{kBbs, kBbs, {kBbs}};
    // The write bit is 2 in each octal digit. A member may replace a 0664 file, whose group digit
    // 6 has it, but not a 0644 one, whose 4 lacks it. An outsider needs it in the last digit, as
    // in 0666.
    const std::vector<Case> cases{
        {"root keeps owner, group and mode",
         root,
         file(kBbs, kBbs, 0640),
         {},
         {kBbs, kBbs, 0640, false, false}},
        {"the owner itself keeps them",
         bbs,
         file(kBbs, kBbs, 0664),
         {},
         {kBbs, kBbs, 0664, false, false}},
        {"another user writing through the group keeps group and mode",
         zenta_in_bbs,
         file(kBbs, kBbs, 0664),
         {},
         {std::nullopt, kBbs, 0664, true, false}},
        {"another user writing through the mode keeps the mode",
         zenta_alone,
         file(kBbs, kBbs, 0666),
         {},
         {std::nullopt, std::nullopt, 0666, true, false}},
        {"another user in the group without its write bit is refused",
         zenta_in_bbs,
         file(kBbs, kBbs, 0644),
         {},
         {std::nullopt, std::nullopt, 0644, false, true}},
        {"another user outside the group is refused",
         zenta_alone,
         file(kBbs, kBbs, 0664),
         {},
         {std::nullopt, std::nullopt, 0664, false, true}},
        {"a new file of root's: the directory's owner and group",
         root,
         kMissing,
         0640,
         {kBbs, kBbs, 0640, false, false}},
        {"a new file of a member: the directory's group, the run's owner",
         zenta_in_bbs,
         kMissing,
         std::nullopt,
         {std::nullopt, kBbs, std::nullopt, false, false}},
        {"a new file of another: as created",
         zenta_alone,
         kMissing,
         std::nullopt,
         {std::nullopt, std::nullopt, std::nullopt, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileOwner got = owner_for(c.old, kDir, c.mode_if_new, c.user);
        EXPECT_EQ(got.owner, c.expected.owner);
        EXPECT_EQ(got.group, c.expected.group);
        EXPECT_EQ(got.mode, c.expected.mode);
        // Set only where another user replaces an existing file, so that it passes to the user of
        // the run; a new file does not set it.
        EXPECT_EQ(got.owner_changed, c.expected.owner_changed);
        // A refusal comes back as a flag in the result, with the old mode still filled in, and not
        // as an exception.
        EXPECT_EQ(got.refused, c.expected.refused);
    }
}

}  // namespace
