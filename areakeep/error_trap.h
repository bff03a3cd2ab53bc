// The run's one error trap and ERROR.LOG. Every operation that can fail runs
// as a `step`: a failure whose code is in the skip set (11, 27, 52, 53, 58,
// 64, 75, 76) is passed over, and any other ends the run (`handle`). Every
// failure that ends the run is also told on standard error, in one line: what
// the run was doing (`doing`, which the driver keeps up to date) and the
// failure in plain words (failure_text.h).
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"
#include "board/board_config.h"
#include "board/data_file.h"
#include "os/clock.h"
#include "screen/console.h"
#include "screen/diagnostics.h"

namespace areakeep {

// The file number of ZENTACFG.INI, the catalogue and the log, one at a
// time (a listed file is opened on no number, only to take its length).
inline constexpr int kMainHandle = 2;

// Whether an error that ends the run is logged in ERROR.LOG.
enum class ErrorLog { Append, Leave };

// Thrown once the run is over; carries the exit status.
struct RunEnded {
    int status;
};

bool in_skip_set(zenta::ErrorCode code);

// "section B": what a run is doing while it works on section 2.
inline std::string section_doing(int section) {
    return "section " + std::string(1, zenta::section_letter(section));
}

// One ERROR.LOG line with its CR LF:
// "Error - 62  at 14:05:09 on 01-15-1993 - AREAKEEP".
std::string log_line(zenta::ErrorCode code, const zenta::host::LocalTime& at);

class ErrorTrap {
public:
    ErrorTrap(zenta::DataFiles& files, zenta::Console& console, zenta::host::Clock& clock,
              zenta::host::Diagnostics& diagnostics, ErrorLog log = ErrorLog::Append)
        : files_(files), console_(console), clock_(clock), diagnostics_(diagnostics), log_(log) {}

    // What the run is doing from now on, in the sysop's words ("section B").
    void doing(std::string what) { doing_ = std::move(what); }
    const std::string& doing() const { return doing_; }
    // One line on standard error: "<what>: <the failure in plain words>".
    void tell(std::string_view what, const zenta::Failure& failure);

    // Calls `body` and returns true when it completed. A failure in the skip
    // set goes into `last_error` (empty while none is kept), the rest of the
    // step is abandoned (whatever it was to store keeps its old value) and
    // `step` returns false; any other failure ends the run (`handle`).
    template <typename Body>
    bool step(Body&& body) {
        try {
            body();
            return true;
        } catch (const zenta::BoardError& e) {
            return received(e.failure());
        } catch (const std::bad_alloc&) {
            return received(zenta::Failure{zenta::ErrorCode::OutOfMemory});
        }
    }

    // A failure a step found as an answer rather than a throw (a listed file
    // that is not there): decided as a thrown one is, false when passed over.
    bool failed(zenta::Failure failure) { return received(std::move(failure)); }

    const std::optional<zenta::Failure>& last_error() const { return last_error_; }
    void clear_last_error() { last_error_.reset(); }

    // Ends the run for a code outside the skip set (or one that escaped every
    // step): the main handle is closed, one line is appended to ERROR.LOG
    // (none with ErrorLog::Leave, a dry run's: its screen and status are the
    // real run's), the error screen is drawn over the current screen and the
    // colours go back to 7 on 0. Returns the exit status, 1; from a step, it
    // is thrown as `RunEnded{1}` for the driver to catch. A failure while
    // doing that is an unhandled failure.
    int handle(zenta::Failure failure);
    // The program stops at once: "Error" and the code on a new line, nothing
    // more; the run ends with status 1 as well.
    int unhandled_failure(const zenta::Failure& failure);

private:
    // The failure a step's body threw: false for a skipped code; throws
    // RunEnded for any other.
    bool received(zenta::Failure failure);
    void append_log_line(zenta::ErrorCode code);
    void show_error_screen(zenta::ErrorCode code);

    zenta::DataFiles& files_;
    zenta::Console& console_;
    zenta::host::Clock& clock_;
    zenta::host::Diagnostics& diagnostics_;
    const ErrorLog log_;
    std::string doing_;
    std::optional<zenta::Failure> last_error_;
};

}  // namespace areakeep
