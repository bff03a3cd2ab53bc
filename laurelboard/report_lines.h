// The lines of the "Top 10" report, as texts. Names are never cut: a long
// name just makes its line longer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace laurelboard {

inline constexpr int kCountNameWidth = 21;
inline constexpr int kCountWidth = 10;
inline constexpr int kVolumeNameWidth = 20;
inline constexpr int kVolumeWidth = 12;
inline constexpr int kLeftColumnWidth = 41;

// The figure with at most three decimals, cut, not rounded, and " Mb".
// Figures of 0.001 Mb or more and below 10,000,000 Mb show as the board
// always showed them (" 1.430 Mb", " .012 Mb"). Any other exponent form
// (below 0.001 Mb, or 10,000,000 Mb and up) keeps its whole number text
// (" 9.536743E-7 Mb", " 1.234568E+7 Mb"), so no figure is ever cut down to
// digits that misstate it. A negative figure keeps its sign in every form.
std::string megabyte_text(float megabytes);
// The name dotted out to 21, the count dotted out to 10 and the count's
// number text: 31 characters for normal names.
std::string count_line(std::string_view name, float count);
// The name dotted out to 20, the megabyte text dotted out to 12: 32
// characters for normal names.
std::string volume_line(std::string_view name, float megabytes);
// The right-hand line in column 42; a left line of 41 characters or more is
// followed by one blank instead, so the two lines never run together.
std::string pair_line(std::string_view left, std::string_view right);

// The lines in front of the tables: with the "Top 10 List For" date line in
// the text pass of a run that has both outputs on, without it otherwise.
std::vector<std::string> title_block(bool dated, std::string_view date_stamp);

}  // namespace laurelboard
