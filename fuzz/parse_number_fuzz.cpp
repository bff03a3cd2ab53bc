// Numbers read from board text (zenta::parse_number), and the text
// forms written back. Whatever the text, reading it gives a number without
// failing; storing it in 16 bits gives the nearest integer or code 6; and a
// number written with 15 digits reads back within the rounding of its 15th
// digit (exactly, for whole numbers below 10^15).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "fuzz/fuzz_board.h"
#include "text/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double x = zenta::parse_number(text);
    fuzz::require(!std::isnan(x), "a number, never NaN");
    try {
        const std::int16_t whole = zenta::to_integer(x);
        fuzz::require(std::fabs(whole - x) <= 0.5, "the nearest integer");
    } catch (const zenta::BoardError& e) {
        fuzz::require(e.code() == zenta::ErrorCode::Overflow, "only overflow");
        fuzz::require(!(std::fabs(x) < 32767.5), "overflow only outside 16 bits");
    }
    if (!std::isfinite(x)) return 0;
    const std::string single = zenta::number_string(static_cast<float>(x));
    const std::string text_form = zenta::number_text(x);
    fuzz::require(text_form.ends_with(' '), "the file form ends in a blank");
    const std::string wide = zenta::number_string(x, zenta::kDoubleDigits);
    fuzz::require(wide.size() <= 25 && single.size() <= 16, "short text forms");
    const double back = zenta::parse_number(wide);
    if (x == std::trunc(x) && std::fabs(x) < 1e15) {
        fuzz::require(back == x, "a whole number reads back exactly");
    } else if (std::fabs(x) > 1e-290 && std::fabs(x) < 1e300) {
        fuzz::require(std::fabs(back - x) <= std::fabs(x) * 1e-14, "15 digits read back");
    }
    return 0;
}
