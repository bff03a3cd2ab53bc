// A transfer catalogue XFERFILE.DAT as the board keeps it: a line-record file
// of 256-byte records, one entry of eight CR LF lines in each. A name line of
// exactly one blank is the deleted marker.
#pragma once

#include <cstddef>
#include <string_view>

namespace zenta {

inline constexpr int kCatalogueRecordLength = 256;
inline constexpr std::string_view kDeletedMarker = " ";

// The eight lines of an entry, in record order.
enum CatalogueLine : std::size_t {
    kFileName,
    kFileSize,
    kUploadDate,
    kLine4,
    kDownloadCount,
    kDescription,
    kLine7,
    kLine8,
};
inline constexpr std::size_t kCatalogueLines = 8;

}  // namespace zenta
