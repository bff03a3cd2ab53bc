#include "arealist/json_list.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "screen/display.h"

namespace arealist {

namespace {

using nlohmann::json;

// The names of the eight lines, in record order.
constexpr std::array<const char*, ListedEntry::kLines> kLineNames = {
    "file_name",      "file_size",   "upload_date", "line4",
    "download_count", "description", "line7",       "line8",
};

json entry_json(const ListedEntry& entry) {
    json out = json::object();
    out["number"] = entry.number;
    for (std::size_t k = 0; k < ListedEntry::kLines; ++k) {
        out[kLineNames[k]] = json_text(entry.lines[k]);
    }
    const auto size = size_number(entry.file_size());
    out["size"] = size ? json(*size) : json(nullptr);
    return out;
}

json section_json(const ListedSection& section) {
    const Totals totals = totals_of(section);
    json entries = json::array();
    for (const ListedEntry& entry : section.entries) entries.push_back(entry_json(entry));
    return {
        {"letter", std::string(1, section.letter())},
        {"title", json_text(section.title)},
        {"directory", json_text(section.directory)},
        {"catalogue", json_text(section.location.catalogue_path())},
        {"cdrom", section.location.is_cdrom_section},
        {"files", totals.files},
        {"bytes", totals.bytes},
        {"entries", std::move(entries)},
    };
}

}  // namespace

std::string json_text(std::string_view board_bytes) {
    std::string out;
    out.reserve(board_bytes.size());
    for (const char c : board_bytes) {
        if (c == '\0') {
            out += '\0';
        } else {
            out += zenta::host::cp437_glyph(static_cast<std::uint8_t>(c));
        }
    }
    return out;
}

std::string json_list(const Listing& listing) {
    const Totals totals = totals_of(listing.sections);
    json sections = json::array();
    for (const ListedSection& section : listing.sections) sections.push_back(section_json(section));
    const json document = {
        {"made", listing.made},
        {"new_since", listing.new_since.empty() ? json(nullptr) : json(listing.new_since)},
        {"files", totals.files},
        {"bytes", totals.bytes},
        {"sections", std::move(sections)},
    };
    return document.dump(2) + "\n";
}

}  // namespace arealist
