#include "board/data_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "board/file_block.h"
#include "text/letter_case.h"
#include "text/text_forms.h"

namespace zenta {

namespace {

constexpr char kTab = 9;
constexpr char kLf = 10;
constexpr char kCr = 13;
constexpr char kSub = 26;
constexpr char kBlank = ' ';
constexpr char kComma = ',';

constexpr std::size_t kAppendSearch = 256;  // how far back Append looks for the SUB
constexpr std::size_t kMaxItem = 255;       // longest item read_number collects
constexpr int kMaxRecordLength = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kMaxNameLength = 127;  // longest path rename_file takes

// The first CR or SUB in [from, end), else end: CR ends a line, SUB ends
// the data and with it the line. The SUB is looked for only before the CR.
const char* find_line_stop(const char* from, const char* end) {
    const auto length = [from](const char* to) { return static_cast<std::size_t>(to - from); };
    const auto* cr = static_cast<const char*>(std::memchr(from, kCr, length(end)));
    const char* const line_end = cr != nullptr ? cr : end;
    const auto* sub = static_cast<const char*>(std::memchr(from, kSub, length(line_end)));
    return sub != nullptr ? sub : line_end;
}

bool reads_lines(OpenMode mode) {
    return mode == OpenMode::Input || mode == OpenMode::Record;
}

// The record a read or write takes: the given one or the one after the
// current; 63 when it is below 1 or starts beyond the 32-bit offsets.
std::int32_t record_to_use(const DataFile& f, std::optional<std::int32_t> n) {
    const std::int64_t wanted = n ? *n : std::int64_t{f.current_record} + 1;
    if (wanted < 1 || wanted > std::numeric_limits<std::int32_t>::max() ||
        (wanted - 1) * f.record_length > kMaxOffset) {
        raise(ErrorCode::BadRecordNumber);
    }
    return static_cast<std::int32_t>(wanted);
}

std::uint64_t record_offset(const DataFile& f) {
    return static_cast<std::uint64_t>(f.current_record - 1) *
           static_cast<std::uint64_t>(f.record_length);
}

// The bytes line reading takes from: the filled part of a record buffer, or
// an Input file from its read position on.
class ByteSource {
public:
    explicit ByteSource(DataFile& f) : f_(f) {}

    // The bytes at the current place that can be had without another read.
    std::string_view available() {
        if (f_.mode == OpenMode::Input) return bytes_at_position(f_);
        if (f_.buffer_position >= f_.filled_length) return {};
        return {f_.record_buffer.data() + f_.buffer_position,
                static_cast<std::size_t>(f_.filled_length - f_.buffer_position)};
    }
    int peek() {
        const std::string_view bytes = available();
        return bytes.empty() ? -1 : static_cast<unsigned char>(bytes.front());
    }
    void consume(std::size_t count) {
        if (f_.mode == OpenMode::Input) {
            f_.position += count;
        } else {
            f_.buffer_position += static_cast<int>(count);
        }
    }

private:
    DataFile& f_;
};

// A text into a record buffer at its place; one that does not fit in the
// rest of the record is refused whole (50).
void put_in_record(DataFile& f, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(f.record_length - f.buffer_position)) {
        raise(ErrorCode::RecordOverflow);
    }
    std::memcpy(f.record_buffer.data() + f.buffer_position, text.data(), text.size());
    f.buffer_position += static_cast<int>(text.size());
}

// Where an Append file continues: at the first SUB among its last bytes, so
// a trailing end-of-data mark is overwritten, else at its end.
std::uint64_t append_position(host::HostFile& file) {
    const std::uint64_t size = file.size();
    const std::uint64_t start = size > kAppendSearch ? size - kAppendSearch : 0;
    char tail[kAppendSearch];
    const std::size_t got = file.read_at(start, tail, static_cast<std::size_t>(size - start));
    const char* sub = std::find(tail, tail + got, kSub);
    return sub == tail + got ? size : start + static_cast<std::uint64_t>(sub - tail);
}

}  // namespace

DataFiles::DataFiles(host::DosPaths& paths, Writes writes)
    : fs_(paths.fs()), paths_(paths), writes_(writes), user_(host::run_user()) {}

DataFiles::~DataFiles() {
    close_all();
    // A run that ended early still makes what it put in place durable, as
    // far as the disk lets it; nothing may leave a destructor.
    try {
        sync_deferred_directories();
    } catch (...) {
    }
}

