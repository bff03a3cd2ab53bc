// DOS paths onto host paths: the drive map, case-blind name matching against
// cached directory listings, and the wildcard patterns of delete_files.
#include "dos/dos_paths.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "text/letter_case.h"

namespace zenta::host {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "C:..." names a drive; without it a path starts from the current drive.
bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && is_letter(path[0]);
}

// One pass over the text (find_first_of looks up the set once per byte).
bool has_wildcard(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '?' || c == '*'; });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// "/a//b/./c/../" -> "/a/b"; a relative path is first put under `base`.
std::string normal(std::string_view path, const std::string& base) {
    std::string full =
        path.empty() || path.front() == '/' ? std::string(path) : join_path(base, path);
    const bool absolute = !full.empty() && full.front() == '/';
    std::vector<std::string_view> names;
    std::string_view rest = full;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == ".." && !names.empty() && names.back() != "..") {
            names.pop_back();
        } else if (name != ".." || !absolute) {
            names.push_back(name);
        }
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) result += '/';
        result += names[i];
    }
    return result.empty() ? "." : result;
}

// DOS pads a name with blanks and ignores them ("TOP10.TXT " names
// TOP10.TXT): whether some name of `path` ends in a blank, and the path with
// those blanks dropped. Every other byte of a name stays as it is.
bool has_padded_name(std::string_view path) {
    for (std::size_t at = path.find(' '); at != std::string_view::npos;
         at = path.find(' ', at + 1)) {
        if (at + 1 == path.size() || is_separator(path[at + 1])) return true;
    }
    return false;
}

std::string without_padding(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (is_separator(c)) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A byte that may stand in a name: not a separator, a NUL or a wildcard. A
// function object, so that the scan that takes it tests each byte in place.
constexpr auto is_name_byte = [](char c) {
    return !is_separator(c) && c != '\0' && c != '?' && c != '*';
};

// Where the last name of a DOS path starts: after its last separator, else
// after its drive.
std::size_t last_name_start(std::string_view path) {
    const std::size_t drive_end = has_drive(path) ? 2 : 0;
    for (std::size_t i = path.size(); i > drive_end; --i) {
        if (is_separator(path[i - 1])) return i;
    }
    return drive_end;
}

// Whether host directory `dir` is `path` or one of its ancestors.
bool holds(const std::string& dir, const std::string& path) {
    if (dir == "/") return path.front() == '/';
    return path.size() >= dir.size() && path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

}  // namespace

DriveMap DriveMap::parse(std::string_view text) {
    DriveMap map;
    map.text = std::string(text);
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view entry = trimmed(text.substr(0, semicolon));
        text =
            semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);

        const std::size_t equals = entry.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? entry : trimmed(entry.substr(0, equals));
        const std::string_view dir = equals == std::string_view::npos
                                         ? std::string_view()
                                         : trimmed(entry.substr(equals + 1));
        const bool letter_key =
            (key.size() == 1 || (key.size() == 2 && key[1] == ':')) && is_letter(key.front());
        if (!letter_key || dir.empty()) {
            if (!entry.empty()) map.malformed.emplace_back(entry);
            continue;
        }
        map.drives[ascii_upper(key.front())] = std::string(dir);  // a later entry for a letter wins
    }
    return map;
}

std::string DosPaths::drive_cause(const std::string& host_path) {
    // The drive whose directory holds the path, the longest such.
    const std::pair<const char, std::string>* holder = nullptr;
    for (const auto& drive : drives_.drives) {
        const std::string& dir = drive.second;
        const bool holds = host_path == dir || host_path.starts_with(dir + "/");
        if (holds && (holder == nullptr || dir.size() > holder->second.size())) holder = &drive;
    }
    return holder == nullptr ? std::string() : drives_.cause_for(holder->first, fs_);
}

std::string DriveMap::cause_for(char letter, FileSystem& fs) const {
    const auto drive = drives.find(ascii_upper(letter));
    if (drive != drives.end()) {
        try {
            if (fs.stat(drive->second).kind == EntryKind::Missing) {
                return "ZENTA_DRIVES maps drive " + std::string(1, drive->first) + ": to " +
                       drive->second + ", which does not exist";
            }
        } catch (const BoardError&) {
        }
        return {};
    }
    std::string cause = text.empty() ? "ZENTA_DRIVES is not set" : "ZENTA_DRIVES is '" + text + "'";
    for (const std::string& entry : malformed) {
        cause += "; its entry '" + entry + "' is no LETTER=DIRECTORY";
    }
    return cause;
}

