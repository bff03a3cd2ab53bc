// Sort, backup and rewrite of one section's catalogue. The new catalogue is
// built as a replacement beside the old one and only put in place once it is
// whole, so after any failure the section holds a whole catalogue, old or
// new, and the old one is never lost.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "areakeep/catalogue.h"
#include "areakeep/section_changes.h"

namespace areakeep {

struct RunData;

// Indices of the entries to write, in the order they are written;
// `by_name` is the table's name_order, taken before duplicate removal or
// after it.
std::vector<std::size_t> write_order(const CatalogueTable& table,
                                     const std::vector<std::size_t>& by_name, bool sort_catalogue);

// Whether the eight lines and their CR LF pairs fit one record.
bool fits_record(const CatalogueEntry& entry);

// How many records the new catalogue holds and whether it is (or, in a dry
// run, would be) put in place. The surviving entries (deleted marker left
// out) are written as records 1, 2, 3 ... of a new XFERFILE.DAT, in load
// order or, with "/1", in order of `file_name` by unsigned byte value; each
// listing line is printed right after its record is written. Once it is
// whole, the keep checks that the catalogue is still the one read, gives the
// old one the name XFERFILE.BAK (over the old backup) and renames the new one
// over XFERFILE.DAT; a catalogue the board changed since it was read is left
// as found, its backup too. A failure passed over by the error trap that
// keeps the section from being replaced discards the new catalogue, says so
// on the screen and marks the run (exit status 1); an entry too long for its
// record stops the run (code 50) before anything of the section changes on
// disk.
//
// A dry run goes as far as the checks and the listing: it prints the header
// and a listing line for every record a real run would write, with its
// record number, and writes, renames and deletes nothing.
SectionWrite rewrite_section(RunData& run, const SectionLoad& load,
                             const std::vector<std::size_t>& by_name);

}  // namespace areakeep
