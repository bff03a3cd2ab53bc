// USERFILE.DAT as laurelboard reads it: the input, then ten ordinary user
// records so that every input makes a board of ten users or more (the
// input's bytes throw every later record out of step, which is the point).
// The users are counted, loaded, ranked five times and written as the
// report body to a text section file that is then discarded.
//
// Whatever the records hold, the load gives one user per record or fails
// with a board code, the rankings keep every user, and the user file is
// never written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_board.h"
#include "laurelboard/ranking.h"
#include "laurelboard/report.h"
#include "laurelboard/user_file.h"
#include "tests/support/board_builder.h"

namespace {

std::string ordinary_users() {
    using namespace testing_support::laurelboard_files;
    return user_file(users_with_figures(10, [](int i) { return i * 977L; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string users = ordinary_users();
    const std::string file = std::string(reinterpret_cast<const char*>(data), size) + users;
    fuzz::scratch().write("BBS/USERFILE.DAT", file);
    fuzz::scratch().remove("BBS/TOP10.TXT");
    fuzz::Board board;
    try {
        const std::int16_t count = laurelboard::count_users(board.files, "C:\\BBS");
        fuzz::require(count >= laurelboard::kFewestUsers, "ten records at least");
        laurelboard::UserTable table =
            laurelboard::load_users(board.files, board.console, "C:\\BBS", count);
        fuzz::require(table.size() == static_cast<std::size_t>(count), "one user per record");
        const zenta::Replacement report =
            board.files.open_replacement("C:\\BBS\\TOP10.TXT", 4, zenta::OpenMode::Output);
        laurelboard::ReportOutput out{board.files, 4, board.console};
        laurelboard::write_report_body(out, table, true, "05 Jan 92");
        board.files.close_file(4);  // discarded: the text section is not the point
        std::vector<std::uint32_t> names;
        for (const auto& row : table.rows) names.push_back(row.name);
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i < names.size(); ++i) {
            fuzz::require(names[i] == i, "the rankings keep every user once");
        }
    } catch (const zenta::BoardError&) {
        // A record that runs out of lines, a count beyond 16 bits: the run's outcome.
    }
    fuzz::require(fuzz::scratch().read("BBS/USERFILE.DAT") == file, "the user file is only read");
    fuzz::require(!fuzz::scratch().exists("BBS/TOP10.TXT"), "a discarded report leaves nothing");
    return 0;
}