DosPaths::DosPaths(FileSystem& fs, DriveMap drives, std::string current_dir)
    : fs_(fs),
      observed_(fs, *this),
      drives_(std::move(drives)),
      current_dir_(normal(current_dir, "/")),
      current_root_("/") {
    for (auto& [letter, dir] : drives_.drives) {
        dir = normal(dir, current_dir_);
        const bool longer = !current_drive_ || dir.size() > current_root_.size();
        if (holds(dir, current_dir_) && longer) {
            current_drive_ = letter;
            current_root_ = dir;
        }
    }
}

std::size_t DosPaths::cached_names() const {
    std::size_t names = 0;
    for (const auto& [dir, listed] : listings_) names += listed.names.size();
    return names;
}

void DosPaths::make_room() {
    std::size_t names = cached_names();
    while (names > kListingBudget) {
        const auto oldest = std::min_element(
            listings_.begin(), listings_.end(),
            [](const auto& a, const auto& b) { return a.second.last_use < b.second.last_use; });
        names -= oldest->second.names.size();
        listings_.erase(oldest);
        forget_directories();
    }
}

DosPaths::Listing& DosPaths::listing(const std::string& host_dir) {
    const auto found = listings_.find(host_dir);
    if (found != listings_.end()) {
        found->second.last_use = ++use_clock_;
        return found->second;
    }
    make_room();
    Listing entry;
    std::vector<std::pair<bool, std::string>> changes_since;
    const auto ahead = ahead_.find(host_dir);
    try {
        if (ahead != ahead_.end()) {
            changes_since = std::move(ahead->second.changes);
            std::future<NameTable> names = std::move(ahead->second.names);
            ahead_.erase(ahead);
            entry.names = names.get();
        } else {
            entry.names = NameTable(fs_.list(host_dir));
        }
    } catch (const BoardError& error) {
        // Names in it are then used as spelled; the operation on them reports.
        entry.failure = error.failure();
    }
    entry.last_use = ++use_clock_;
    Listing& listed = listings_.emplace(host_dir, std::move(entry)).first->second;
    // Whether the listing saw a change made while it was read or not, each
    // applied again gives the same names.
    for (const auto& [created, path] : changes_since) apply(created, path);
    return listed;
}

// Measured (bench/README.md, row `list_ahead`): with each directory listed
// only when it is needed, areakeep /ALL/1/2/3 takes 8.6 % longer at
// 26 x 2000 and 8.9 % at 26 x 32,767.
void DosPaths::list_ahead(std::string_view dos_dir) {
    if (!fs_.lists_concurrently()) return;
    if (has_padded_name(dos_dir)) return list_ahead(without_padding(dos_dir));
    std::string host;
    try {
        Start start = start_of(dos_dir);
        host = walk(std::move(start.dir), start.root, start.rest);
    } catch (const BoardError&) {
        return;  // reported when the directory is used
    }
    if (listings_.contains(host) || ahead_.contains(host)) return;
    try {
        // The thread reads only `host` and the file system's list, which
        // allows being called beside everything else.
        std::future<NameTable> names =
            std::async(std::launch::async, [&fs = fs_, host] { return NameTable(fs.list(host)); });
        ahead_.emplace(std::move(host), Ahead{std::move(names), {}});
    } catch (const std::system_error&) {
        // No thread to be had: the directory is listed when it is needed.
    }
}

std::string_view DosPaths::spelled(const Listing& names, std::string_view name) {
    return names.names.spelling(name).value_or(name);
}

std::string_view DosPaths::spelled(const std::string& dir, std::string_view name) {
    return spelled(listing(dir), name);
}

const DosPaths::Directory& DosPaths::directory(std::string_view dos_dir) {
    Start start = start_of(dos_dir);
    std::string host = walk(std::move(start.dir), start.root, start.rest);
    // Listed last, so that making room for it cannot let it go again.
    Listing& names = listing(host);
    latest_directory_ = Directory{std::string(dos_dir), std::move(host), &names};
    return *latest_directory_;
}

