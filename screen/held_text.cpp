// The held block: a put area of one piece over the stream's own buffer.
#include "screen/held_text.h"

#include <cstring>
#include <ios>

namespace zenta::host {

HeldText::HeldText(std::ostream& out)
    : out_(out), own_(out.rdbuf()), block_(std::make_unique_for_overwrite<char[]>(kPiece)) {
    setp(block_.get(), block_.get() + kPiece);
    // rdbuf(...) clears the state: keep it.
    const std::ios::iostate state = out_.rdstate();
    out_.rdbuf(this);
    out_.clear(state);
}

HeldText::~HeldText() {
    pass_on();
    const std::ios::iostate state = out_.rdstate();
    out_.rdbuf(own_);
    out_.clear(state);
}

bool HeldText::pass_on() {
    const std::streamsize held = pptr() - pbase();
    setp(block_.get(), block_.get() + kPiece);
    if (held == 0 || own_->sputn(block_.get(), held) == held) return true;
    out_.setstate(std::ios::badbit);
    return false;
}

std::streamsize HeldText::xsputn(const char* text, std::streamsize size) {
    if (size > epptr() - pptr()) {
        if (!pass_on()) return 0;
        // More than a whole piece goes on as it is.
        if (size > epptr() - pptr()) {
            const std::streamsize put = own_->sputn(text, size);
            if (put != size) out_.setstate(std::ios::badbit);
            return put;
        }
    }
    std::memcpy(pptr(), text, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
}

HeldText::int_type HeldText::overflow(int_type c) {
    if (!pass_on()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int HeldText::sync() {
    return pass_on() && own_->pubsync() == 0 ? 0 : -1;
}

}  // namespace zenta::host
