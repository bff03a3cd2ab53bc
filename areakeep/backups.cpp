/*
 * Keeps dated copies of a replaced catalogue, one directory per section letter, and prunes the old
 * ones. backup_options turns the two options into a plan or a refusal, and keep_backup carries the
 * plan out: it tries names from backup_name until put_copy finds one free, then reads the
 * directory back through backup_stamp to choose what goes. The two name functions must stay each
 * other's inverse, since a name backup_stamp refuses is neither counted nor removed. The directory
 * listing is the only record of earlier copies.
 */
#include "areakeep/backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>

#include "base/error.h"
#include "board/host_output.h"
#include "board/put_in_place.h"
#include "board/replacement.h"
#include "board/temporary_file.h"
#include "os/process_context.h"

namespace areakeep {

using zenta::host::EntryKind;
using zenta::host::FileSystem;

namespace {

constexpr std::string_view kPrefix = "XFERFILE-";
constexpr std::string_view kExtension = ".DAT";
constexpr std::size_t kTimeLength = 15;  // "YYYYMMDD-HHMMSS"

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number of decimal digits only, no sign, no blank, no leading zero
// unless it is 0.
std::optional<int> plain_number(std::string_view text, int most) {
    // Nine digits at most (999999999) always fit an int, so the conversion below cannot overflow
    // and its result goes unchecked.
    if (!all_digits(text) || text.size() > 9 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > most) return std::nullopt;
    return value;
}

// The directory at `path`, made when missing.
void have_directory(FileSystem& fs, const std::string& path) {
    const zenta::host::EntryInfo info = fs.stat(path);
    if (info.kind == EntryKind::Directory) return;
    if (info.kind != EntryKind::Missing) {
        throw zenta::BoardError(zenta::Failure{zenta::ErrorCode::PathFileAccess, {}, path});
    }
    try {
        fs.make_dir(path);
    } catch (const zenta::BoardError& e) {
        // Another run made it meanwhile.
        if (e.code() != zenta::ErrorCode::FileExists) throw;
    }
    // Also reached when another run made the directory, which may not have synced the parent yet.
    fs.sync_dir(zenta::host::parent_of(path));
}

// A copy of `from`, whole and durable with its bits, put at `path` only
// while that name is free (false when it is taken).
bool put_copy(FileSystem& fs, const std::string& from, const std::string& path) {
    zenta::Target target = zenta::find_target(fs, path);
    // Spares copying when the name is plainly taken; new_name_only below decides if it gets taken
    // meanwhile.
    if (target.now.kind != EntryKind::Missing) return false;
    unsigned counter = 0;
    zenta::Temporary temp =
        zenta::make_temporary(fs, std::move(target.dir), std::move(target.name), counter);
    try {
        const auto in =
            fs.open(from, {zenta::host::Access::Read, zenta::host::Creation::MustExist});
        zenta::copy_bytes(*in, *temp.handle);
    } catch (...) {
        zenta::discard_temporary(fs, temp);
        throw;
    }
    zenta::PutRequest request;
    request.new_name_only = true;
    request.mode_if_new = fs.stat(from).mode;
    return zenta::put_in_place(fs, temp, request, zenta::host::run_user()).kept ==
           zenta::Kept::InPlace;
}

}  // namespace

BackupOptions backup_options(const zenta::HostOptions& options, std::string_view home) {
    BackupOptions result;
    const std::optional<std::string> count = options.value("--backups");
    const std::optional<std::string> dir = options.value("--backup-dir");
    if (!count) {
        if (dir) result.refusal = "--backup-dir goes with --backups N (try --help)";
        return result;
    }
    const std::optional<int> n = plain_number(*count, kMostBackups);
    if (!n) {
        result.refusal = "--backups takes a number of catalogues to keep, 0 to " +
                         std::to_string(kMostBackups) + " (try --help)";
        return result;
    }
    // Tested before the count of 0, so an empty directory is refused even with "--backups 0".
    if (dir && dir->empty()) {
        result.refusal = "--backup-dir needs a directory (try --help)";
        return result;
    }
    // Neither plan nor refusal is set, so a plan's count is at least 1.
    if (*n == 0) return result;
    result.plan = BackupPlan{zenta::absolute_host_path(home, dir ? *dir : "BACKUP"), *n};
    return result;
}

std::string backup_name(const zenta::host::LocalTime& when, int clash) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
    std::string name = std::string(kPrefix) + time;
    if (clash > 1) name += "-" + std::to_string(clash);
    return name + std::string(kExtension);
}

std::optional<BackupStamp> backup_stamp(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kExtension.size());
    if (name.size() < kTimeLength) return std::nullopt;
    const std::string_view time = name.substr(0, kTimeLength);
    // Only digits are asked for, not a real date: "99999999-999999" passes.
    if (!all_digits(time.substr(0, 8)) || time[8] != '-' || !all_digits(time.substr(9))) {
        return std::nullopt;
    }
    BackupStamp stamp{std::string(time), 1};
    const std::string_view rest = name.substr(kTimeLength);
    if (rest.empty()) return stamp;
    const std::optional<int> clash =
        rest.starts_with('-') ? plain_number(rest.substr(1), 1 << 30) : std::nullopt;
    // backup_name writes no suffix for the first copy, so "-1" is not one of its names; "-02"
    // already failed as a plain number.
    if (!clash || *clash < 2) return std::nullopt;
    stamp.clash = *clash;
    return stamp;
}

KeptBackup keep_backup(FileSystem& fs, const BackupPlan& plan, char letter,
                       const std::string& catalogue, const zenta::host::LocalTime& when) {
    have_directory(fs, plan.dir);
    const std::string dir = zenta::host::join_path(plan.dir, std::string(1, letter));
    have_directory(fs, dir);

    KeptBackup kept;
    for (int clash = 1;; ++clash) {
        const std::string path = zenta::host::join_path(dir, backup_name(when, clash));
        if (put_copy(fs, catalogue, path)) {
            kept.path = path;
            break;
        }
        // Raised before the pruning, so no older copy is lost when no new one was made.
        if (clash >= zenta::kTempAttempts) zenta::raise(zenta::ErrorCode::FileExists);
    }
    // The new name is made durable before any older copy is removed.
    fs.sync_dir(dir);

    // The oldest first; the copy just made is never one to go.
    std::vector<std::pair<BackupStamp, std::string>> others;
    const std::string made = zenta::host::name_of(kept.path);
    for (std::string& name : fs.list(dir)) {
        // Left out by name, not by age: after the clock is set back, the new copy may carry the
        // oldest time.
        if (name == made) continue;
        if (std::optional<BackupStamp> stamp = backup_stamp(name)) {
            if (fs.stat(zenta::host::join_path(dir, name)).kind != EntryKind::File) continue;
            others.emplace_back(std::move(*stamp), std::move(name));
        }
    }
    // Times of fixed width sort as text in date order; the clash is compared as a number, so 2
    // comes before 10.
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.time, a.first.clash) < std::tie(b.first.time, b.first.clash);
    });
    // The new copy takes one of the places, hence the count less one.
    const std::size_t keep_others = static_cast<std::size_t>(plan.count - 1);
    // With a count of 3 and five others, two stay and indexes 0 to 2 go. Adding on the left avoids
    // an unsigned difference below zero when there are fewer others than places.
    for (std::size_t i = 0; i + keep_others < others.size(); ++i) {
        const std::string path = zenta::host::join_path(dir, others[i].second);
        fs.remove(path);
        kept.removed.push_back(path);
    }
    if (!kept.removed.empty()) fs.sync_dir(dir);
    return kept;
}

}  // namespace areakeep
