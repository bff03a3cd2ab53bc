// Dated backups of replaced catalogues (`--backups N`, `--backup-dir DIR`).
//
// Besides XFERFILE.BAK, which each rewrite replaces, a run given
// `--backups N` keeps the catalogue it replaced in BACKUP/<letter>/ of the
// board's home (or DIR/<letter>/, DIR a host path) as
// XFERFILE-YYYYMMDD-HHMMSS.DAT, the local time of the replacement, with
// "-2", "-3" ... before ".DAT" when that name is taken. Each copy is written
// whole and durable beside its name and put under it only while the name is
// free, so no file there is ever replaced. Then the oldest copies of the
// section (by the time in their names) go until N are left; only names of
// exactly that form are counted or removed, and the copy just made never.
// The directories are made when missing (DIR's parent must exist).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_options.h"
#include "os/clock.h"
#include "os/file_system.h"

namespace areakeep {

// The most copies `--backups` keeps of each section.
inline constexpr int kMostBackups = 999;

struct BackupPlan {
    std::string dir;  // host path of the directory that holds the letters' directories
    int count = 0;    // copies kept of each section
};

// The plan the options ask for (none without `--backups`, or with 0), or
// why they are refused: `refusal` set.
struct BackupOptions {
    std::optional<BackupPlan> plan;
    std::optional<std::string> refusal;
};
BackupOptions backup_options(const zenta::HostOptions& options, std::string_view home);

// "XFERFILE-20270104-021500.DAT", or with the suffix "-2" for `clash` 2.
std::string backup_name(const zenta::host::LocalTime& when, int clash = 1);

// Whether `name` is exactly a backup's name; its time and clash number
// ("20270104-021500", 2) when it is.
struct BackupStamp {
    std::string time;
    int clash = 1;
};
std::optional<BackupStamp> backup_stamp(std::string_view name);

// What keeping one copy did: the copy's host path and the copies removed.
struct KeptBackup {
    std::string path;
    std::vector<std::string> removed;
};

// Copies the host file `catalogue` (the catalogue just replaced) into the
// section's directory of the plan and removes the oldest copies beyond the
// plan's count. Throws the board's code of what failed; a copy not yet
// under its name is then removed.
KeptBackup keep_backup(zenta::host::FileSystem& fs, const BackupPlan& plan, char letter,
                       const std::string& catalogue, const zenta::host::LocalTime& when);

}  // namespace areakeep
