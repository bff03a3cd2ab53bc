// Text held in memory in front of a stream's own buffer, and passed on to it
// in pieces of 64 KiB. While a HeldText lives it is the stream's buffer
// (rdbuf): whatever is written to the stream, and whatever the owner hands it
// by sputn directly (no stream sentry, no formatting: a copy), lands in one
// block that goes on to the stream's own buffer when it is full, and on every
// flush of the stream. On destruction it passes on what it holds and gives
// the stream its own buffer back, its state as it was. A failed pass shows as
// a stream error, as a failed write on the stream itself would (the held
// bytes are dropped, and so is the text that was to follow them).
//
// Measured against the rows written straight to the stream, with its own
// 8 KiB buffer (bench/README.md, row `HeldText`): without it and the whole
// copy of a printable row, areakeep /ALL/1/2/3 takes 1.9 % longer at
// 26 x 2000, 1.31 x the floor where it runs 1.29 x.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>

namespace zenta::host {

class HeldText final : public std::streambuf {
public:
    static constexpr std::size_t kPiece = 64 * 1024;

    explicit HeldText(std::ostream& out);
    ~HeldText() override;
    HeldText(const HeldText&) = delete;
    HeldText& operator=(const HeldText&) = delete;

    // Room for `size` bytes (at most a piece) after the held text, for the
    // owner to write in place and then `keep` what it wrote: the
    // transcript's rows go in so, with no copy and no virtual call. Null
    // when the held text could not be passed on to make room.
    char* room(std::size_t size) {
        if (static_cast<std::size_t>(epptr() - pptr()) < size && !pass_on()) return nullptr;
        return pptr();
    }
    // The first `size` bytes of the room are held text now.
    void keep(std::size_t size) { pbump(static_cast<int>(size)); }

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int_type overflow(int_type c) override;
    // Every flush passes the held text on, so a flush anyone makes still
    // puts everything out in order: the display's before a child program and
    // at the end, and the one standard error makes of standard output (its
    // tie) before each of its lines, which keeps a shared log in order.
    int sync() override;

private:
    // The held bytes to the stream's own buffer; false (and the stream's
    // badbit) when it took fewer.
    bool pass_on();

    std::ostream& out_;
    std::streambuf* const own_;  // the stream's own buffer
    const std::unique_ptr<char[]> block_;
};

}  // namespace zenta::host
