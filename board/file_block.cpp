/*
 * Moves bytes between an open file's handle and the one block kept in its DataFile. Both readers
 * write out a dirty block first, then serve from the block and refill it when the range asked for
 * is not wholly inside. Writers take one of two paths: write_through goes to the handle at once
 * and mends or drops the copy, while write_behind gathers adjoining pieces. Gathered bytes reach
 * the file only by a flush, so one must come before the handle is given up.
 */
#include "board/file_block.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zenta {

namespace {

void check_readable(const DataFile& f) {
    if (f.access == host::Access::Write) raise(ErrorCode::PathFileAccess);
}

void check_writable(const DataFile& f) {
    if (f.access == host::Access::Read) raise(ErrorCode::PathFileAccess);
}

std::uint64_t block_end(const DataFile& f) {
    return f.block_start + f.block_fill;
}

bool holds(const DataFile& f, std::uint64_t offset, std::size_t count) {
    return offset >= f.block_start && offset + count <= block_end(f);
}

bool overlaps(const DataFile& f, std::uint64_t offset, std::size_t count) {
    return offset < block_end(f) && offset + count > f.block_start;
}

// The block's room, made when first needed. It is not cleared: only the
// bytes read or written into it are ever looked at.
void make_room(DataFile& f) {
    if (!f.block) f.block = std::make_unique_for_overwrite<char[]>(kBlockSize);
}

// Overwrites the block without looking at block_dirty, so callers flush first.
void refill(DataFile& f, std::uint64_t offset) {
    make_room(f);
    // Empty first, so a read that throws leaves no stale copy behind.
    f.block_fill = 0;
    f.block_start = offset;
    f.block_fill = f.handle->read_at(offset, f.block.get(), kBlockSize);
}

}  // namespace

std::size_t read_block_bytes(DataFile& f, std::uint64_t offset, char* into, std::size_t count) {
    check_readable(f);
    flush_block(f);
    // A range that crosses the end of the file is not held, so it refills: with 300 bytes in the
    // file, 128 asked at 256 gives 44.
    if (!holds(f, offset, count)) refill(f, offset);
    if (offset < f.block_start || offset >= block_end(f)) return 0;
    const std::size_t got = std::min<std::uint64_t>(count, block_end(f) - offset);
    std::memcpy(into, f.block.get() + (offset - f.block_start), got);
    return got;
}

std::string_view bytes_at_position(DataFile& f) {
    check_readable(f);
    flush_block(f);
    // One held byte is enough; the view may therefore end in the middle of a line, and the next
    // refill overwrites it.
    if (!holds(f, f.position, 1)) refill(f, f.position);
    if (f.position >= block_end(f)) return {};
    const std::size_t from = f.position - f.block_start;
    return {f.block.get() + from, f.block_fill - from};
}

std::size_t write_through(DataFile& f, std::uint64_t offset, std::string_view bytes) {
    check_writable(f);
    if (bytes.empty()) return 0;
    std::size_t stored = 0;
    try {
        stored = f.handle->write_at(offset, bytes.data(), bytes.size());
    } catch (...) {
        f.block_fill = 0;  // what the file now holds there is unknown
        throw;
    }
    if (overlaps(f, offset, bytes.size())) {
        // A short write, or one that crosses the block's edge, drops the copy, and the next read
        // fetches it again.
        if (stored == bytes.size() && holds(f, offset, stored)) {
            std::memcpy(f.block.get() + (offset - f.block_start), bytes.data(), stored);
        } else {
            f.block_fill = 0;
        }
    }
    return stored;
}

void write_behind(DataFile& f, std::uint64_t offset, std::string_view bytes) {
    check_writable(f);
    if (bytes.empty()) return;
    if (f.block_dirty) {
        // A piece may overwrite or extend the block but not leave a gap, since a flush would write
        // the gap's unset bytes too.
        const bool continues = offset >= f.block_start && offset <= block_end(f) &&
                               offset + bytes.size() <= f.block_start + kBlockSize;
        if (!continues) flush_block(f);
    }
    if (!f.block_dirty) {
        f.block_fill = 0;  // a read-ahead copy would go stale
        if (bytes.size() > kBlockSize) {
            if (f.handle->write_at(offset, bytes.data(), bytes.size()) < bytes.size()) {
                raise(ErrorCode::DiskFull);
            }
            return;
        }
        make_room(f);
        f.block_start = offset;
        f.block_dirty = true;
    }
    const std::size_t at = offset - f.block_start;
    std::memcpy(f.block.get() + at, bytes.data(), bytes.size());
    // Overwriting inside must not shrink the block: 10 bytes at 50 in a fill of 300 keep 300.
    f.block_fill = std::max(f.block_fill, at + bytes.size());
}

void flush_block(DataFile& f) {
    if (!f.block_dirty) return;
    // A failed write leaves the block dirty, so the next flush tries all of it again.
    if (f.handle->write_at(f.block_start, f.block.get(), f.block_fill) < f.block_fill) {
        raise(ErrorCode::DiskFull);
    }
    f.block_dirty = false;  // the bytes stay as a read-ahead copy of the file
}

std::uint64_t logical_size(DataFile& f) {
    const std::uint64_t on_disk = f.handle->size();
    // A dirty block may lie inside a longer file: 1000 bytes on disk with a block ending at 300 is
    // still 1000.
    return f.block_dirty ? std::max(on_disk, block_end(f)) : on_disk;
}

}  // namespace zenta
