// DOS paths on a real scratch board with names in mixed case.
#include "dos/dos_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <map>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace zenta::host {
namespace {

using testing_support::board_code_of;
using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;

// ------------------------------------------------------------------ drive map

TEST(DriveMapParse, TakesLettersInEitherCaseAndIgnoresMalformedEntries) {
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
        return DosPaths(counting, DriveMap::parse(drives), dir.at(cwd));
    }
    std::vector<std::string> at(const std::vector<std::string>& relative) const {
        std::vector<std::string> paths;
        for (const std::string& r : relative) paths.push_back(dir.at(r));
        return paths;
    }
    int count(FsOp kind) const { return counts.count(kind) ? counts.at(kind) : 0; }

    BoardDir dir;
    PosixFileSystem posix;
    std::map<FsOp, int> counts;
    FaultyFileSystem counting{posix, [this](const FsOperation& op) {
                                  ++counts[op.kind];
                                  return FsDecision::proceed();
                              }};
    DosPaths paths = run("C=" + dir.path(), "bbs");
};

struct PathCase {
    const char* dos;
    const char* host;  // relative to the board
};

TEST_F(DosPathsOnBoard, ResolvesNamesWithoutRegardToCase) {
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

// DOS pads names with blanks and ignores them; the host drops them too, and
// changes no other byte of a name.
TEST_F(DosPathsOnBoard, TrailingBlanksOfANameAreDropped) {
    dir.write("bbs/TOP10.TXT", "");
    dir.write("bbs/ A.TXT", "");
    dir.write("bbs/B C.TXT", "");
    const PathCase cases[] = {
        {"C:\\BBS\\TOP10.TXT ", "bbs/TOP10.TXT"},
        {"C:\\BBS\\top10.txt   ", "bbs/TOP10.TXT"},
        {"C:\\BBS \\FILES  \\A\\XFERFILE.DAT", "bbs/FILES/A/XFERFILE.DAT"},
        {"C:\\BBS  /FILES/A /", "bbs/FILES/A"},
        // A name made of blanks alone is no name, as in "\\\\".
        {"C:\\BBS\\   \\TOP10.TXT", "bbs/TOP10.TXT"},
        // Leading and inner blanks are part of the name.
        {"C:\\BBS\\ A.TXT ", "bbs/ A.TXT"},
        {"C:\\BBS\\B C.TXT", "bbs/B C.TXT"},
        {"C:\\BBS\\NEW.TXT  ", "bbs/NEW.TXT"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(paths.to_host(c.dos), dir.at(c.host)) << "'" << c.dos << "'";
        std::string as_given;
        paths.to_host_as_given(c.dos, as_given);
        EXPECT_EQ(as_given.size(), dir.at(c.host).size()) << "'" << c.dos << "'";
    }
    EXPECT_EQ(paths.matching("C:\\BBS\\TOP10.* "), at({"bbs/TOP10.TXT"}));
}

TEST_F(DosPathsOnBoard, AsGivenMatchesTheDirectoriesButNotTheLastName) {
    const PathCase cases[] = {
        {"c:\\bbs\\files\\a\\xferfile.dat", "bbs/FILES/A/xferfile.dat"},
        {"C:\\BBS\\FILES\\A\\XFERFILE.DAT", "bbs/FILES/A/XFERFILE.DAT"},
        {"C:\\mixed\\readme.txt", "Mixed/readme.txt"},
        {"C:\\NoDir\\Sub\\X.Y", "NoDir/Sub/X.Y"},
        // A last name that is no name walks as to_host does.
        {"C:\\BBS\\FILES\\..", "bbs"},
        {"C:\\bbs\\files\\.", "bbs/FILES"},
        {"files\\a\\notes.TXT", "bbs/FILES/A/notes.TXT"},
    };
    const auto as_given = [&](std::string_view dos) {
        std::string host;
        paths.to_host_as_given(dos, host);
        return host;
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(as_given(c.dos), dir.at(c.host)) << c.dos;
        // The length given is that of the directory the file is in; none for
        // a last name that is no name.
        std::string host;
        const std::size_t dir_length = paths.to_host_as_given(c.dos, host);
        const std::string_view dos = c.dos;
        const bool no_name = dos.ends_with("\\.") || dos.ends_with("\\..");
        EXPECT_EQ(dir_length, no_name ? std::string::npos : host.rfind('/')) << c.dos;
    }
    EXPECT_EQ(board_code_of([&] { as_given("C:\\BBS\\*.DAT"); }), ErrorCode::BadFileName);
    EXPECT_EQ(board_code_of([&] { as_given("Q:\\X"); }), ErrorCode::DeviceUnavailable);
}

TEST_F(DosPathsOnBoard, CurrentDriveIsTheLongestMappedDirectoryHoldingTheCurrentOne) {
    DosPaths nested = run("C=" + dir.path() + ";D=" + dir.at("bbs"), "bbs/FILES");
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
    std::string dos = dir.at("MIXED");
    for (char& c : dos) c = c == '/' ? '\\' : c;
    EXPECT_EQ(outside.to_host(dos), dir.at("Mixed"));
}

TEST_F(DosPathsOnBoard, UnusablePathsAndDrives) {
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

TEST_F(DosPathsOnBoard, ListsEachDirectoryOnceAndNeverStats) {
    for (int i = 0; i < 100; ++i) {
        paths.to_host("C:\\BBS\\FILES\\A\\XFERFILE.DAT");
        paths.to_host("c:\\bbs\\files\\a\\missing.dat");
        paths.to_host("ZENTACFG.INI");
    }
    EXPECT_EQ(count(FsOp::List), 4);  // the board, bbs, FILES and A
    EXPECT_EQ(count(FsOp::Stat), 0);
}

TEST_F(DosPathsOnBoard, TheCacheFollowsTheRunsOwnChanges) {
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));
    dir.write("bbs/new.dat", "");  // behind the cache's back: not seen
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));
    paths.fs().open(dir.at("bbs/new.dat"), {Access::Write, Creation::OpenOrCreate});
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/new.dat"));
    paths.fs().remove(dir.at("bbs/new.dat"));
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));

    // Removing the first spelling in byte order leaves the next one.
    EXPECT_EQ(paths.to_host("C:\\MIXED\\Readme.Txt"), dir.at("Mixed/README.TXT"));
    paths.fs().remove(dir.at("Mixed/README.TXT"));
    EXPECT_EQ(paths.to_host("C:\\MIXED\\Readme.Txt"), dir.at("Mixed/ReadMe.txt"));

    // A directory that was missing when first looked at gains what the run
    // creates in it.
    EXPECT_EQ(paths.to_host("C:\\LATER\\X.DAT"), dir.at("LATER/X.DAT"));
    dir.write("LATER/x.dat", "");
    paths.fs().open(dir.at("LATER/x.dat"), {Access::Write, Creation::OpenOrCreate});
    EXPECT_EQ(paths.to_host("C:\\LATER\\X.DAT"), dir.at("LATER/x.dat"));
}