// Two or three files are open at a time: each is looked at in turn.
std::vector<DataFile>::const_iterator DataFiles::place(int number) const {
    auto it = files_.begin();
    while (it != files_.end() && it->number != number) ++it;
    return it;
}

std::vector<DataFile>::iterator DataFiles::place(int number) {
    return files_.begin() + (std::as_const(*this).place(number) - files_.cbegin());
}

bool DataFiles::is_open(int number) const {
    const auto it = place(number);
    return it != files_.end();
}

DataFile& DataFiles::open_one(int number) {
    const auto it = place(number);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    return *it;
}

void DataFiles::forget(std::vector<DataFile>::iterator it) {
    DataFile& f = *it;
    f.handle.reset();
    // A replacement still pending here was not kept: its file goes.
    if (f.pending && f.pending->temp.dir) discard_temporary(fs_, f.pending->temp);
    files_.erase(it);
}

const DataFile& DataFiles::file(int number) const {
    const auto it = place(number);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    return *it;
}

void DataFiles::check_new(int number, OpenMode mode, int record_length) const {
    if (number < 1) raise(ErrorCode::BadFileNumber);
    if (is_open(number)) raise(ErrorCode::FileAlreadyOpen);
    if (mode == OpenMode::Record && (record_length < 1 || record_length > kMaxRecordLength)) {
        raise(ErrorCode::InvalidArgument);
    }
}

DataFile& DataFiles::enter(int number, OpenMode mode, int record_length, std::string_view dos_path,
                           std::string host_path, std::unique_ptr<host::HostFile> handle,
                           host::Access access) {
    DataFile& f = files_.emplace_back();
    f.number = number;
    f.mode = mode;
    f.dos_path.assign(dos_path);
    f.host_path = std::move(host_path);
    f.handle = std::move(handle);
    f.access = access;
    if (mode == OpenMode::Record) {
        f.record_length = record_length;
        f.record_buffer.assign(static_cast<std::size_t>(record_length), '\0');
    }
    return f;
}

host::HostDir* DataFiles::input_dir(std::string_view path, std::string& host_path) {
    const std::size_t dir_length = paths_.to_host_as_given(path, host_path);
    // The directory of the one before, most of the time. Opening the name in
    // that directory, held open, spares the kernel the walk of the whole
    // path; measured (bench/README.md, row `held directory`), opens by the
    // whole path make areakeep /ALL/1/2/3 8.4 % slower at 26 x 2000 and
    // 9.7 % at 26 x 32,767.
    std::string parent;  // for a path whose directory the lookup did not give
    const std::string_view dir = dir_length != std::string::npos
                                     ? std::string_view(host_path).substr(0, dir_length)
                                     : std::string_view(parent = host::parent_of(host_path));
    if (!input_dir_ || input_dir_->path() != dir) input_dir_ = fs_.open_dir(std::string(dir));
    return input_dir_.get();
}

std::unique_ptr<host::HostFile> DataFiles::open_input(std::string_view path,
                                                      std::string& host_path) {
    // Most files are on the disk as they are named, and the exact spelling
    // is what to_host would give for them: that name is tried first, and
    // the name matched in the listing only when it is not there.
    host::HostDir* const dir = input_dir(path, host_path);
    try {
        return fs_.open(host_path, {}, dir);
    } catch (const BoardError& e) {
        if (e.code() != ErrorCode::FileNotFound || !respelled(path, host_path)) throw;
    }
    return fs_.open(host_path, {}, dir);
}

bool DataFiles::respelled(std::string_view path, std::string& host_path) {
    std::string matched = paths_.to_host(path);
    if (matched == host_path) return false;
    host_path = std::move(matched);
    return true;
}

std::optional<std::int32_t> DataFiles::input_length(std::string_view path) {
    return annotated({path}, [&]() -> std::optional<std::int32_t> {
        // Tried by the name as given, then as the listing spells it, as
        // open_input does.
        host::HostDir* const dir = input_dir(path, measured_path_);
        std::optional<std::uint64_t> length = fs_.length_of(measured_path_, dir);
        if (!length) {
            if (!respelled(path, measured_path_)) return std::nullopt;
            length = fs_.length_of(measured_path_, dir);
            if (!length) return std::nullopt;
        }
        if (*length > static_cast<std::uint64_t>(kMaxOffset)) {
            raise(Failure{ErrorCode::Overflow, {}, measured_path_});
        }
        return static_cast<std::int32_t>(*length);
    });
}

