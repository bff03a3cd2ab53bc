/*
 * Counts entries and adds up their recorded sizes. Totals passes each size that number_digits
 * accepts to ExactSum, which adds decimal strings digit by digit, and files_and_bytes words the
 * result.
 */
#include "arealist/totals.h"

#include <algorithm>

#include "arealist/board_text.h"

namespace arealist {

void ExactSum::add(std::string_view digits) {
    std::string sum;
    sum.reserve(std::max(digits.size(), digits_.size()) + 1);
    int carry = 0;
    // Runs from the last digit and goes on while a carry is left: 95 + 7 gives 2, 0, 1, stored
    // reversed as "102". Leading zeros are then dropped, which past_exact_doubles relies on.
    for (std::size_t k = 0; k < digits.size() || k < digits_.size() || carry; ++k) {
        const auto digit = [k](std::string_view of) {
            return k < of.size() ? of[of.size() - 1 - k] - '0' : 0;
        };
        const int place = digit(digits) + digit(digits_) + carry;
        sum += static_cast<char>('0' + place % 10);
        carry = place / 10;
    }
    while (sum.size() > 1 && sum.back() == '0') sum.pop_back();
    digits_.assign(sum.rbegin(), sum.rend());
}

bool ExactSum::past_exact_doubles() const {
    constexpr std::string_view kTwoTo53 = "9007199254740992";
    // With equal lengths and no leading zeros, text order is numeric order. 2^53 itself does not
    // count as past.
    return digits_.size() > kTwoTo53.size() ||
           (digits_.size() == kTwoTo53.size() && digits_ > kTwoTo53);
}

void Totals::add(const ListedSection& section) {
    for (const ListedEntry& entry : section.entries) {
        ++files;
        // An entry whose size is not a number still counts as a file but adds no bytes.
        if (const auto size = number_digits(entry.file_size())) bytes.add(*size);
    }
}

void Totals::add(const Totals& other) {
    files += other.files;
    bytes.add(other.bytes);
}

Totals totals_of(const ListedSection& section) {
    Totals totals;
    totals.add(section);
    return totals;
}

std::string files_and_bytes(const Totals& totals) {
    return std::to_string(totals.files) + (totals.files == 1 ? " file, " : " files, ") +
           totals.bytes.digits() + (totals.bytes.digits() == "1" ? " byte" : " bytes");
}

}  // namespace arealist