TEST_F(DosPathsOnBoard, SeesEveryChangeMadeThroughItsFileSystem) {
    // Each change through paths.fs(), and the spelling "C:\BBS\NEW.DAT"
    // resolves to after it; a change that fails changes nothing.
    const struct {
        const char* name;
        std::function<void(FileSystem&, const BoardDir&)> change;
        const char* resolves_to;
    } steps[] = {
        {"created by open",
         [](FileSystem& f, const BoardDir& d) {
             f.open(d.at("bbs/new.dat"), {Access::Write, Creation::CreateNew});
         },
         "bbs/new.dat"},
        {"renamed",
         [](FileSystem& f, const BoardDir& d) {
             f.rename(d.at("bbs/new.dat"), d.at("bbs/New.Dat"));
         },
         "bbs/New.Dat"},
        {"linked under an earlier spelling",
         [](FileSystem& f, const BoardDir& d) {
             const auto bbs = f.open_dir(d.at("bbs"));
             f.place(*bbs, "New.Dat", *bbs, "NEW.Dat", zenta::host::Placement::Link);
         },
         "bbs/NEW.Dat"},
        {"a link that fails: the name is taken",
         [](FileSystem& f, const BoardDir& d) {
             const auto bbs = f.open_dir(d.at("bbs"));
             EXPECT_EQ(board_code_of([&] {
                           f.place(*bbs, "ZENTACFG.INI", *bbs, "NEW.Dat",
                                   zenta::host::Placement::Link);
                       }),
                       ErrorCode::FileExists);
         },
         "bbs/NEW.Dat"},
        {"removed", [](FileSystem& f, const BoardDir& d) { f.remove(d.at("bbs/NEW.Dat")); },
         "bbs/New.Dat"},
        {"a removal that fails: no such file",
         [](FileSystem& f, const BoardDir& d) {
             EXPECT_EQ(board_code_of([&] { f.remove(d.at("bbs/NEW.DAT")); }),
                       ErrorCode::FileNotFound);
         },
         "bbs/New.Dat"},
        {"created in a held directory",
         [](FileSystem& f, const BoardDir& d) {
             f.remove(d.at("bbs/New.Dat"));
             const auto held = f.open_dir(d.at("bbs"));
             f.open(d.at("bbs/nEW.dAT"), {Access::Write, Creation::CreateNew}, held.get());
         },
         "bbs/nEW.dAT"},
    };
    EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at("bbs/NEW.DAT"));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(paths.fs(), dir);
        EXPECT_EQ(paths.to_host("C:\\BBS\\NEW.DAT"), dir.at(step.resolves_to));
    }
}

