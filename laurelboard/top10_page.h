// The run's Top 10 as one self-contained UTF-8 web page (`--html FILE`), in
// the look of the board's pages (text/html_text.h): the five lists as tables
// (place, name, figure; a caption, column heads with `scope`), headed with
// what the bulletin already names: the run's date stamp and the sender, city
// and region of the settings; titled by the board's title rule (--title
// first, when given); the run's time as a <time datetime>. No script. Board
// bytes show as the transcript shows them and are escaped. The page is a host
// file put in place whole, beside the bulletin and the message, which it
// leaves as they are; a dry run only looks where it would go. A run that made
// no report (outputs off, not due, refused) writes no page and says so.
#pragma once

#include <string>
#include <string_view>

#include "board/output_target.h"
#include "host/host.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/stamps.h"
#include "laurelboard/top_lists.h"

namespace laurelboard {

// `board_title` is --title (UTF-8), empty when not given.
std::string top10_page(const TopLists& lists, const PosterConfig& config, const Stamps& stamps,
                       std::string_view board_title);

// Writes (or, dry, checks) the page at `target` (standard output too); false
// when it could not be written, which is said on standard error.
bool put_top10_page(zenta::host::Host& host, const zenta::OutputTarget& target, bool dry,
                    const TopLists& lists, const PosterConfig& config, const Stamps& stamps,
                    std::string_view board_title);

}  // namespace laurelboard
