// The body of the "Top 10" report: the title block and the three tables
// (callers; posts beside reads; uploads beside downloads), written to the
// report output of the current pass and shown on the screen as they are
// built.
//
// The five rankings are made in list order, each list's lines taken right
// after its own sort, so the table is left in downloads order and a second
// pass starts from there. The title block is not shown on the screen.
// The report output stays open; the pass that opened it closes it.
#pragma once

#include <string_view>

#include "board/data_file.h"
#include "laurelboard/top_lists.h"
#include "laurelboard/user_table.h"
#include "screen/console.h"

namespace laurelboard {

// Where a pass writes: an open Output file and the screen.
struct ReportOutput {
    zenta::DataFiles& files;
    int number;
    zenta::Console& console;

    void write_line(std::string_view text);
    void show_line(std::string_view text);
};

// With `lists`, each list is also kept there as it is taken.
void write_report_body(ReportOutput& out, UserTable& users, bool dated, std::string_view date_stamp,
                       TopLists* lists = nullptr);

}  // namespace laurelboard
