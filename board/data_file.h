// Line-record files: the board's text files and its files of fixed-length
// records of CR LF lines, opened on small file numbers. `DataFiles` is the
// table of open files of one run. Every operation names its file by number
// and its paths as DOS paths, and throws BoardError with the board's code,
// the DOS path asked for and the host path, when it fails.
// * Lines end at CR (an LF right after it belongs to the line end); SUB (26)
//   ends the data; every other byte is ordinary.
// * A mode that does not allow an operation is 54; reading a file opened for
//   writing only, or the reverse, is 75.
// * Reads go through a read-ahead block; Output and Append write at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "board/replacement.h"
#include "board/temporary_file.h"
#include "dos/dos_paths.h"
#include "os/file_system.h"
#include "os/process_context.h"

namespace zenta {

enum class OpenMode { Input, Output, Append, Record };

// The sysop's notice of a temporary a run that stopped left at `host_path`,
// removed by this one.
std::string stale_removed_notice(const std::string& host_path);

// The sysop's notice, once per run, that a file was replaced whose owner
// the run could not keep (the new one is the run's user's).
std::string owner_not_kept_notice(const std::string& host_path);

// Where a table's replacements go: to the disk, or only counted (dry run).
enum class Writes { ToDisk, Counted };

// One open file. Fields follow the board's own description of an open file;
// the table below (`DataFiles`) is the only thing that changes them.
struct DataFile {
    int number = 0;
    OpenMode mode = OpenMode::Input;
    std::string dos_path;   // as the program named it (a replacement: its target)
    std::string host_path;  // the file being read or written
    std::unique_ptr<host::HostFile> handle;
    host::Access access = host::Access::ReadWrite;  // what the handle allows

    // Record mode.
    int record_length = 0;
    std::vector<char> record_buffer;  // record_length bytes, never cleared
    int buffer_position = 0;
    int filled_length = 0;
    std::int32_t current_record = 0;
    bool short_read = false;

    // Input mode read position; Output/Append write position.
    std::uint64_t position = 0;

    // A replacement's file, until it is kept or discarded (host_path is
    // then the new file in the run's own directory; its handle is `handle`).
    struct Pending {
        std::string target;   // host path the new file goes to
        unsigned serial = 0;  // the Replacement handle that decides it
        Temporary temp;       // none in a table that only counts
    };
    std::optional<Pending> pending;

    // Read-ahead / write-behind block, private to DataFiles: file bytes
    // [block_start, block_start + block_fill); when dirty they are newer
    // than the file and still to be written.
    std::unique_ptr<char[]> block;  // kBlockSize bytes, once used
    std::uint64_t block_start = 0;
    std::size_t block_fill = 0;
    bool block_dirty = false;
};

class DataFiles {
public:
    // Every file operation goes through `paths.fs()`, which keeps the
    // listings of `paths` true.
    explicit DataFiles(host::DosPaths& paths, Writes writes = Writes::ToDisk);
    ~DataFiles();  // close_all
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;

    void open_file(std::string_view path, int number, OpenMode mode, int record_length = 0);
    // The length of the file at `path` as an Input open finds it, and closed
    // again at once, on no number: for the check of listed files, many of
    // them missing and all in one directory, each opened only to take its
    // length. None where open_file in Input mode fails with 53; it fails as
    // that open does otherwise, and a length beyond what file_length gives
    // is 6. `input_host_path` is then the host path it took last.
    std::optional<std::int32_t> input_length(std::string_view path);
    const std::string& input_host_path() const { return measured_path_; }
    // Record mode, read only, never created (53 when missing).
    void open_for_reading(std::string_view path, int number, int record_length);
    // Input mode on the file `held` holds (53 when it holds none), which the
    // number takes over: the file as it is now, also once `path` leads to
    // another file.
    void open_held(HeldFile held, std::string_view path, int number);
    std::int32_t file_length(int number);
    // File length / record length, to the nearest, ties to even (beyond
    // 32,767 is 6).
    std::int16_t record_count(int number);
    // The record buffer is never cleared between records: what a record's
    // lines do not overwrite keeps what an earlier record left. A short read
    // fills the rest with zero bytes and sets `short_read`.
    void read_record(int number, std::optional<std::int32_t> n = std::nullopt);
    void write_record(int number, std::optional<std::int32_t> n = std::nullopt);
    std::string read_line(int number);
    // The same line into `line`, whose buffer is used again; a read that
    // fails leaves it as it was.
    void read_line_into(int number, std::string& line);
    // The same line of a Record file (54 for other modes) as a view into its
    // record buffer, good until the number's next read_record or close.
    std::string_view read_line_view(int number);
    // read_line_view into each of `lines` from `lines[read]` on, up to the
    // first that fails; `read` counts the lines read (a record's lines in
    // one call).
    void read_line_views(int number, std::span<std::string_view> lines, std::size_t& read);
    double read_number(int number);
    bool at_end(int number);
    void write_text(int number, std::string_view text);
    void write_number(int number, double x);
    void end_line(int number);
    // write_text and end_line for each of `lines` in turn, up to the first
    // that fails: a record's lines in one call.
    void write_lines(int number, std::span<const std::string_view> lines);
    void close_file(int number);
    void close_all();
    void delete_files(std::string_view pattern);
    void rename_file(std::string_view old_path, std::string_view new_path);