TEST_F(DosPathsOnBoard, ResolvedDirectoriesFollowTheRunsOwnChanges) {
    // Each change gives a directory on the way a new spelling that must win
    // from then on: resolved directories are not kept past it.
    const struct {
        const char* name;
        const char* dos;
        const char* before;
        const char* created;  // a new entry the run makes and reports
        const char* after;
    } cases[] = {
        {"exact spelling of a subdirectory", "C:\\BBS\\FILES\\A\\SUBDIR\\F.TXT",
         "bbs/FILES/A/SubDir/F.TXT", "bbs/FILES/A/SUBDIR", "bbs/FILES/A/SUBDIR/F.TXT"},
        {"earlier spelling of a top directory", "C:\\mixed\\README.TXT", "Mixed/README.TXT",
         "MIXED", "MIXED/README.TXT"},
        {"a directory first found in no case", "C:\\Later\\X.DAT", "Later/X.DAT", "LATER",
         "LATER/X.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(paths.to_host(c.dos), dir.at(c.before));
        dir.write(c.created, "");
        paths.fs().open(dir.at(c.created), {Access::Write, Creation::OpenOrCreate});
        EXPECT_EQ(paths.to_host(c.dos), dir.at(c.after));
        // Renamed away (removed under this name) brings the old spelling back.
        paths.fs().remove(dir.at(c.created));
        EXPECT_EQ(paths.to_host(c.dos), dir.at(c.before));
        // Created again under the name it already had: nothing changes.
        paths.fs().open(dir.at(c.created), {Access::Write, Creation::OpenOrCreate});
        paths.fs().open(dir.at(c.created), {Access::Write, Creation::OpenOrCreate});
        EXPECT_EQ(paths.to_host(c.dos), dir.at(c.after));
        paths.fs().remove(dir.at(c.created));
    }
}

TEST_F(DosPathsOnBoard, ResolvedDirectoriesCostNoListingAndNoStat) {
    paths.to_host("C:\\BBS\\FILES\\A\\XFERFILE.DAT");
    const int lists = count(FsOp::List);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(paths.to_host("c:\\bbs\\files\\a\\notes.TXT"), dir.at("bbs/FILES/A/notes.txt"));
        EXPECT_EQ(paths.to_host("C:\\BBS\\FILES\\A\\..\\A\\XFERFILE.BAK"),
                  dir.at("bbs/FILES/A/XFERFILE.BAK"));
        EXPECT_EQ(paths.to_host("C:\\BBS\\FILES\\A\\SUBDIR\\.."), dir.at("bbs/FILES/A"));
    }
    EXPECT_EQ(count(FsOp::List), lists);
    EXPECT_EQ(count(FsOp::Stat), 0);
}

// -------------------------------------------------------------------- patterns

