// Building the report's lines.
#include "laurelboard/report_lines.h"

#include <algorithm>
#include <cstddef>

#include "text/text_forms.h"

namespace laurelboard {

namespace {

// The dots that bring a text of `length` up to `width` (none past it).
std::string dots(std::size_t length, int width) {
    // Signed arithmetic, because an unsigned difference would wrap to a huge count once the text
    // is longer than its width; a negative result becomes no dots.
    const auto want = static_cast<std::ptrdiff_t>(width) - static_cast<std::ptrdiff_t>(length);
    return std::string(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, want)), '.');
}

// The figure's dots stand before it, so it ends flush right, and its leading sign place counts
// toward the width: " 42" in a width of 10 gets seven dots.
std::string dotted_line(std::string_view name, int name_width, const std::string& figure,
                        int figure_width) {
    std::string line(name);
    line += dots(name.size(), name_width);
    line += dots(figure.size(), figure_width);
    line += figure;
    return line;
}

}  // namespace

std::string megabyte_text(float megabytes) {
    std::string t = zenta::number_string(megabytes);
    const std::size_t point = t.find('.');
    const std::size_t e = t.find('E');
    if (point != std::string::npos) {
        if (e != std::string::npos) {
            // Exponent form: only hundredths and thousandths of a megabyte
            // fit the three decimals; t[0] is the sign place.
            const std::string_view exponent = std::string_view(t).substr(e + 1);
            const std::string sign = t.substr(0, 1);
            if (exponent == "-2") {
                // Shifts the digits by hand and drops the rest: " 1.234568E-2" becomes " .012".
                t = sign + ".0" + t.substr(1, 1) + t.substr(point + 1, 1);
            } else if (exponent == "-3") {
                t = sign + ".00" + t.substr(1, 1);
            }
        } else {
            // Keeps the point and up to three digits after it: " 1.4307" becomes " 1.430", while "
            // 1.5" stays as it is, since substr stops at the end and adds no zeros.
            t = t.substr(0, point + 4);
        }
    }
    return t + " Mb";
}

std::string count_line(std::string_view name, float count) {
    return dotted_line(name, kCountNameWidth, zenta::number_string(count), kCountWidth);
}

std::string volume_line(std::string_view name, float megabytes) {
    return dotted_line(name, kVolumeNameWidth, megabyte_text(megabytes), kVolumeWidth);
}

std::string pair_line(std::string_view left, std::string_view right) {
    // Comparing before subtracting keeps the unsigned difference from wrapping. A left line of 31
    // characters gets ten blanks.
    const std::size_t gap = left.size() < static_cast<std::size_t>(kLeftColumnWidth)
                                ? kLeftColumnWidth - left.size()
                                : 1;
    std::string line(left);
    line.append(gap, ' ');
    line += right;
    return line;
}

std::vector<std::string> title_block(bool dated, std::string_view date_stamp) {
    const std::string banner = std::string(14, ' ') + "Laurelboard v2.0";
    // Without the date line, `date_stamp` is ignored; both forms end in two empty lines.
    if (!dated) return {"", banner, "", ""};
    return {"", banner, "", std::string(23, ' ') + "Top 10 List For " + std::string(date_stamp),
            "", ""};
}

}  // namespace laurelboard