    // Crash-safe replacement of `path` (mode Output or Record; else 54): the
    // number is open on a new file that replaces its target only when kept
    // (replacement.h), written in a directory of the run's own beside the
    // target. A later run removes what a stopped run left there
    // (`when_stale_removed` hears of each). A `Writes::Counted` table (a dry
    // run) writes no replacement: it counts the bytes and looks where a real
    // run would fail.
    Replacement open_replacement(std::string_view path, int number, OpenMode mode,
                                 int record_length = 0);
    // `backup` becomes a second name of `original` (which stays). Throws 58
    // when `backup` exists, 53 when `original` does not. Its directory's sync
    // is deferred, as a Deferred keep's is: the keep of the new file beside
    // it makes both durable.
    void keep_as_backup(std::string_view original, std::string_view backup);
    // Whether a backup may go to `backup` (changing nothing): a file, a
    // missing name or a symlink to a file is replaced; a directory or a
    // symlink to nothing is a name in use (58), a FIFO, socket or device
    // 75.
    void check_backup_name(std::string_view backup);
    // Syncs every directory whose sync was deferred, in turn; one that fails
    // is reported by its throw and not tried again (also done, failures
    // passed over, when the table goes).
    void sync_deferred_directories();
    // Told the host path of each temporary left by a run that stopped which
    // this table removes (see clean_once), as it goes.
    void when_stale_removed(std::function<void(const std::string& host_path)> tell) {
        tell_stale_removed_ = std::move(tell);
    }
    // Whether a DOS path names an existing file (no throw for a missing one).
    bool exists(std::string_view path);
    // What is at a DOS path now (Missing when nothing is), for a
    // replacement's only_over.
    host::EntryInfo version(std::string_view path);
    // The file at a DOS path held open for reading, as it is now, for a
    // replacement's only_over (nothing held when it is missing).
    HeldFile hold(std::string_view path);
    // Told, once per table, when a file was replaced whose owner could not
    // be kept (the new one is the run's user's; the board keeps its access
    // through the group or mode): its host path.
    void when_owner_not_kept(std::function<void(const std::string& host_path)> tell) {
        tell_owner_not_kept_ = std::move(tell);
    }

    bool is_open(int number) const;
    // The open file (52 when none), good until the next open or close.
    const DataFile& file(int number) const;

