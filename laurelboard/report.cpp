// Writing the report body while the rankings are made.
#include "laurelboard/report.h"

#include <array>
#include <string>

#include "laurelboard/ranking.h"
#include "laurelboard/report_lines.h"

namespace laurelboard {

namespace {

constexpr std::size_t kPlaces = 10;
using Lines = std::array<std::string, kPlaces>;

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Takes slots 1 to 10 as the table stands, with no ranking and no size check here: `users` must
// already be ranked by `c` and hold ten rows. The lines are finished strings, so they outlast a
// later ranking that moves the rows.
Lines count_lines(const UserTable& users, Column c) {
    Lines lines;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        lines[i] = count_line(users.user_name(i + 1), users.figure(i + 1, c));
    }
    return lines;
}

Lines volume_lines(const UserTable& users, Column c) {
    Lines lines;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        lines[i] = volume_line(users.user_name(i + 1), users.figure(i + 1, c));
    }
    return lines;
}

// "Sorting ..." with two empty lines before and one after it; the heading
// pair that follows brings the second.
void show_sorting(ReportOutput& out, std::string_view text) {
    out.console.new_line();
    out.console.new_line();
    out.show_line(text);
    out.console.new_line();
}

// A heading and its rule: written as two lines, shown after an empty line.
void heading_pair(ReportOutput& out, const std::string& heading, const std::string& rule) {
    out.write_line(heading);
    out.write_line(rule);
    out.console.new_line();
    out.show_line(heading);
    out.show_line(rule);
}

// Goes to both the file and the screen, unlike a bare `write_line("")` or `new_line()`, which
// reaches only one of them.
void empty_line(ReportOutput& out) {
    out.write_line("");
    out.console.new_line();
}

// Row i joins place i + 1 of two separate rankings, so the two halves usually name different
// users.
void pair_lines(ReportOutput& out, const Lines& left, const Lines& right) {
    for (std::size_t i = 0; i < kPlaces; ++i) {
        const std::string line = pair_line(left[i], right[i]);
        out.write_line(line);
        out.show_line(line);
    }
}

}  // namespace

void ReportOutput::write_line(std::string_view text) {
    files.write_text(number, text);
    files.end_line(number);
}

void ReportOutput::show_line(std::string_view text) {
    console.print_text(text);
    console.new_line();
}

void write_report_body(ReportOutput& out, UserTable& users, bool dated, std::string_view date_stamp,
                       TopLists* lists) {
    // Has to run straight after each `rank_by`, since the next ranking reorders the same rows. A
    // null `lists` means the caller wants only the report.
    const auto keep = [&](Column column) {
        if (lists != nullptr) lists->take(users, column);
    };
    for (const std::string& line : title_block(dated, date_stamp)) out.write_line(line);

    // The five rankings run on one table, each starting from the order the last one left. That
    // order decides how equal figures fall, so moving or dropping a ranking can change the later
    // lists.
    rank_by(users, Column::calls);
    keep(Column::calls);
    show_sorting(out, blanks(28) + "Sorting Calls");
    heading_pair(out, blanks(28) + "Top 10 Callers", blanks(28) + std::string(14, '='));
    empty_line(out);
    for (const std::string& line : count_lines(users, Column::calls)) {
        out.write_line(blanks(20) + line);
        out.show_line(blanks(20) + line);
    }
    out.write_line("");

    show_sorting(out, blanks(23) + "Sorting Posts and Reads");
    rank_by(users, Column::posts);
    keep(Column::posts);
    // Made into text now because ranking by reads, next, loses the posts order.
    const Lines posts = count_lines(users, Column::posts);
    rank_by(users, Column::reads);
    keep(Column::reads);
    // File only: with the empty line after the callers it makes two before this heading, while the
    // screen gets its spacing from `show_sorting` and `heading_pair`.
    out.write_line("");
    // The right heading starts after 5 + 20 + 21 = 46 characters, and each rule is as long as its
    // heading.
    heading_pair(out, blanks(5) + "Top 10 Message Posts" + blanks(21) + "Top 10 Message Reads",
                 blanks(5) + std::string(20, '=') + blanks(21) + std::string(20, '='));
    empty_line(out);
    pair_lines(out, posts, count_lines(users, Column::reads));
    out.write_line("");

    show_sorting(out, blanks(24) + "Sorting U/L's and DL's");
    rank_by(users, Column::upload_mb);
    keep(Column::upload_mb);
    // Kept as text for the same reason as the posts: the download ranking reorders the rows before
    // the pairs are written.
    const Lines uploads = volume_lines(users, Column::upload_mb);
    out.write_line("");
    rank_by(users, Column::download_mb);
    keep(Column::download_mb);
    out.write_line("");
    heading_pair(out, blanks(9) + "Top 10 U/L's" + blanks(30) + "Top 10 DL's",
                 blanks(9) + std::string(12, '=') + blanks(30) + std::string(11, '='));
    empty_line(out);
    pair_lines(out, uploads, volume_lines(users, Column::download_mb));
    out.write_line("");
    // Set last, so a run that throws partway leaves it unset even though some columns were taken.
    if (lists != nullptr) lists->made = true;
}

}  // namespace laurelboard
