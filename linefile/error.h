// The board's one table of error codes.
//
// Every failure in both programs is reported as one of these numbers, the
// codes the board's own tools have always shown ("ERROR # 62", "Error 53").
// An operation that fails throws `BoardError` carrying its code; it never
// builds a message. Callers decide what a code means for them: areakeep's
// error trap passes over some codes, laurelboard ends on any of them.
//
// `ErrorCode` also plugs into <system_error> through `board_category()`, so a
// code can travel as a std::error_code where that is handier.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace linefile {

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

// The short English meaning of a code ("file not found"), for messages that
// the programs add beyond the board's own screens.
const char* code_meaning(ErrorCode code);

const std::error_category& board_category();
std::error_code make_error_code(ErrorCode code);

// What a failing operation throws.
class BoardError : public std::runtime_error {
public:
    explicit BoardError(ErrorCode code);
    ErrorCode code() const { return code_; }
    int number() const { return code_number(code_); }

private:
    ErrorCode code_;
};

[[noreturn]] void raise(ErrorCode code);

}  // namespace linefile

template <>
struct std::is_error_code_enum<linefile::ErrorCode> : std::true_type {};
