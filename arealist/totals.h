// What a list counts: entries, and the bytes of the sizes that are numbers,
// exactly, however many and however large (a record's size line may hold any
// number of digits), so a total never wraps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arealist/section_list.h"

namespace arealist {

// A sum of decimal numbers of any length, kept as decimal digits.
class ExactSum {
public:
    void add(std::string_view digits);  // digits only, as number_digits gives
    void add(const ExactSum& other) { add(other.digits_); }
    const std::string& digits() const { return digits_; }
    // Past 2^53, where a JSON consumer's double no longer holds it exactly.
    bool past_exact_doubles() const;

private:
    std::string digits_ = "0";
};

struct Totals {
    std::uint64_t files = 0;
    ExactSum bytes;

    void add(const ListedSection& section);
    void add(const Totals& other);
};

Totals totals_of(const ListedSection& section);

// "1 file, 2 bytes", "2 files, 1 byte".
std::string files_and_bytes(const Totals& totals);

}  // namespace arealist