TEST(WildcardMatch, MatchesWithinOneNameWithoutRegardToCase) {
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
    const Names all_of_a = {"bbs/FILES/A/XFERFILE.BAK", "bbs/FILES/A/XFERFILE.DAT",
                            "bbs/FILES/A/notes.txt"};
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
    EXPECT_EQ(paths.matching("C:\\BBS\\FILES\\A\\*.BAK").size(), 1u);
    dir.write("bbs/FILES/A/X.BAK", "");
    paths.fs().open(dir.at("bbs/FILES/A/X.BAK"), {Access::Write, Creation::OpenOrCreate});
    EXPECT_EQ(paths.matching("C:\\BBS\\FILES\\A\\*.BAK").size(), 2u);
}

// ------------------------------------------------------------------ large runs

// Directories served from memory, for listings too large for a scratch
// board: nothing opens, and changes go nowhere.
class ListingsOnly : public FileSystem {
public:
    // A file made only to be named: nothing is read or written.
    class NoBytes final : public HostFile {
    public:
        NoBytes() : HostFile(EntryInfo{.kind = EntryKind::File}) {}
        std::size_t read_at(std::uint64_t, char*, std::size_t) override { return 0; }
        std::size_t write_at(std::uint64_t, const char*, std::size_t) override { return 0; }
        std::uint64_t size() override { return 0; }
        void truncate(std::uint64_t) override {}
        void sync() override {}
        EntryInfo info() override { return {}; }
        void set_owner(std::uint32_t, std::uint32_t) override {}
        void set_mode(std::uint32_t) override {}
    };

    std::unique_ptr<HostFile> open(const std::string&, const zenta::host::Opening& how,
                                   HostDir*) override {
        if (how.creation == Creation::MustExist) throw BoardError(ErrorCode::PathFileAccess);
        return std::make_unique<NoBytes>();
    }
    std::unique_ptr<HostDir> open_dir(const std::string& path) override {
        return std::make_unique<HostDir>(path);
    }
    bool lists_concurrently() const override { return false; }
    std::unique_ptr<HostLock> lock(const std::string&, LockMode) override {
        return std::make_unique<HostLock>();
    }
    std::unique_ptr<HostLock> lock_file(const std::string&, LockMode,
                                        zenta::host::LockFile) override {
        return std::make_unique<HostLock>();
    }
    void remove(const std::string&) override {}
    void rename(const std::string&, const std::string&) override {}
    void make_dir(const std::string&, std::uint32_t) override {}
    void set_mode(const std::string&, std::uint32_t) override {}
    void sync_dir(const std::string&) override {}
    std::unique_ptr<HostDir> make_private_dir(HostDir&, const std::string&) override {
        throw BoardError(ErrorCode::PathFileAccess);
    }
    std::unique_ptr<HostDir> take_private_dir(HostDir&, const std::string&) override {
        return nullptr;
    }
    EntryInfo entry_in(HostDir&, const std::string&) override { return {}; }
    std::string link_target(HostDir&, const std::string&) override { return {}; }
    void place(HostDir&, const std::string&, HostDir&, const std::string&,
               zenta::host::Placement) override {}
    void remove_in(HostDir&, const std::string&, zenta::host::EntryKind) override {}
};

// One directory of 32,767 names.
class BigDirectory final : public ListingsOnly {
public:
    EntryInfo stat(const std::string&) override {
        ++stats;
        return {};
    }
    std::vector<std::string> list(const std::string& dir) override {
        ++lists;
        if (dir != "/big") throw BoardError(ErrorCode::PathNotFound);
        std::vector<std::string> names;
        for (int i = 0; i < 32767; ++i) names.push_back("File" + std::to_string(i) + ".Dat");
        return names;
    }
    int lists = 0;
    int stats = 0;
};

// Their time: bench/micro_dos_names.cpp (BM_NameTableLookup).
TEST(DosPathsAtScale, LookupsInAHugeDirectoryListItOnceAndStatNothing) {
    BigDirectory big;
    DosPaths paths(big, DriveMap::parse("C=/big"), "/big");
    for (int i = 0; i < 300000; ++i) {
        const int n = static_cast<int>((i * 7919LL) % 32767);
        const std::string spelled =
            i % 2 ? "FILE" + std::to_string(n) + ".DAT" : "File" + std::to_string(n) + ".Dat";
        ASSERT_EQ(paths.to_host("C:\\" + spelled), "/big/File" + std::to_string(n) + ".Dat");
    }
    EXPECT_EQ(big.lists, 1);
    EXPECT_EQ(big.stats, 0);
}