DosPaths::Start DosPaths::start_of(std::string_view dos_path) const {
    if (!has_drive(dos_path)) {
        const bool rooted = !dos_path.empty() && is_separator(dos_path.front());
        return {rooted ? current_root_ : current_dir_, current_root_, dos_path};
    }
    const char letter = ascii_upper(dos_path[0]);
    const auto drive = drives_.drives.find(letter);
    if (drive == drives_.drives.end()) {
        Failure unmapped(ErrorCode::DeviceUnavailable);
        unmapped.cause = drives_.cause_for(letter, fs_);
        throw BoardError(unmapped);
    }
    const std::string_view rest = dos_path.substr(2);
    const bool rooted = !rest.empty() && is_separator(rest.front());
    // "C:NAME" is relative to the current directory when that is on drive C.
    const bool in_current = !rooted && current_drive_ == letter;
    return {in_current ? current_dir_ : drive->second, drive->second, rest};
}

std::string DosPaths::walk(std::string dir, const std::string& root, std::string_view rest) {
    while (!rest.empty()) {
        const auto end = std::find_if(rest.begin(), rest.end(), is_separator);
        const std::string_view name = rest.substr(0, static_cast<std::size_t>(end - rest.begin()));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (dir != root) dir = parent_of(dir);  // a drive's root is as far up as it goes
            continue;
        }
        // The host takes no longer path (ENAMETOOLONG is 64): refused before
        // the name costs a listing or a copy. Its spelling in the directory
        // is as long as the name.
        const std::size_t joined_size = dir.size() + (dir.ends_with('/') ? 0 : 1) + name.size();
        if (joined_size > kMaxHostPath) throw BoardError(ErrorCode::BadFileName);
        dir = join_path(dir, spelled(dir, name));
    }
    return dir;
}

std::string DosPaths::to_host(std::string_view dos_path) {
    if (has_padded_name(dos_path)) return to_host(without_padding(dos_path));
    std::string path;
    resolve(dos_path, true, path);
    return path;
}

std::size_t DosPaths::to_host_as_given(std::string_view dos_path, std::string& into) {
    if (has_padded_name(dos_path)) return resolve(without_padding(dos_path), false, into);
    return resolve(dos_path, false, into);
}

std::size_t DosPaths::resolve(std::string_view dos_path, bool match_last_name, std::string& into) {
    // Most paths name a file of the directory of the one before: of those,
    // only the last name is looked at (bench/README.md, row
    // `DosPaths::resolve`: without it areakeep /ALL/1/2/3 takes 8.3 % longer
    // at 26 x 2000 and 9.5 % at 26 x 32,767).
    const Directory* dir = nullptr;
    std::string_view name;
    if (latest_directory_ && !latest_directory_->dos.empty() &&
        dos_path.starts_with(latest_directory_->dos)) {
        name = dos_path.substr(latest_directory_->dos.size());
        if (!name.empty() && name != "." && name != ".." &&
            std::all_of(name.begin(), name.end(), is_name_byte)) {
            latest_directory_->listing->last_use = ++use_clock_;
            dir = &*latest_directory_;
        }
    }
    if (dir == nullptr) {
        if (dos_path.empty() || dos_path.find('\0') != std::string_view::npos ||
            has_wildcard(dos_path)) {
            throw BoardError(ErrorCode::BadFileName);
        }
        const std::size_t cut = last_name_start(dos_path);
        name = dos_path.substr(cut);
        if (name.empty() || name == "." || name == "..") {
            Start start = start_of(dos_path);
            into = walk(std::move(start.dir), start.root, start.rest);
            return std::string::npos;
        }
        // The walk up to the last name is the same for every file of a directory.
        dir = &directory(dos_path.substr(0, cut));
    }
    if (dir->host.size() + 1 + name.size() > kMaxHostPath) throw BoardError(ErrorCode::BadFileName);
    join_path_into(dir->host, match_last_name ? spelled(*dir->listing, name) : name, into);
    return dir->host.size();
}

