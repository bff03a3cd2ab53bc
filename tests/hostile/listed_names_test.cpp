// Listed names that hold no regular file, tried on the built areakeep: a
// directory, FIFO or socket at a listed file's name counts as a file that is
// not there (its entry goes under "/3", stays as it was under "/2"), while a
// regular file that is there but refused keeps its entry under both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

constexpr const char* kCatalogue = "FILES/A/XFERFILE.DAT";

struct ListedKind {
    const char* name;
    std::function<void(const BoardDir&, const std::string&)> make;  // at the relative path
    bool is_there;  // a regular file: its entry stays under "/3"
};

TEST(ListedNames, OnlyARegularFileThatIsThereKeepsItsEntry) {
    const std::vector<ListedKind> kinds{
        {"DIR.ZIP", [](const BoardDir& b, const std::string& r) { b.make_dir(r); }, false},
        {"FIFO.ZIP",
         [](const BoardDir& b, const std::string& r) {
             ASSERT_EQ(::mkfifo(b.at(r).c_str(), 0644), 0);
         },
         false},
        {"SOCK.ZIP",
         [](const BoardDir& b, const std::string& r) {
             EXPECT_TRUE(testing_support::make_socket(b.at(r)));
         },
         false},
        {"SHUT.ZIP",
         [](const BoardDir& b, const std::string& r) {
             b.write(r, "refused");
             b.set_mode(r, 0);
         },
         true},
    };
    const bool refusals_apply = ::geteuid() != 0;  // root opens every file
    for (const std::string option : {"/2", "/3"}) {
        SCOPED_TRACE(option);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("FILES/A/NORMAL.ZIP", "abc");
        std::string old;
        std::vector<std::vector<std::string>> expected;
        for (const ListedKind& kind : kinds) {
            kind.make(board, std::string("FILES/A/") + kind.name);
            old += record_of(entry(kind.name, "1"));
            if (kind.name == std::string("SHUT.ZIP") && !refusals_apply) {
                expected.push_back(entry(kind.name, "7").lines());  // opened after all
            } else if (option == "/2" || kind.is_there) {
                expected.push_back(entry(kind.name, "1").lines());
            }
        }
        old += record_of(entry("NORMAL.ZIP", "1"));
        expected.push_back(entry("NORMAL.ZIP", "3").lines());
        board.write(kCatalogue, old);

        const ProcessRun run = testing_support::run_program("areakeep", board, {"/A" + option},
                                                            {{"COMSPEC", "/bin/true"}}, "", 20);
        ASSERT_NE(run.signal, SIGALRM) << "the run waited on a listed name";
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(board.read(kCatalogue), rewritten(expected));
    }
}

}  // namespace
}  // namespace hostile_test