void DataFiles::open_file(std::string_view path, int number, OpenMode mode, int record_length) {
    return annotated({path}, [&]() -> void {
        check_new(number, mode, record_length);
        std::string host_path;
        if (mode == OpenMode::Input) {
            std::unique_ptr<host::HostFile> handle = open_input(path, host_path);
            enter(number, mode, 0, path, std::move(host_path), std::move(handle),
                  host::Access::Read);
            return;
        }
        host_path = paths_.to_host(path);
        using host::Access;
        using host::Creation;
        std::unique_ptr<host::HostFile> handle;
        Access access = Access::ReadWrite;
        switch (mode) {
            case OpenMode::Input:
                break;  // opened above
            case OpenMode::Output:
                access = Access::Write;
                handle = fs_.open(host_path, {access, Creation::Truncate});
                break;
            case OpenMode::Append:
                handle = fs_.open(host_path, {access, Creation::OpenOrCreate});
                break;
            case OpenMode::Record:
                // A file that cannot be had for both is still usable one way.
                try {
                    handle = fs_.open(host_path, {access, Creation::OpenOrCreate});
                } catch (const BoardError&) {
                    try {
                        access = Access::Write;
                        handle = fs_.open(host_path, {access, Creation::OpenOrCreate});
                    } catch (const BoardError&) {
                        access = Access::Read;
                        handle = fs_.open(host_path, {access, Creation::MustExist});
                    }
                }
                break;
        }
        const std::uint64_t start = mode == OpenMode::Append ? append_position(*handle) : 0;
        enter(number, mode, record_length, path, std::move(host_path), std::move(handle), access)
            .position = start;
    });
}

void DataFiles::open_for_reading(std::string_view path, int number, int record_length) {
    return annotated({path}, [&]() -> void {
        check_new(number, OpenMode::Record, record_length);
        std::string host_path = paths_.to_host(path);
        auto handle = fs_.open(host_path, {host::Access::Read, host::Creation::MustExist});
        enter(number, OpenMode::Record, record_length, path, std::move(host_path),
              std::move(handle), host::Access::Read);
    });
}

void DataFiles::open_held(HeldFile held, std::string_view path, int number) {
    return annotated({path}, [&]() -> void {
        check_new(number, OpenMode::Input, 0);
        std::string host_path = paths_.to_host(path);
        if (!held.file) raise(Failure{ErrorCode::FileNotFound, std::string(path), host_path});
        enter(number, OpenMode::Input, 0, path, std::move(host_path), std::move(held.file),
              host::Access::Read);
    });
}

std::int32_t DataFiles::file_length(int number) {
    return annotated({.number = number}, [&]() -> std::int32_t {
        const std::uint64_t length = logical_size(open_one(number));
        if (length > static_cast<std::uint64_t>(kMaxOffset)) raise(ErrorCode::Overflow);
        return static_cast<std::int32_t>(length);
    });
}

std::int16_t DataFiles::record_count(int number) {
    return annotated({.number = number}, [&]() -> std::int16_t {
        const DataFile& f = open_one(number);
        if (f.mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
        return to_integer(static_cast<double>(file_length(number)) / f.record_length);
    });
}

void DataFiles::read_record(int number, std::optional<std::int32_t> n) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        if (f.mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
        f.current_record = record_to_use(f, n);
        const std::size_t length = f.record_buffer.size();
        const std::size_t got =
            read_block_bytes(f, record_offset(f), f.record_buffer.data(), length);
        // Only a short read has a rest to clear; nearly every read is whole.
        if (got < length) std::memset(f.record_buffer.data() + got, 0, length - got);
        f.filled_length = static_cast<int>(got);
        f.buffer_position = 0;
        f.short_read = got < length;
    });
}

void DataFiles::write_record(int number, std::optional<std::int32_t> n) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        if (f.mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
        f.current_record = record_to_use(f, n);
        const std::string_view bytes(f.record_buffer.data(), f.record_buffer.size());
        if (f.pending) {
            write_behind(f, record_offset(f), bytes);
        } else if (write_through(f, record_offset(f), bytes) < bytes.size()) {
            raise(ErrorCode::DiskFull);
        }
        // The buffer keeps its bytes: the next record's lines overwrite it from
        // its start and its tail carries over.
        f.buffer_position = 0;
        f.filled_length = 0;
    });
}

