/*
 * Splits DOS-style arguments into usage requests and the rest with one shared test; the caller
 * prints the text and picks the status.
 */
#include "laurelboard/arguments.h"

#include <algorithm>

#include "text/letter_case.h"

namespace laurelboard {

namespace {

bool is_usage_request(const std::string& arg) {
    return arg == "/?" || zenta::board_upper(arg) == "/HELP";
}

}  // namespace

bool asks_for_usage(const std::vector<std::string>& dos_arguments) {
    // all_of holds for an empty list, so without this check a plain run would count as asking for
    // usage.
    return !dos_arguments.empty() &&
           std::all_of(dos_arguments.begin(), dos_arguments.end(), is_usage_request);
}

std::string arguments_refused(const std::vector<std::string>& dos_arguments,
                              std::string_view usage) {
    // The one that refuses: "/HELP /1" is refused for its "/1".
    const auto found =
        std::find_if_not(dos_arguments.begin(), dos_arguments.end(), is_usage_request);
    // When nothing fails the test, falls back to the first argument, or to empty text for an empty
    // list.
    const std::string first = found != dos_arguments.end() ? *found
                              : dos_arguments.empty()      ? std::string()
                                                           : dos_arguments.front();
    const std::string_view usage_line = usage.substr(0, usage.find('\n'));
    return "refused '" + first + "': laurelboard takes no arguments but its options (" +
           std::string(usage_line) + ")";
}

}  // namespace laurelboard
