/*
 * Streams the listing as one JSON document, put together from string pieces and not from a tree in
 * memory. The constructor opens the root object and the sections array, each `section` call writes
 * one element, and `missing` only collects text, which `end` writes after closing that array. The
 * brackets and commas fit only in that order, with `end` called once after the last section.
 */
#include "arealist/json_list.h"

#include <nlohmann/json.hpp>

#include "arealist/board_text.h"
#include "arealist/upload_date.h"

namespace arealist {

namespace {

using nlohmann::ordered_json;

// A JSON string of UTF-8 text (nlohmann escapes it).
std::string json_string(std::string_view utf8) {
    return ordered_json(std::string(utf8)).dump();
}

// "text" and "bytes" of a line, then whatever `more` adds, as one object.
std::string field(std::string_view line, std::string_view more = {}) {
    return "{\"text\":" + json_string(unicode_text(line)) + ",\"bytes\":\"" + base64(line) + "\"" +
           std::string(more) + "}";
}

// An exact whole number: JSON numbers may have any number of digits; a
// consumer that reads them as doubles gets the decimal string too.
std::string exact_number(const std::string& digits, std::string_view decimal_key,
                         bool past_doubles) {
    // The result can hold a second member, so it must stand directly after a key's colon. With key
    // "decimal", 9007199254740993 (2^53 + 1) gives 9007199254740993,"decimal":"9007199254740993",
    // while 1200 gives 1200 alone.
    std::string out = std::string(digits);
    if (past_doubles) out += ",\"" + std::string(decimal_key) + "\":\"" + digits + "\"";
    return out;
}

// A line that is no number keeps its text and bytes and gets a null value, so a reader can tell it
// from a real 0.
std::string number_field(std::string_view line) {
    const auto digits = number_digits(line);
    if (!digits) return field(line, ",\"value\":null");
    ExactSum value;
    value.add(*digits);
    return field(line,
                 ",\"value\":" + exact_number(*digits, "decimal", value.past_exact_doubles()));
}

std::string date_field(std::string_view line) {
    const auto date = parse_upload_date(line);
    return field(line, date ? ",\"iso\":\"" + iso_date(*date) + "\"" : ",\"iso\":null");
}

// Members without braces, so the same text can close a section's object and the root object.
std::string totals_members(const Totals& totals) {
    return "\"files\":" + std::to_string(totals.files) + ",\"bytes\":" +
           exact_number(totals.bytes.digits(), "bytes_decimal", totals.bytes.past_exact_doubles());
}

}  // namespace

std::string JsonList::entry_json(const ListedEntry& entry, bool raw) {
    std::string out = "{\"number\":" + std::to_string(entry.number) +
                      ",\"name\":" + field(entry.file_name()) +
                      ",\"size\":" + number_field(entry.file_size()) +
                      ",\"date\":" + date_field(entry.upload_date()) +
                      ",\"downloads\":" + number_field(entry.download_count()) +
                      ",\"description\":" + field(entry.description());
    if (raw) {
        out += ",\"line4\":" + field(entry.lines[zenta::kLine4]) +
               ",\"line7\":" + field(entry.lines[zenta::kLine7]) +
               ",\"line8\":" + field(entry.lines[zenta::kLine8]);
    }
    return out + "}";
}

JsonList::JsonList(zenta::HostOutput output, const ListFacts& facts, bool raw)
    : output_(std::move(output)), raw_(raw) {
    output_.write("{\n\"format\": 2,\n\"made\": \"" + iso_time(facts.made) +
                  "\",\n\"new_since\": " +
                  (facts.new_since ? "\"" + iso_date(*facts.new_since) + "\"" : "null") +
                  ",\n\"sections\": [");
}

void JsonList::section(const ListedSection& section) {
    // The separator goes before an element, as it is not known here whether another section
    // follows; `sections_` tells the first one.
    output_.write(
        std::string(sections_++ == 0 ? "\n" : ",\n") + "{\"letter\":\"" + section.letter() +
        "\",\"title\":" + field(section.title) + ",\"directory\":" + field(section.directory) +
        ",\"catalogue\":" + field(section.location.catalogue_path()) +
        ",\"cdrom\":" + (section.location.is_cdrom_section ? "true" : "false") + ",\"entries\":[");
    // Starts afresh for each section; one without entries gives an empty array.
    bool first = true;
    for (const ListedEntry& entry : section.entries) {
        output_.write(first ? "\n" : ",\n");
        output_.write(entry_json(entry, raw_));
        first = false;
    }
    output_.write("],\n" + totals_members(totals_of(section)) + "}");
}

void JsonList::missing(const MissingSection& section) {
    // Held in memory because the sections array is still open when a section turns out to be
    // unreadable.
    missing_ += std::string(missing_.empty() ? "\n" : ",\n") + "{\"letter\":\"" + section.letter() +
                "\",\"title\":" + field(section.title) +
                ",\"catalogue\":" + field(section.catalogue) +
                ",\"reason\":" + json_string(section.reason) + "}";
}

void JsonList::end(const Totals& totals) {
    output_.write("\n],\n\"missing\": [" + missing_ + "\n],\n" + totals_members(totals) + "\n}\n");
}

}  // namespace arealist