std::string DataFiles::read_line(int number) {
    std::string line;
    read_line_into(number, line);
    return line;
}

std::string_view DataFiles::record_line(DataFile& f) {
    std::string_view line;
    std::size_t read = 0;
    record_lines(f, {&line, 1}, read);
    return line;
}

const char* DataFiles::data_end(const DataFile& f) {
    const char* const begin = f.record_buffer.data() + f.buffer_position;
    const char* const end = f.record_buffer.data() + std::max(f.filled_length, f.buffer_position);
    const auto* sub = static_cast<const char*>(std::memchr(begin, kSub, end - begin));
    return sub != nullptr ? sub : end;
}

void DataFiles::record_lines(DataFile& f, std::span<std::string_view> lines, std::size_t& read) {
    // A record's lines lie whole in the filled part of its buffer, which
    // stays put while their ends are taken. A line never reads past a SUB,
    // so the first one after the read position is the data's end for every
    // line after it, looked for once.
    const char* const buffer = f.record_buffer.data();
    const char* const last = data_end(f);
    const char* at = buffer + f.buffer_position;
    for (; read < lines.size() && at != last; ++read) {
        const auto* cr = static_cast<const char*>(std::memchr(at, kCr, last - at));
        const char* const end = cr != nullptr ? cr : last;
        lines[read] = {at, static_cast<std::size_t>(end - at)};
        // An LF right after the CR belongs to the line end; at the data's
        // end there is none (the end of the buffer, or a SUB).
        at = cr != nullptr ? cr + 1 : last;
        if (at != last && *at == kLf) ++at;
    }
    f.buffer_position = static_cast<int>(at - buffer);
    if (read < lines.size()) raise(record_ended(f, last));
}

Failure DataFiles::record_ended(const DataFile& f, const char* data_end) {
    // Which line of which record, and where in the file, so the sysop can
    // mend that one record: the lines before it end in CR.
    const char* const buffer = f.record_buffer.data();
    const auto before = static_cast<std::size_t>(f.buffer_position);
    const auto ended_lines = std::count(buffer, buffer + before, kCr);
    const bool sub =
        data_end < buffer + std::max(f.filled_length, f.buffer_position) && *data_end == kSub;
    Failure ended(ErrorCode::InputPastEnd);
    const std::string record = std::to_string(f.current_record);
    if (sub) {
        // The SUB stands in the line after the last that ended.
        ended.cause =
            "an end-of-file byte (SUB) inside record " + record + ", line " +
            std::to_string(ended_lines + 1) + " (byte " +
            std::to_string(record_offset(f) + static_cast<std::uint64_t>(data_end - buffer)) +
            " of the file)";
    } else {
        // A last line without its CR still counts as one.
        const bool open_line = before > 0 && buffer[before - 1] != kLf && buffer[before - 1] != kCr;
        ended.cause = "too few lines in record " + record + ": it ends after line " +
                      std::to_string(ended_lines + (open_line ? 1 : 0)) + " (byte " +
                      std::to_string(record_offset(f) + before) + " of the file)";
    }
    return ended;
}

std::string_view DataFiles::read_line_view(int number) {
    std::string_view line;
    std::size_t read = 0;
    read_line_views(number, {&line, 1}, read);
    return line;
}

void DataFiles::read_line_views(int number, std::span<std::string_view> lines, std::size_t& read) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        if (f.mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
        record_lines(f, lines, read);
    });
}

std::size_t DataFiles::line_length(DataFile& f) {
    ByteSource source(f);
    // The read position comes back however the measuring ends, a failed
    // read included.
    struct Back {
        DataFile& f;
        std::uint64_t at;
        ~Back() { f.position = at; }
    } back{f, f.position};
    std::size_t length = 0;
    for (std::string_view bytes = source.available(); !bytes.empty(); bytes = source.available()) {
        const char* const stop = find_line_stop(bytes.data(), bytes.data() + bytes.size());
        length += static_cast<std::size_t>(stop - bytes.data());
        if (stop != bytes.data() + bytes.size()) break;
        source.consume(bytes.size());
    }
    return length;
}

