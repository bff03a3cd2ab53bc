// Screen rows as the text tests compare: a row's transcript text, and a
// whole screen as its transcript lines.
#pragma once

#include <string>
#include <vector>

#include "screen/screen.h"

namespace testing_support {

// A row as transcript text: glyphs, trailing blanks removed.
std::string row_text(const zenta::host::ScreenRow& row);
// Rows 1 to the last row holding a non-blank character (none for a blank
// screen), each as row_text.
std::vector<std::string> transcript_lines(const zenta::host::ScreenCells& cells);

}  // namespace testing_support