// Directories of made-up names, served from memory: "/d<k>" holds `size`
// names "File<i>.Dat", "/small<k>" ten, "/" the fifty of each.
class ManyDirectories final : public ListingsOnly {
public:
    explicit ManyDirectories(int size) : size_(size) {}
    EntryInfo stat(const std::string&) override { return {}; }
    std::vector<std::string> list(const std::string& dir) override {
        ++lists[dir];
        std::vector<std::string> names = extra[dir];
        if (dir == "/") {
            for (int k = 1; k <= 50; ++k) {
                names.push_back("d" + std::to_string(k));
                names.push_back("small" + std::to_string(k));
            }
            return names;
        }
        const int count = dir.rfind("/small", 0) == 0 ? 10 : size_;
        for (int i = 0; i < count; ++i) names.push_back("File" + std::to_string(i) + ".Dat");
        return names;
    }

    std::map<std::string, int> lists;
    std::map<std::string, std::vector<std::string>> extra;  // names made since

private:
    int size_;
};

TEST(DosPathsCache, LargeDirectoriesGoOnceTheNextOneIsListed) {
    ManyDirectories fs(static_cast<int>(DosPaths::kListingBudget) + 100);
    DosPaths paths(fs, DriveMap::parse("C=/"), "/");
    for (int k = 1; k <= 5; ++k) {
        const std::string d = "/d" + std::to_string(k);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(paths.to_host("C:\\D" + std::to_string(k) + "\\FILE7.DAT"), d + "/File7.Dat");
        }
        EXPECT_EQ(fs.lists[d], 1) << d;
        // The root (listed to find the directory) and the directory itself.
        EXPECT_LE(paths.cached_listings(), 2u) << d;
        EXPECT_LE(paths.cached_names(), DosPaths::kListingBudget + 100 + 100) << d;
    }
    // Back to one that went: read afresh, and right.
    EXPECT_EQ(paths.to_host("C:\\D1\\file8.dat"), "/d1/File8.Dat");
    EXPECT_EQ(fs.lists["/d1"], 2);
}

TEST(DosPathsCache, SmallDirectoriesStayWithinTheBudget) {
    ManyDirectories fs(0);
    DosPaths paths(fs, DriveMap::parse("C=/"), "/");
    for (int round = 0; round < 3; ++round) {
        for (int k = 1; k <= 50; ++k) {
            const std::string d = "/small" + std::to_string(k);
            EXPECT_EQ(paths.to_host("C:\\SMALL" + std::to_string(k) + "\\file3.DAT"),
                      d + "/File3.Dat");
        }
    }
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(fs.lists["/small" + std::to_string(k)], 1) << k;
    EXPECT_EQ(paths.cached_listings(), 51u);
}

TEST(DosPathsCache, ChangesToAListingThatWentAreReadFromTheDisk) {
    ManyDirectories fs(static_cast<int>(DosPaths::kListingBudget) + 1);
    DosPaths paths(fs, DriveMap::parse("C=/"), "/");
    EXPECT_EQ(paths.to_host("C:\\D1\\NEW.DAT"), "/d1/NEW.DAT");
    EXPECT_EQ(paths.to_host("C:\\D2\\FILE1.DAT"), "/d2/File1.Dat");  // d1 goes
    // The run makes d1/new.dat now; the cache has no listing to note it in.
    fs.extra["/d1"].push_back("new.dat");
    paths.fs().open("/d1/new.dat", {Access::Write, Creation::OpenOrCreate});
    EXPECT_EQ(paths.to_host("C:\\D1\\NEW.DAT"), "/d1/new.dat");
    fs.extra["/d1"].clear();
    paths.fs().remove("/d1/new.dat");
    EXPECT_EQ(paths.to_host("C:\\D1\\NEW.DAT"), "/d1/NEW.DAT");
}

// ------------------------------------------------------------ listing ahead