void DataFiles::read_line_into(int number, std::string& line) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        if (!reads_lines(f.mode)) raise(ErrorCode::BadFileMode);
        if (f.mode == OpenMode::Record) {
            line.assign(record_line(f));
            return;
        }
        ByteSource source(f);
        // An Input file's line may run over blocks, each read from the file: it
        // is collected apart, so a read that fails leaves `line` as it was.
        std::string collected;
        bool measured = false;
        for (;;) {
            // A line that runs on past its first block is measured before the
            // rest is collected, into one allocation of its size: a string that
            // doubles as it grows holds up to three times the line while it
            // moves, which for a settings line of hundreds of megabytes counts.
            if (!collected.empty() && !measured) {
                measured = true;
                collected.reserve(collected.size() + line_length(f));
            }
            const std::string_view bytes = source.available();
            if (bytes.empty()) break;
            const char* const stop = find_line_stop(bytes.data(), bytes.data() + bytes.size());
            const auto taken = static_cast<std::size_t>(stop - bytes.data());
            collected.append(bytes.data(), taken);
            source.consume(taken);
            if (taken == bytes.size()) continue;
            if (*stop == kSub) break;  // the mark stays for the next read
            source.consume(1);
            if (source.peek() == kLf) source.consume(1);
            line = std::move(collected);
            return;
        }
        if (collected.empty()) raise(ErrorCode::InputPastEnd);
        line = std::move(collected);
    });
}

double DataFiles::read_number(int number) {
    return annotated({.number = number}, [&]() -> double {
        DataFile& f = open_one(number);
        if (!reads_lines(f.mode)) raise(ErrorCode::BadFileMode);
        ByteSource source(f);
        while (source.peek() == kBlank) source.consume(1);
        int c = source.peek();
        if (c < 0 || c == kSub) raise(ErrorCode::InputPastEnd);

        std::string item;
        while (item.size() < kMaxItem) {
            c = source.peek();
            if (c < 0 || c == kComma || c == kBlank || c == kCr || c == kSub) break;
            source.consume(1);
            if (c != kTab && c != kLf) item.push_back(static_cast<char>(c));
        }
        if (c != kSub) {
            while ((c = source.peek()) == kBlank || c == kTab || c == kLf) source.consume(1);
            if (c == kComma) {
                source.consume(1);
            } else if (c == kCr) {
                source.consume(1);
                if (source.peek() == kLf) source.consume(1);
            }
        }
        return parse_number(item);
    });
}

bool DataFiles::at_end(int number) {
    return annotated({.number = number}, [&]() -> bool {
        DataFile& f = open_one(number);
        switch (f.mode) {
            case OpenMode::Input: {
                const int c = ByteSource(f).peek();
                return c < 0 || c == kSub;
            }
            case OpenMode::Record:
                return f.short_read;
            case OpenMode::Output:
            case OpenMode::Append:
                break;
        }
        raise(ErrorCode::BadFileMode);
    });
}

void DataFiles::write_out(DataFile& f, std::string_view text) {
    if (f.pending) {
        write_behind(f, f.position, text);
        f.position += text.size();
        return;
    }
    const std::uint64_t start = f.position;
    // An Append file takes a text whole or not at all, so a log never holds
    // half a line; the undo itself may fail without hiding the first error.
    const auto undo = [&f, start] {
        if (f.mode != OpenMode::Append) return;
        try {
            f.handle->truncate(start);
        } catch (...) {
        }
    };
    std::size_t stored = 0;
    try {
        stored = write_through(f, start, text);
    } catch (...) {
        undo();
        throw;
    }
    f.position += stored;
    if (stored < text.size()) {
        if (stored > 0) undo();
        if (f.mode == OpenMode::Append) f.position = start;
        raise(ErrorCode::DiskFull);
    }
}

void DataFiles::write_text(int number, std::string_view text) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        switch (f.mode) {
            case OpenMode::Input:
                raise(ErrorCode::BadFileMode);
            case OpenMode::Output:
            case OpenMode::Append:
                write_out(f, text);
                return;
            case OpenMode::Record:
                break;
        }
        put_in_record(f, text);
    });
}

void DataFiles::write_lines(int number, std::span<const std::string_view> lines) {
    return annotated({.number = number}, [&]() -> void {
        DataFile& f = open_one(number);
        if (f.mode != OpenMode::Record) {
            for (const std::string_view line : lines) {
                write_text(number, line);
                end_line(number);
            }
            return;
        }
        for (const std::string_view line : lines) {
            put_in_record(f, line);
            put_in_record(f, "\r\n");
        }
    });
}