std::vector<std::string> DosPaths::matching(std::string_view dos_pattern) {
    if (has_padded_name(dos_pattern)) return matching(without_padding(dos_pattern));
    if (dos_pattern.empty() || dos_pattern.find('\0') != std::string_view::npos) {
        throw BoardError(ErrorCode::BadFileName);
    }
    // Split off the last name; a drive or directory alone means all its files.
    const std::size_t name_start = last_name_start(dos_pattern);
    std::string_view dir_part = dos_pattern.substr(0, name_start);
    std::string_view pattern = dos_pattern.substr(name_start);
    if (pattern.empty() || pattern == "." || pattern == "..") {
        dir_part = dos_pattern;
        pattern = "*";
    }
    if (has_wildcard(dir_part)) throw BoardError(ErrorCode::BadFileName);

    Start start = start_of(dir_part);
    const std::string dir = walk(std::move(start.dir), start.root, start.rest);
    const Listing& names = listing(dir);
    if (names.failure) {
        Failure failure = *names.failure;
        if (failure.code == ErrorCode::FileNotFound) failure.code = ErrorCode::PathNotFound;
        throw BoardError(std::move(failure));
    }

    std::vector<std::string> candidates;
    if (!has_wildcard(pattern)) {
        // A plain name means the one file that name opens.
        candidates.emplace_back(spelled(dir, pattern));
    } else {
        names.names.for_each([&](std::string_view name) {
            if (wildcard_match(pattern, name)) candidates.emplace_back(name);
        });
        std::sort(candidates.begin(), candidates.end());
    }
    std::vector<std::string> files;
    for (const std::string& name : candidates) {
        std::string path = join_path(dir, name);
        if (fs_.stat(path).kind == EntryKind::File) files.push_back(std::move(path));
    }
    return files;
}

void DosPaths::note(bool created, const std::string& host_path) noexcept {
    try {
        apply(created, host_path);
    } catch (...) {
        // No room to record the change: what the cache holds goes instead,
        // and is listed afresh when next needed.
        ahead_.clear();
        listings_.clear();
        forget_directories();
    }
}

void DosPaths::apply(bool created, const std::string& host_path) {
    const std::string dir = parent_of(host_path);
    if (const auto ahead = ahead_.find(dir); ahead != ahead_.end()) {
        ahead->second.changes.emplace_back(created, host_path);
    }
    const auto found = listings_.find(dir);
    if (found == listings_.end()) return;  // listed afresh when first needed
    Listing& names = found->second;
    const std::string name = name_of(host_path);
    if (!created) {
        if (names.names.remove(name)) forget_directories();
        return;
    }
    const bool known = !names.names.add(name);
    // A new spelling, or a directory that turns out to exist, can change
    // what names resolve to.
    if (!known || names.failure) forget_directories();
    names.failure.reset();  // something was created in it, so it exists
}

std::unique_ptr<HostFile> DosPaths::Observed::open(const std::string& path, const Opening& how,
                                                   HostDir* in) {
    std::unique_ptr<HostFile> file = inner().open(path, how, in);
    if (how.creation != Creation::MustExist) paths_.note(true, path);
    return file;
}

void DosPaths::Observed::remove(const std::string& path) {
    inner().remove(path);
    paths_.note(false, path);
}

void DosPaths::Observed::rename(const std::string& from, const std::string& to) {
    inner().rename(from, to);
    paths_.note(false, from);
    paths_.note(true, to);
}

void DosPaths::Observed::make_dir(const std::string& path, std::uint32_t mode) {
    inner().make_dir(path, mode);
    paths_.note(true, path);
}

std::unique_ptr<HostDir> DosPaths::Observed::make_private_dir(HostDir& in,
                                                              const std::string& name) {
    std::unique_ptr<HostDir> made = inner().make_private_dir(in, name);
    paths_.note(true, join_path(in.path(), name));
    return made;
}

void DosPaths::Observed::place(HostDir& from, const std::string& from_name, HostDir& to,
                               const std::string& to_name, Placement how) {
    inner().place(from, from_name, to, to_name, how);
    if (how != Placement::Link) paths_.note(false, join_path(from.path(), from_name));
    paths_.note(true, join_path(to.path(), to_name));
}

void DosPaths::Observed::remove_in(HostDir& in, const std::string& name, EntryKind kind) {
    inner().remove_in(in, name, kind);
    paths_.note(false, join_path(in.path(), name));
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Greedy scan that returns to the latest "*" on a mismatch: linear in
    // practice, never exponential.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || ascii_upper(pattern[p]) == ascii_upper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

char drive_letter(std::string_view dos_path) {
    return has_drive(dos_path) ? ascii_upper(dos_path[0]) : 0;
}

std::string dos_join(std::string_view dir, std::string_view name) {
    std::string path;
    path.reserve(dir.size() + 1 + name.size());
    dos_join_into(dir, name, path);
    return path;
}

void dos_join_into(std::string_view dir, std::string_view name, std::string& path) {
    path.assign(dir).append(1, '\\').append(name);
}

}  // namespace zenta::host
