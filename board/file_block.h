// The one block of an open file: read-ahead for records and lines, and the
// write-behind of replacement files.
//
// A block holds the file bytes [block_start, block_start + block_fill). A
// clean block is a copy of what the file holds (read ahead); a dirty block
// holds bytes newer than the file that `flush_block` still has to write.
// Plain files never get a dirty block: their writes go out at once and only
// patch (or drop) a read-ahead copy so that later reads see them.
//
// Access rules live here too, since every byte passes through: reading a
// write-only handle or writing a read-only one is code 75.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/data_file.h"

namespace zenta {

// A catalogue of 2000 records (512,000 bytes) is read and written in one
// piece each: areakeep /ALL/1/2/3 at 26 x 2000 makes 56 pread64 and 26
// pwrite64 calls rather than 238 and 184 with 64 KiB blocks.
inline constexpr std::size_t kBlockSize = 512 * 1024;

// Up to `count` (at most kBlockSize) bytes from `offset`; fewer means the end
// of the file.
std::size_t read_block_bytes(DataFile& f, std::uint64_t offset, char* into, std::size_t count);

// The bytes at f.position that the block holds, read ahead when needed;
// empty at the end of the file.
std::string_view bytes_at_position(DataFile& f);

// Writes at once; returns how many bytes were stored.
std::size_t write_through(DataFile& f, std::uint64_t offset, std::string_view bytes);

// Collects bytes for a later flush (replacement files); large pieces and
// pieces that do not continue the block are written after a flush.
// Throws 61 when a write stores fewer bytes than asked.
void write_behind(DataFile& f, std::uint64_t offset, std::string_view bytes);
void flush_block(DataFile& f);

// The file's length with any bytes still held back.
std::uint64_t logical_size(DataFile& f);

}  // namespace zenta
