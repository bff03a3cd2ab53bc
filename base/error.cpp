#include "base/error.h"

#include <utility>

namespace zenta {

const char* code_meaning(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidArgument:
            return "invalid argument";
        case ErrorCode::Overflow:
            return "overflow";
        case ErrorCode::OutOfMemory:
            return "out of memory";
        case ErrorCode::DivisionByZero:
            return "division by zero";
        case ErrorCode::OutOfPaper:
            return "out of paper";
        case ErrorCode::RecordOverflow:
            return "record buffer overflow";
        case ErrorCode::Internal:
            return "internal error";
        case ErrorCode::BadFileNumber:
            return "bad file number";
        case ErrorCode::FileNotFound:
            return "file not found";
        case ErrorCode::BadFileMode:
            return "bad file mode";
        case ErrorCode::FileAlreadyOpen:
            return "file already open";
        case ErrorCode::DeviceFailure:
            return "device failure";
        case ErrorCode::FileExists:
            return "file already exists";
        case ErrorCode::DiskFull:
            return "disk full";
        case ErrorCode::InputPastEnd:
            return "input past end";
        case ErrorCode::BadRecordNumber:
            return "bad record number";
        case ErrorCode::BadFileName:
            return "bad file name";
        case ErrorCode::TooManyFiles:
            return "too many files";
        case ErrorCode::DeviceUnavailable:
            return "device unavailable";
        case ErrorCode::PermissionDenied:
            return "permission denied";
        case ErrorCode::DiskNotReady:
            return "disk not ready";
        case ErrorCode::MediaError:
            return "disk media error";
        case ErrorCode::RenameAcrossDisks:
            return "rename across disks";
        case ErrorCode::PathFileAccess:
            return "path or file access error";
        case ErrorCode::PathNotFound:
            return "path not found";
    }
    return "unknown error";
}

namespace {

// A failure's paths are kept for the sysop to read, never to reach a file:
// one longer than any host takes (a settings line of megabytes) is kept cut,
// so a failure costs no copy of it and its line in a log stays readable.
constexpr std::size_t kKeptPathLength = 4096;

std::string kept(std::string_view path) {
    if (path.size() <= kKeptPathLength) return std::string(path);
    std::string cut(path.substr(0, kKeptPathLength));
    cut += "...";
    return cut;
}

}  // namespace

Failure::Failure(ErrorCode code, std::string_view dos_path, std::string_view host_path)
    : code(code), dos_path(kept(dos_path)), host_path(kept(host_path)) {}

void Failure::about(std::string_view dos, std::string_view host) {
    if (dos_path.empty()) dos_path = kept(dos);
    if (host_path.empty()) host_path = kept(host);
}

BoardError::BoardError(ErrorCode code) : BoardError(Failure{code, {}, {}}) {}

BoardError::BoardError(Failure failure)
    : std::runtime_error("board error " + std::to_string(failure.number())),
      failure_(std::move(failure)) {}

void raise(ErrorCode code) {
    throw BoardError(code);
}

void raise(Failure failure) {
    throw BoardError(std::move(failure));
}

}  // namespace zenta
