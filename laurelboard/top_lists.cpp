/*
 * Copies the leading users of a freshly ranked table into the list for that column, as text ready
 * for the web page.
 */
#include "laurelboard/top_lists.h"

#include "laurelboard/report_lines.h"
#include "text/text_forms.h"

namespace laurelboard {

namespace {

// Removes one leading space at most, so a minus sign would stay.
std::string without_sign_place(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

void TopLists::take(const UserTable& users, Column column) {
    const bool volume = column == Column::upload_mb || column == Column::download_mb;
    std::vector<RankedUser>& list = lists[static_cast<std::size_t>(column) - 1];
    // Taking a column again replaces its list instead of adding to it. Places count from 1, and a
    // table of fewer than ten rows ends the list early.
    list.clear();
    for (std::size_t place = 1; place <= 10 && place <= users.rows.size(); ++place) {
        const float figure = users.figure(place, column);
        list.push_back(
            {users.user_name(place),
             without_sign_place(volume ? megabyte_text(figure) : zenta::number_string(figure))});
    }
}

}  // namespace laurelboard