    host::DosPaths& paths() { return paths_; }
    host::FileSystem& fs() { return fs_; }

private:
    friend class Replacement;
    // What the handle of a replacement asks for; a number that no longer
    // holds that replacement is code 52 to keep and left alone by discard.
    // `stay_if_taken`: a name taken since it was seen free gives NameTaken
    // and leaves the replacement open (keep_under_free_name).
    Kept keep(Replacement& replacement, DirectorySync when, bool stay_if_taken = false);
    void discard(const Replacement& replacement) noexcept;
    void move_to(const Replacement& replacement, std::string_view path);
    // The number's file while it is still this replacement's, else end.
    std::vector<DataFile>::iterator find(const Replacement& replacement);
    // The number's file, else end.
    std::vector<DataFile>::iterator place(int number);
    std::vector<DataFile>::const_iterator place(int number) const;
    // The open file, or 52.
    DataFile& open_one(int number);
    // 62 for a record whose lines ran out at `data_end` (a SUB, or the
    // record's end), with the record, the line and the byte in its cause.
    static Failure record_ended(const DataFile& f, const char* data_end);
    // How many bytes of the Input line at the read position are left, read
    // ahead block by block; the position stays.
    static std::size_t line_length(DataFile& f);
    // The next line of a Record file's buffer; 62 past its filled part.
    static std::string_view record_line(DataFile& f);
    // The next lines of a Record file's buffer into each of `lines` from
    // `lines[read]` on; `read` counts them, up to the first that fails (62).
    static void record_lines(DataFile& f, std::span<std::string_view> lines, std::size_t& read);
    // The first SUB after the read position, else the filled end.
    static const char* data_end(const DataFile& f);
    // Every file leaves the table through here.
    void forget(std::vector<DataFile>::iterator it);
    // The file at `path` opened for reading, its host path made in
    // `host_path`: in the directory kept at hand (a rename_file lets it go),
    // the name tried as given before it is matched in its directory's
    // listing. A file on the disk under that very name is the one the match
    // gives, so the only difference to matching first is one more open for a
    // name held in another case.
    std::unique_ptr<host::HostFile> open_input(std::string_view path, std::string& host_path);
    // The directory kept at hand for `path`, its host path as given made in
    // `host_path`.
    host::HostDir* input_dir(std::string_view path, std::string& host_path);
    // After a miss by the name as given: `host_path` as the listing spells
    // the last name, and true, where that is another spelling.
    bool respelled(std::string_view path, std::string& host_path);
    // Checks the number and record length, then enters an opened handle.
    void check_new(int number, OpenMode mode, int record_length) const;
    DataFile& enter(int number, OpenMode mode, int record_length, std::string_view dos_path,
                    std::string host_path, std::unique_ptr<host::HostFile> handle,
                    host::Access access);
    // What a failure is about: the DOS path an operation was asked for, or
    // the open file `number` (its DOS and host paths).
    struct Subject {
        std::string_view dos_path = {};
        int number = 0;
    };
    // Runs `operation`; a failure leaves with the paths of `subject` where
    // nothing nearer the host gave it them. The one place a failure gets its
    // DOS path.
    template <typename Operation>
    auto annotated(Subject subject, const Operation& operation) -> decltype(operation());
    void write_out(DataFile& f, std::string_view text);  // Output / Append
    // 53 for a missing file, 76 when its directory is missing too.
    [[noreturn]] void raise_missing(const std::string& host_path);
    // A new temporary for `target`, after the clean-up of what stopped runs
    // left in its directory (the first time one is made there).
    Temporary make_temp(const std::string& target);
    // Removes what stopped runs left in `dir`, the first time it is asked.
    void clean_once(const std::string& dir);
    // A durable copy of `from` put at `to` only while that name is free.
    void copy_as_new(const std::string& from, const std::string& to, std::uint32_t mode);
    void defer_sync(std::string dir);

    host::FileSystem& fs_;
    host::DosPaths& paths_;
    const Writes writes_;
    // The open files, in the order they were opened: a run has two or three
    // open at once, and opens and closes one for each listed file.
    std::vector<DataFile> files_;
    std::unique_ptr<host::HostDir> input_dir_;  // where the latest file to read was looked up
    std::string measured_path_;  // input_length's host path, made for every listed file
    std::vector<std::string> deferred_dirs_;  // directories whose sync was deferred
    std::vector<std::string> cleaned_dirs_;   // where stale temporaries were looked for
    std::function<void(const std::string&)> tell_stale_removed_;
    std::function<void(const std::string&)> tell_owner_not_kept_;
    bool owner_not_kept_told_ = false;
    const host::RunUser user_;   // whom the new files are made by
    unsigned temp_counter_ = 0;  // suffix of the next temporary name tried
    unsigned replacements_ = 0;  // serial of the latest replacement opened
};

template <typename Operation>
auto DataFiles::annotated(Subject subject, const Operation& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (BoardError& e) {
        if (subject.number == 0) {
            e.about(subject.dos_path);
        } else if (const auto it = place(subject.number); it != files_.end()) {
            e.about(it->dos_path, it->host_path);
        }
        throw;
    }
}

}  // namespace zenta
