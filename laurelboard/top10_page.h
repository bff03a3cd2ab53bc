// The run's Top 10 as one self-contained UTF-8 web page (`--html FILE`):
// the five lists as tables (place, name, figure), titled with what the
// bulletin already names: the run's date stamp and the sender, city and
// region of the settings. Board bytes show as the transcript shows them and
// are escaped. The page is a host file put in place whole, beside the
// bulletin and the message, which it leaves as they are; a dry run only looks where
// it would go. A run that made no report (outputs off, not due, refused)
// writes no page and says so.
#pragma once

#include <string>

#include "board/output_target.h"
#include "host/host.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/stamps.h"
#include "laurelboard/top_lists.h"

namespace laurelboard {

std::string top10_page(const TopLists& lists, const PosterConfig& config, const Stamps& stamps);

// Writes (or, dry, checks) the page at `target` (standard output too); false
// when it could not be written, which is said on standard error.
bool put_top10_page(zenta::host::Host& host, const zenta::OutputTarget& target, bool dry,
                    const TopLists& lists, const PosterConfig& config, const Stamps& stamps);

}  // namespace laurelboard
