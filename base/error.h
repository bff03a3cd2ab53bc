// The board's one table of error codes. Every failure in every program is
// reported as one of these numbers, the codes the board's own tools have
// always shown ("ERROR # 62", "Error 53"). A failure travels as a `Failure`;
// an operation that fails throws `BoardError` carrying it and never builds a
// message, which is made where the failure is shown. Callers decide what a
// code means for them: areakeep's error trap passes over some codes,
// laurelboard ends on any of them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zenta {

enum class ErrorCode : std::int16_t {
    InvalidArgument = 5,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    OutOfPaper = 27,
    RecordOverflow = 50,
    Internal = 51,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceFailure = 57,
    FileExists = 58,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    MediaError = 72,
    RenameAcrossDisks = 74,
    PathFileAccess = 75,
    PathNotFound = 76,
};

// The code as the number shown on screens and in logs.
constexpr int code_number(ErrorCode code) {
    return static_cast<int>(code);
}

// Whether a code says an entry is not there: the file (53) or the directory
// that should hold it (76).
constexpr bool is_missing(ErrorCode code) {
    return code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound;
}

// The short English meaning of a code ("file not found"), for messages that
// the programs add beyond the board's own screens.
const char* code_meaning(ErrorCode code);

// One failure: the board's code and what it was about, the DOS path of the
// operation and the host path where the host refused it (either may be
// empty: a record buffer overflow is about no path, an unmapped drive has no
// host path). "No failure" is an empty std::optional<Failure>. The layers on
// the way fill in what they know: the host file system the host path, the
// data file table the DOS path it was asked for.
struct Failure {
    Failure() = default;
    // A path longer than any host takes is kept cut to that length, with
    // "..." after it.
    explicit Failure(ErrorCode code, std::string_view dos_path = {},
                     std::string_view host_path = {});

    ErrorCode code{};
    std::string dos_path;   // the board's path of the operation that failed
    std::string host_path;  // the host's path that failed, when the host had one
    // Where a cause is likely, it in a few words, from the layer that knows
    // it ("ZENTA_DRIVES is 'C=/srv/bbs'"); told after the code's meaning.
    std::string cause;

    int number() const { return code_number(code); }
    // The paths left empty so far become these (either may be empty too),
    // cut as the constructor cuts them.
    void about(std::string_view dos, std::string_view host = {});

    bool operator==(const Failure&) const = default;
    // Whether this is a failure of that code, whatever it was about.
    bool operator==(ErrorCode other) const { return code == other; }
};

// What a failing operation throws.
class BoardError : public std::runtime_error {
public:
    explicit BoardError(ErrorCode code);
    explicit BoardError(Failure failure);
    ErrorCode code() const { return failure_.code; }
    int number() const { return failure_.number(); }
    const Failure& failure() const { return failure_; }
    // For a layer the failure passes through on its way up: see
    // Failure::about. Used in a handler that then rethrows.
    void about(std::string_view dos, std::string_view host = {}) { failure_.about(dos, host); }
    // The cause, when none is known yet.
    void because(std::string_view cause) {
        if (failure_.cause.empty()) failure_.cause = cause;
    }

private:
    Failure failure_;
};

[[noreturn]] void raise(ErrorCode code);
[[noreturn]] void raise(Failure failure);

}  // namespace zenta
