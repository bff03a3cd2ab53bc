// DOS paths on a real scratch board with names in mixed case.
#include "linefile/host/dos_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace linefile::host {
namespace {

using testing_support::board_code_of;
using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;

// ------------------------------------------------------------------ drive map

TEST(DriveMapParse, TakesLettersInEitherCaseAndIgnoresMalformedEntries) {
    // Entries are split at ";" and each at its first "=", so "/a=b" survives as a path. Blanks
    // around the parts and one colon after the letter are dropped, and a later entry for the same
    // letter replaces the earlier. A malformed entry is passed over without an error, be it two
    // letters, a digit, or a missing letter or path.
    const struct {
        const char* text;
        std::map<char, std::string> drives;
    } cases[] = {
        {"C=/srv/bbs;D=/mnt/cdrom", {{'C', "/srv/bbs"}, {'D', "/mnt/cdrom"}}},
        {"c:=/srv/bbs", {{'C', "/srv/bbs"}}},
        {" C = /srv/bbs ; d=/x ;", {{'C', "/srv/bbs"}, {'D', "/x"}}},
        {"C=/one;C=/two", {{'C', "/two"}}},
        {"", {}},
        {"CC=/x;1=/x;=/x;C;C=;:=/x;C:x=/y", {}},
        {"E=/a=b", {{'E', "/a=b"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(DriveMap::parse(c.text).drives, c.drives) << c.text;
}

// ------------------------------------------------------------ the scratch board

// Drive C is the board; the current directory is its "bbs" directory.
class DosPathsOnBoard : public ::testing::Test {
  protected:
    // The three spellings of one name in Mixed need a host file system that tells case apart;
    // elsewhere they would be a single file. The paths member is built before this body runs, so
    // these files are found only because a directory is not listed until the first lookup in it.
    DosPathsOnBoard() {
        for (const char* file : {"bbs/ZENTACFG.INI", "bbs/FILES/A/XFERFILE.DAT",
                                 "bbs/FILES/A/XFERFILE.BAK", "bbs/FILES/A/notes.txt",
                                 "Mixed/README.TXT", "Mixed/ReadMe.txt", "Mixed/readme.TXT"}) {
            dir.write(file, "");
        }
        dir.make_dir("bbs/FILES/A/SubDir");
    }

    // Paths of a fresh run with `drives` and the current directory `cwd`.
    DosPaths run(const std::string& drives, const std::string& cwd) {
        // Goes through the same counting file system as the paths member, so both add to the same
        // counts.
        return DosPaths(counting, DriveMap::parse(drives), dir.at(cwd));
    }
    std::vector<std::string> at(const std::vector<std::string>& relative) const {
        std::vector<std::string> paths;
        for (const std::string& r : relative) paths.push_back(dir.at(r));
        return paths;
    }
    // at() would throw for an operation that never happened, hence the check first.
    int count(FsOp kind) const { return counts.count(kind) ? counts.at(kind) : 0; }

    BoardDir dir;
    PosixFileSystem posix;
    std::map<FsOp, int> counts;
    // No fault is ever injected here; the hook only counts each operation and lets it go on to the
    // real file system. It writes to counts, which is therefore declared before it.
    FaultyFileSystem counting{posix, [this](const FsOperation& op) {
                                  ++counts[op.kind];
                                  return FsDecision::proceed();
                              }};
    // Its initializer uses dir and counting, so it must stay below them.
    DosPaths paths = run("C=" + dir.path(), "bbs");
};

struct PathCase {
    const char* dos;
    const char* host;  // relative to the board
};

TEST_F(DosPathsOnBoard, ResolvesNamesWithoutRegardToCase) {
    // to_host only translates: a name that does not exist, or one below a plain file, still gives
    // a path and no error. Byte order puts capitals first, so "readme.txt", which has no exact
    // match, goes to README.TXT ahead of ReadMe.txt and readme.TXT.
    const PathCase cases[] = {
        {"C:\\BBS\\FILES\\A\\XFERFILE.DAT", "bbs/FILES/A/XFERFILE.DAT"},
        {"c:\\bbs\\files\\a\\xferfile.dat", "bbs/FILES/A/XFERFILE.DAT"},
        {"C:/bbs/files//a\\\\XferFile.Dat", "bbs/FILES/A/XFERFILE.DAT"},
        // Several spellings: the exact one wins, else the first in byte order.
        {"C:\\Mixed\\ReadMe.txt", "Mixed/ReadMe.txt"},
        {"C:\\MIXED\\readme.TXT", "Mixed/readme.TXT"},
        {"C:\\Mixed\\readme.txt", "Mixed/README.TXT"},
        // Names found in no case are used as spelled, below missing ones too.
        {"C:\\BBS\\NewFile.Dat", "bbs/NewFile.Dat"},
        {"C:\\NoDir\\Sub\\X.Y", "NoDir/Sub/X.Y"},
        {"C:\\BBS\\FILES\\A\\XFERFILE.DAT\\X", "bbs/FILES/A/XFERFILE.DAT/X"},
        // "." and ".."; a drive's root is as far up as ".." goes.
        {"C:\\BBS\\.\\FILES\\..\\FILES\\A", "bbs/FILES/A"},
        {"C:\\..\\..\\BBS", "bbs"},
        {"C:\\", ""},
        // Relative to the current directory, or to the current drive's root.
        {"FILES\\A\\XFERFILE.DAT", "bbs/FILES/A/XFERFILE.DAT"},
        {"files/a", "bbs/FILES/A"},
        {".", "bbs"},
        {"..\\mixed", "Mixed"},
        {"..\\..\\..\\mixed", "Mixed"},
        {"\\MIXED\\README.TXT", "Mixed/README.TXT"},
        {"\\", ""},
        // A drive without "\" continues from the current directory on it.
        {"C:FILES", "bbs/FILES"},
        {"C:", "bbs"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(paths.to_host(c.dos), dir.at(c.host)) << c.dos;
}

TEST_F(DosPathsOnBoard, CurrentDriveIsTheLongestMappedDirectoryHoldingTheCurrentOne) {
    // Both drives hold the current directory bbs/FILES, and D wins as the longer path.
    DosPaths nested = run("C=" + dir.path() + ";D=" + dir.at("bbs"), "bbs/FILES");
    // "C:FILES" starts at the board's root, where there is no such name, so it stays as spelled
    // and does not find the one in bbs.
    const PathCase cases[] = {
        {"\\FILES\\A", "bbs/FILES/A"},  // D's root
        {"D:A", "bbs/FILES/A"},         // D is current: from the current directory
        {"C:FILES", "FILES"},           // C is not: from its root
        {"C:\\mixed", "Mixed"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(nested.to_host(c.dos), dir.at(c.host)) << c.dos;
}

TEST_F(DosPathsOnBoard, RootedPathOutsideEveryDriveStartsAtTheHostRoot) {
    DosPaths outside = run("D=" + dir.at("bbs"), "Mixed");
    // The whole host path is given with backslashes and its last name in the wrong case, so the
    // lookup has to walk down from the host's root and still ignore case. Drive D covers only bbs,
    // which leaves the current directory Mixed on no drive.
    std::string dos = dir.at("MIXED");
    for (char& c : dos) c = c == '/' ? '\\' : c;
    EXPECT_EQ(outside.to_host(dos), dir.at("Mixed"));
}

TEST_F(DosPathsOnBoard, UnusablePathsAndDrives) {
    // The path is a std::string with its length given as 10, since a plain C string would end at
    // the zero byte and hide the case. Wildcards are refused by to_host; only matching() takes
    // them.
    const struct {
        std::string dos;
        ErrorCode code;
    } cases[] = {
        {"Q:\\BBS", ErrorCode::DeviceUnavailable},
        {"q:x", ErrorCode::DeviceUnavailable},
        {"", ErrorCode::BadFileName},
        {std::string("C:\\BBS\\A\0B", 10), ErrorCode::BadFileName},
        {"C:\\BBS\\*.DAT", ErrorCode::BadFileName},
        {"C:\\BBS\\X?.DAT", ErrorCode::BadFileName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board_code_of([&] { paths.to_host(c.dos); }), c.code) << c.dos;
    }
}

// Whether a name exists is answered from the remembered listing, so the missing file costs no
// further listing or stat either, however often it is asked for.
TEST_F(DosPathsOnBoard, ListsEachDirectoryOnceAndNeverStats) {
    for (int i = 0; i < 100; ++i) {
        paths.to_host("C:\\BBS\\FILES\\A\\XFERFILE.DAT");
        paths.to_host("c:\\bbs\\files\\a\\missing.dat");
        paths.to_host("ZENTACFG.INI");
    }
    EXPECT_EQ(count(FsOp::List), 4);  // the board, bbs, FILES and A
    EXPECT_EQ(count(FsOp::Stat), 0);
}

// Listings are remembered after the first lookup, so whoever creates or removes a file must report
// it with its host path. The notes alone change the answers: the files reported as removed here
// are still on the disk.
TEST_F(DosPathsOnBoard, TheCacheFollowsTheRunsOwnChanges) {
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));
    dir.write("bbs/new.dat", "");  // behind the cache's back: not seen
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));
    paths.note_created(dir.at("bbs/new.dat"));
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/new.dat"));
    // With the entry gone the name is found in no case again, so the answer goes back to the
    // caller's spelling.
    paths.note_removed(dir.at("bbs/new.dat"));
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));

    // Removing the first spelling in byte order leaves the next one.
    EXPECT_EQ(paths.to_host("C:\\MIXED\\Readme.Txt"), dir.at("Mixed/README.TXT"));
    paths.note_removed(dir.at("Mixed/README.TXT"));
    EXPECT_EQ(paths.to_host("C:\\MIXED\\Readme.Txt"), dir.at("Mixed/ReadMe.txt"));

    // A directory that was missing when first looked at gains what the run
    // creates in it.
    EXPECT_EQ(paths.to_host("C:\\LATER\\X.DAT"), dir.at("LATER/X.DAT"));
    dir.write("LATER/x.dat", "");
    // The directory was remembered as missing, so the note has to give it a first entry, not just
    // add to a known listing.
    paths.note_created(dir.at("LATER/x.dat"));
    EXPECT_EQ(paths.to_host("C:\\LATER\\X.DAT"), dir.at("LATER/x.dat"));
}

// -------------------------------------------------------------------- patterns

TEST(WildcardMatch, MatchesWithinOneNameWithoutRegardToCase) {
    // The pattern must cover the whole name, so a trailing "D" spoils "A*B*C". A star may stand
    // for nothing, a question mark needs exactly one character, and a dot must really be there, so
    // "*.*" does not take NOEXT. "*A" against "aaaa" needs the star to try again: stopping at the
    // first "a" would leave three over.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.DAT", "xferfile.dat", true},
        {"*.DAT", "XFERFILE.BAK", false},
        {"X?RFILE.*", "xErfile.bak", true},
        {"?", "", false},
        {"?", "a", true},
        {"??", "a", false},
        {"*", "", true},
        {"*", "any.thing", true},
        {"A*B*C", "aXbYc", true},
        {"A*B*C", "aXbYcD", false},
        {"*A", "aaaa", true},
        {"**.*", "x", false},
        {"**.*", "x.", true},
        {"README", "readme", true},
        {"README", "readme2", false},
        {"*.*", "NOEXT", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
    }
}

TEST_F(DosPathsOnBoard, MatchingGivesExistingFilesInByteOrder) {
    using Names = std::vector<std::string>;
    // Byte order puts the capital X before the small n; an alphabetical sort would place notes.txt
    // first.
    const Names all_of_a = {"bbs/FILES/A/XFERFILE.BAK", "bbs/FILES/A/XFERFILE.DAT",
                            "bbs/FILES/A/notes.txt"};
    // No match gives an empty list, not an error. A name without wildcards follows the rule of
    // to_host and gives one file, even where "readme.*" finds three spellings. "C:" gives just the
    // INI file, since FILES beside it is a directory.
    const struct {
        const char* pattern;
        Names files;
    } cases[] = {
        {"C:\\BBS\\FILES\\A\\*.BAK", {"bbs/FILES/A/XFERFILE.BAK"}},
        {"c:\\bbs\\files\\a\\xferfile.*", {"bbs/FILES/A/XFERFILE.BAK", "bbs/FILES/A/XFERFILE.DAT"}},
        {"C:\\BBS\\FILES\\A\\*", all_of_a},  // directories are not matched
        {"C:\\BBS\\FILES\\A\\", all_of_a},   // a directory means all its files
        {"C:\\BBS\\FILES\\A\\.", all_of_a},
        {"C:\\BBS\\FILES\\A\\*.ZIP", {}},
        {"C:\\BBS\\FILES\\A\\SUBDIR", {}},
        {"C:\\BBS\\FILES\\A\\SUB*", {}},
        // A plain name is the one file that name opens.
        {"C:\\BBS\\FILES\\A\\xferfile.dat", {"bbs/FILES/A/XFERFILE.DAT"}},
        {"C:\\Mixed\\readme.txt", {"Mixed/README.TXT"}},
        {"C:\\Mixed\\readme.*", {"Mixed/README.TXT", "Mixed/ReadMe.txt", "Mixed/readme.TXT"}},
        {"C:\\Mixed\\missing.txt", {}},
        // The current directory: a bare pattern, or the drive alone.
        {"*.INI", {"bbs/ZENTACFG.INI"}},
        {"C:", {"bbs/ZENTACFG.INI"}},
        {"..\\MIXED\\*.txt", {"Mixed/README.TXT", "Mixed/ReadMe.txt", "Mixed/readme.TXT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(paths.matching(c.pattern), at(c.files)) << c.pattern;
}

// A directory that does not exist is an error here, unlike a pattern that finds nothing. Wildcards
// are allowed only in the last part of the path, so "FIL*" in the middle is a bad name.
TEST_F(DosPathsOnBoard, MatchingFailures) {
    const struct {
        const char* pattern;
        ErrorCode code;
    } cases[] = {
        {"C:\\NODIR\\*.*", ErrorCode::PathNotFound},
        {"C:\\NODIR\\", ErrorCode::PathNotFound},
        {"C:\\BBS\\FILES\\A\\XFERFILE.DAT\\*", ErrorCode::PathNotFound},
        {"C:\\BBS\\FIL*\\A\\X", ErrorCode::BadFileName},
        {"Q:\\*", ErrorCode::DeviceUnavailable},
        {"", ErrorCode::BadFileName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board_code_of([&] { paths.matching(c.pattern); }), c.code) << c.pattern;
    }
}

TEST_F(DosPathsOnBoard, MatchingSeesTheRunsOwnChanges) {
    // This first call has the directory listed, so the second has a remembered listing that the
    // note must reach.
    EXPECT_EQ(paths.matching("C:\\BBS\\FILES\\A\\*.BAK").size(), 1u);
    dir.write("bbs/FILES/A/X.BAK", "");
    paths.note_created(dir.at("bbs/FILES/A/X.BAK"));
    EXPECT_EQ(paths.matching("C:\\BBS\\FILES\\A\\*.BAK").size(), 2u);
}

// ------------------------------------------------------------------ large runs

// One directory of 32,767 names, served from memory.
class BigDirectory final : public FileSystem {
  public:
    // Resolving names should never open a file, so an attempt fails.
    std::unique_ptr<HostFile> open(const std::string&, Access, Creation, std::uint32_t) override {
        throw BoardError(ErrorCode::PathFileAccess);
    }
    EntryInfo stat(const std::string&) override {
        ++stats;
        return {};
    }
    std::vector<std::string> list(const std::string& dir) override {
        // Counted before the check, so a listing that fails is counted as well.
        ++lists;
        if (dir != "/big") throw BoardError(ErrorCode::PathNotFound);
        std::vector<std::string> names;
        for (int i = 0; i < 32767; ++i) names.push_back("File" + std::to_string(i) + ".Dat");
        return names;
    }
    void remove(const std::string&) override {}
    void rename(const std::string&, const std::string&) override {}
    void link(const std::string&, const std::string&) override {}
    void set_mode(const std::string&, std::uint32_t) override {}
    void sync_dir(const std::string&) override {}
    int lists = 0;
    int stats = 0;
};

TEST(DosPathsAtScale, LookupsInAHugeDirectoryStayCheap) {
    BigDirectory big;
    DosPaths paths(big, DriveMap::parse("C=/big"), "/big");
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 300000; ++i) {
        // 7919 shares no factor with 32767, so each run of 32767 steps visits every name once, in
        // scattered order. The LL is needed because 299999 * 7919 is over two thousand million and
        // does not fit in 32 bits with a sign.
        const int n = static_cast<int>((i * 7919LL) % 32767);
        // Odd steps need the lookup without regard to case and even ones the exact spelling. As
        // 32767 is odd, a name comes up with the other spelling on the next round.
        const std::string spelled =
            i % 2 ? "FILE" + std::to_string(n) + ".DAT" : "File" + std::to_string(n) + ".Dat";
        ASSERT_EQ(paths.to_host("C:\\" + spelled), "/big/File" + std::to_string(n) + ".Dat");
    }
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(big.lists, 1);
    EXPECT_EQ(big.stats, 0);
    // The limit is generous for a keyed lookup but not for a scan: comparing with every name each
    // time would take nearly ten thousand million comparisons.
    EXPECT_LT(took, std::chrono::seconds(10));
}

}  // namespace
}  // namespace linefile::host
