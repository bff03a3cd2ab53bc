/*
 * Decides what a failure does to the run: a code in the skip set is kept as the last error and
 * passed over, any other goes through handle and leaves received as RunEnded. handle reports in a
 * fixed order: standard error first, then ERROR.LOG, then the screen. A failure while logging cuts
 * this short, and unhandled_failure prints that second code in place of the error screen.
 */
#include "areakeep/error_trap.h"

#include <utility>

#include "board/failure_text.h"
#include "text/text_forms.h"

namespace areakeep {

using zenta::ErrorCode;
using zenta::Failure;

namespace {

// A positive code comes out with a leading blank, so 53 shows as "ERROR # 53".
std::string code_string(ErrorCode code) {
    return zenta::number_string(static_cast<std::int16_t>(zenta::code_number(code)));
}

}  // namespace

bool in_skip_set(ErrorCode code) {
    switch (code) {
        case ErrorCode::DivisionByZero:
        case ErrorCode::OutOfPaper:
        case ErrorCode::BadFileNumber:
        case ErrorCode::FileNotFound:
        case ErrorCode::FileExists:
        case ErrorCode::BadFileName:
        case ErrorCode::PathFileAccess:
        case ErrorCode::PathNotFound:
            return true;
        default:
            return false;
    }
}

std::string log_line(ErrorCode code, const zenta::host::LocalTime& at) {
    return "Error -" + zenta::number_text(zenta::code_number(code)) + " at " +
           zenta::time_text(at) + " on " + zenta::date_text(at) + " - AREAKEEP\r\n";
}

bool ErrorTrap::received(Failure failure) {
    // Read before the move below, after which `failure` can no longer be relied on.
    const ErrorCode code = failure.code;
    last_error_ = std::move(failure);
    if (in_skip_set(code)) return false;
    // handle works on its own copy and stores it back, so last_error_ still holds the failure when
    // RunEnded is caught.
    throw RunEnded{handle(*last_error_)};
}

void ErrorTrap::tell(std::string_view what, const Failure& failure) {
    diagnostics_.say(std::string(what) + ": " + zenta::failure_text(failure));
}

int ErrorTrap::handle(Failure failure) {
    const ErrorCode code = failure.code;
    // Told before the log is touched, so the first failure reaches standard error even when
    // logging fails too.
    tell(doing_, failure);
    last_error_ = std::move(failure);
    try {
        if (log_ == ErrorLog::Append) append_log_line(code);
    } catch (const zenta::BoardError& e) {
        tell("ERROR.LOG", e.failure());
        return unhandled_failure(e.failure());
    } catch (const std::bad_alloc&) {
        return unhandled_failure(Failure{ErrorCode::OutOfMemory});
    }
    show_error_screen(code);
    console_.set_colours(7, 0);
    return 1;
}

void ErrorTrap::append_log_line(ErrorCode code) {
    // The failed step may have left this number open on another file, and the log needs it.
    files_.close_file(kMainHandle);
    files_.open_file("ERROR.LOG", kMainHandle, zenta::OpenMode::Append);
    // One write of the whole line: a full disk cannot leave half of it.
    files_.write_text(kMainHandle, log_line(code, clock_.now()));
    files_.close_file(kMainHandle);
}

void ErrorTrap::show_error_screen(ErrorCode code) {
    console_.move_cursor(12, 31);
    console_.print_text("AREAKEEP has had an ERROR!");
    console_.new_line();
    console_.move_cursor(14, 38);
    console_.print_text("ERROR #" + code_string(code));
    console_.new_line();
    console_.beep();
    console_.beep();
    console_.move_cursor(24, 1);
}

int ErrorTrap::unhandled_failure(const Failure& failure) {
    // The colours are 7 on 0 throughout an areakeep run, so the line comes
    // out light grey on black without setting them again.
    console_.new_line();
    console_.print_text("Error" + code_string(failure.code));
    console_.new_line();
    return 1;
}

}  // namespace areakeep
