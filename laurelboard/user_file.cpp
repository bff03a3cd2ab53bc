// Counting and loading the board's users.
#include "laurelboard/user_file.h"

#include <array>
#include <string>
#include <utility>

#include "board/board_tries.h"
#include "board/put_in_place.h"
#include "dos/dos_paths.h"
#include "laurelboard/file_numbers.h"
#include "text/text_forms.h"

namespace laurelboard {

using zenta::BoardError;
using zenta::ErrorCode;
using zenta::number_string;

namespace {

constexpr int kLinesRead = 17;
constexpr int kFirstFigureLine = 13;  // calls; then posts, reads, bytes up, bytes down
constexpr float kBytesPerMegabyte = 1048576.0f;

// Only the last two figures are byte totals and get scaled: 1572864 bytes become 1.5. Calls, posts
// and reads stay as counts.
std::array<float, 5> figures_of(const std::array<std::string, 5>& lines) {
    std::array<float, 5> figures{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i] = zenta::to_single(zenta::parse_number(lines[i]));
    }
    // A power of two only moves the exponent: the megabytes are exactly the
    // single-precision byte totals scaled.
    figures[3] /= kBytesPerMegabyte;
    figures[4] /= kBytesPerMegabyte;
    return figures;
}

}  // namespace

std::string user_file_path(std::string_view board_dir) {
    return zenta::host::dos_join(board_dir, "USERFILE.DAT");
}

std::int16_t count_users(zenta::DataFiles& files, std::string_view board_dir) {
    try {
        files.open_for_reading(user_file_path(board_dir), kUserFile, kUserRecordLength);
    } catch (const BoardError& e) {
        // Only a missing file means no users. Any other failure to open goes on to the caller, so
        // that a locked or unreadable file is not taken for an empty board.
        if (e.code() == ErrorCode::FileNotFound) return 0;
        throw;
    }
    const std::int16_t count = files.record_count(kUserFile);
    // `load_users` opens the same file number, so it must be free again.
    files.close_file(kUserFile);
    return count;
}

void show_too_few_users(zenta::Console& console) {
    console.clear_screen();
    console.move_cursor(5);
    console.print_text(std::string(14, ' ') +
                       "This program will not run with fewer than 10 users.");
    console.new_line();
}

UserTable load_users(zenta::DataFiles& files, zenta::Console& console, std::string_view board_dir,
                     std::int16_t user_count) {
    console.print_text(std::string(23, ' ') + "Reading USERFILE.DAT");
    console.new_line();
    // The fixed words are drawn once from column 21. "Reading Record" takes 14 columns and a space
    // follows, so the loop's "#" at column 36 comes right after them and only the numbers are
    // redrawn.
    console.move_cursor(8, 21);
    console.print_text("Reading Record       of");
    console.new_line();

    UserTable users;
    users.rows.reserve(static_cast<std::size_t>(user_count));
    users.names.reserve(static_cast<std::size_t>(user_count));
    const std::string of_count = " of" + number_string(user_count);
    files.open_for_reading(user_file_path(board_dir), kUserFile, kUserRecordLength);
    for (int r = 1; r <= user_count; ++r) {
        files.read_record(kUserFile, r);
        console.move_cursor(8, 36);
        console.print_text("#" + number_string(static_cast<std::int16_t>(r)) + of_count);
        console.new_line();

        std::string name = files.read_line(kUserFile);
        std::array<std::string, 5> figure_lines;
        for (int line = 2; line <= kLinesRead; ++line) {
            std::string text = files.read_line(kUserFile);
            if (line >= kFirstFigureLine) {
                figure_lines[static_cast<std::size_t>(line - kFirstFigureLine)] = std::move(text);
            }
        }
        users.add(std::move(name), figures_of(figure_lines));
    }
    files.close_file(kUserFile);
    console.new_line();
    return users;
}

UserTable read_users(zenta::DataFiles& files, zenta::Console& console, std::string_view board_dir,
                     std::int16_t user_count, zenta::host::Clock& clock,
                     zenta::host::Diagnostics& diagnostics) {
    const std::string path = user_file_path(board_dir);
    // The loop has no end condition of its own: the last try returns whatever it read. Only a
    // changed file leads to another try; an error thrown while reading leaves at once.
    for (int attempt = 1;; ++attempt) {
        // Taken before the file is opened, so that a write at any point of the read shows as a
        // difference. Taken later, it could miss a change made to records already read.
        const zenta::host::EntryInfo before = files.version(path);
        UserTable users = load_users(files, console, board_dir, user_count);
        // The try count is tested first, so the last table is kept without looking at the version
        // again.
        if (attempt == zenta::kBoardTries.count ||
            zenta::same_version(before, files.version(path))) {
            return users;
        }
        diagnostics.say(
            "USERFILE.DAT changed while it was read (the board wrote to it); read "
            "again, try " +
            std::to_string(attempt + 1) + " of " + std::to_string(zenta::kBoardTries.count));
        clock.pause(zenta::kBoardTries.wait);
        // A user the board added or took away meanwhile.
        const std::int16_t now = count_users(files, board_dir);
        // A new count is used only when it still reaches ten users. A lower one, including the 0
        // of a file that is missing at that moment, leaves the previous count for the next try.
        if (now >= kFewestUsers) user_count = now;
    }
}

}  // namespace laurelboard