// "/board" holds "A" and "B"; "/board/A" is listed from `names`, and only
// once the test opens the gate, so a test can make changes while the
// listing is being read. "/board/B" does not exist.
class GatedListing final : public ListingsOnly {
public:
    explicit GatedListing(std::vector<std::string> names, bool concurrent = true)
        : names_(std::move(names)), concurrent_(concurrent), gate_(opened_.get_future().share()) {}
    EntryInfo stat(const std::string&) override { return {}; }
    std::vector<std::string> list(const std::string& dir) override {
        if (dir == "/board") return {"A"};
        if (dir != "/board/A") throw BoardError(ErrorCode::PathNotFound);
        gate_.wait();
        ++lists_of_a;
        return names_;
    }
    bool lists_concurrently() const override { return concurrent_; }
    void open_gate() { opened_.set_value(); }

    std::atomic<int> lists_of_a = 0;

private:
    std::vector<std::string> names_;
    bool concurrent_;
    std::promise<void> opened_;
    std::shared_future<void> gate_;
};

// Whether the listing was read before or after the run's changes, the
// names it gives once taken up are the same.
TEST(DosPathsAhead, ChangesMadeWhileTheListingIsReadAreInIt) {
    const struct {
        const char* when;
        std::vector<std::string> listed;
    } cases[] = {
        {"read before the changes", {"OLD.DAT", "Gone.Dat"}},
        {"read after the changes", {"OLD.DAT", "new.dat"}},
        {"read after the creation only", {"OLD.DAT", "Gone.Dat", "new.dat"}},
    };
    for (const auto& c : cases) {
        GatedListing fs(c.listed);
        DosPaths paths(fs, DriveMap::parse("C=/board"), "/board");
        paths.list_ahead("C:\\A");
        paths.fs().open("/board/A/new.dat", {Access::Write, Creation::OpenOrCreate});
        paths.fs().remove("/board/A/Gone.Dat");
        fs.open_gate();
        EXPECT_EQ(paths.to_host("C:\\A\\NEW.DAT"), "/board/A/new.dat") << c.when;
        EXPECT_EQ(paths.to_host("C:\\A\\GONE.DAT"), "/board/A/GONE.DAT") << c.when;
        EXPECT_EQ(paths.to_host("C:\\A\\old.dat"), "/board/A/OLD.DAT") << c.when;
        EXPECT_EQ(fs.lists_of_a, 1) << c.when;
    }
}

TEST(DosPathsAhead, ADirectoryThatCannotBeListedIsReportedWhereItIsUsed) {
    GatedListing fs({});
    fs.open_gate();
    DosPaths paths(fs, DriveMap::parse("C=/board"), "/board");
    paths.list_ahead("C:\\B");
    paths.list_ahead("Q:\\A");  // no such drive: nothing to do now
    EXPECT_EQ(paths.to_host("C:\\B\\X.DAT"), "/board/B/X.DAT");
    EXPECT_EQ(board_code_of([&] { paths.matching("C:\\B\\*.DAT"); }), ErrorCode::PathNotFound);
    // Made by the run after all: the directory exists, and names in it match.
    paths.fs().open("/board/B/x.dat", {Access::Write, Creation::OpenOrCreate});
    EXPECT_EQ(paths.to_host("C:\\B\\X.DAT"), "/board/B/x.dat");
}

TEST(DosPathsAhead, AFileSystemThatListsInOrderIsListedWhenNeeded) {
    GatedListing fs({"OLD.DAT"}, /*concurrent=*/false);
    DosPaths paths(fs, DriveMap::parse("C=/board"), "/board");
    paths.list_ahead("C:\\A");
    EXPECT_EQ(fs.lists_of_a, 0);
    fs.open_gate();
    EXPECT_EQ(paths.to_host("C:\\A\\old.dat"), "/board/A/OLD.DAT");
    EXPECT_EQ(fs.lists_of_a, 1);
}

TEST(DosPathsAhead, ADirectoryListedAlreadyIsNotListedAgain) {
    GatedListing fs({"OLD.DAT"});
    fs.open_gate();
    DosPaths paths(fs, DriveMap::parse("C=/board"), "/board");
    EXPECT_EQ(paths.to_host("C:\\A\\old.dat"), "/board/A/OLD.DAT");
    paths.list_ahead("C:\\A");
    paths.list_ahead("c:\\a");
    EXPECT_EQ(paths.to_host("C:\\A\\old.dat"), "/board/A/OLD.DAT");
    EXPECT_EQ(fs.lists_of_a, 1);
}

}  // namespace
}  // namespace zenta::host