void DataFiles::write_number(int number, double x) {
    write_text(number, number_text(x));
}

void DataFiles::end_line(int number) {
    write_text(number, "\r\n");
}

void DataFiles::close_file(int number) {
    const auto it = place(number);
    if (it == files_.end()) return;
    forget(it);
}

void DataFiles::close_all() {
    // In the order of their numbers.
    while (!files_.empty()) {
        forget(std::min_element(
            files_.begin(), files_.end(),
            [](const DataFile& a, const DataFile& b) { return a.number < b.number; }));
    }
}

void DataFiles::delete_files(std::string_view pattern) {
    return annotated({pattern}, [&]() -> void {
        std::vector<std::string> doomed = paths_.matching(pattern);
        // The temporary files of open replacements are this run's own work.
        std::erase_if(doomed, [this](const std::string& path) {
            return std::any_of(files_.begin(), files_.end(), [&path](const DataFile& f) {
                return f.pending && f.host_path == path;
            });
        });
        if (doomed.empty()) raise(ErrorCode::FileNotFound);
        for (const std::string& path : doomed) {
            try {
                fs_.remove(path);
            } catch (const BoardError& e) {
                // A read-only or locked file is a refused deletion to the board.
                if (e.code() == ErrorCode::PermissionDenied) {
                    Failure refused = e.failure();
                    refused.code = ErrorCode::PathFileAccess;
                    raise(std::move(refused));
                }
                throw;
            }
        }
    });
}

void DataFiles::raise_missing(const std::string& host_path) {
    raise(Failure{host::missing_code(fs_, host_path), {}, host_path});
}

void DataFiles::rename_file(std::string_view old_path, std::string_view new_path) {
    return annotated({old_path}, [&]() -> void {
        for (const std::string_view name : {old_path, new_path}) {
            if (name.size() > kMaxNameLength ||
                name.find_first_of("?*") != std::string_view::npos) {
                raise(ErrorCode::BadFileName);
            }
        }
        const char old_drive = host::drive_letter(old_path);
        const char new_drive = host::drive_letter(new_path);
        if (old_drive != 0 && new_drive != 0 && old_drive != new_drive) {
            raise(ErrorCode::RenameAcrossDisks);
        }
        const std::string from = paths_.to_host(old_path);
        const std::string to = paths_.to_host(new_path);
        input_dir_.reset();  // the name may be a directory on its way
        if (fs_.stat(from).kind == host::EntryKind::Missing) raise_missing(from);
        // The board never renames onto a name in use, not even its own in
        // another case.
        if (fs_.stat(to).kind != host::EntryKind::Missing)
            raise(Failure{ErrorCode::FileExists, std::string(new_path), to});
        fs_.rename(from, to);
    });
}

host::EntryInfo DataFiles::version(std::string_view path) {
    return annotated({path}, [&]() -> host::EntryInfo { return fs_.stat(paths_.to_host(path)); });
}

HeldFile DataFiles::hold(std::string_view path) {
    return annotated({path}, [&] {
        const std::string host_path = paths_.to_host(path);
        // What stopped runs left goes first: a second name of the file
        // removed later would change it after its baseline is taken.
        if (writes_ == Writes::ToDisk) clean_once(host::parent_of(host_path));
        // A symlink is read through only where the directory's owner made
        // it (the sysop's own link, as the kernel's protected symlinks
        // reason); one that points nowhere is no missing file either: a
        // create would make its target wherever it points.
        const host::EntryInfo at =
            fs_.entry_in(*fs_.open_dir(host::parent_of(host_path)), host::name_of(host_path));
        if (at.kind == host::EntryKind::Symlink &&
            at.owner != fs_.stat(host::parent_of(host_path)).owner) {
            raise(Failure{ErrorCode::PathFileAccess, std::string(path), host_path});
        }
        HeldFile held = hold_file(fs_, host_path);
        if (held.seen.kind == host::EntryKind::Missing && at.kind == host::EntryKind::Symlink) {
            raise(Failure{ErrorCode::PathFileAccess, std::string(path), host_path});
        }
        return held;
    });
}

bool DataFiles::exists(std::string_view path) {
    return annotated({path}, [&]() -> bool {
        return fs_.stat(paths_.to_host(path)).kind == host::EntryKind::File;
    });
}

}  // namespace zenta
