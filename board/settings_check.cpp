/*
 * Looks at the start of a settings file and words what is wrong with it. The bytes from
 * `settings_start` feed `settings_refusal`, which gives a message or nothing, and
 * `settings_lines`, which cuts them into lines. Warnings about single lines are built apart, from
 * text the caller passes in. No state is kept between calls.
 */
#include "board/settings_check.h"

#include "screen/diagnostics.h"

namespace zenta {

std::optional<std::string> settings_start(DataFiles& files, std::string_view dos_name) {
    try {
        const std::string host_path = files.paths().to_host(dos_name);
        const std::unique_ptr<host::HostFile> file =
            files.fs().open(host_path, {host::Access::Read, host::Creation::MustExist});
        // Sized in full first, since a read may give fewer bytes than asked: the loop goes on
        // until a read gives 0 or the buffer is full, then the unused tail is cut off.
        std::string bytes(kSettingsLook, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::size_t n = file->read_at(got, bytes.data() + got, bytes.size() - got);
            if (n == 0) break;
            got += n;
        }
        bytes.resize(got);
        return bytes;
    } catch (const BoardError&) {
        return std::nullopt;
    }
}

std::optional<std::string> settings_refusal(std::string_view file_name, std::string_view start) {
    const std::string name(file_name);
    if (start.starts_with("\xEF\xBB\xBF")) {
        return name +
               " starts with a UTF-8 byte order mark (EF BB BF), which the board reads as part "
               "of its first line: save it without one, as plain text in code page 437";
    }
    const std::size_t lf = start.find('\n');
    // `lf == 0` is tested first, or `start[lf - 1]` would index before the text. Only the first LF
    // counts: "A\r\nB\n" passes.
    if (lf != std::string_view::npos && (lf == 0 || start[lf - 1] != '\r')) {
        return name +
               " has line ends of LF alone (line 1 ends without CR), and the board reads lines "
               "that end in CR LF: convert it, e.g. with unix2dos " +
               name;
    }
    // A first line longer than the look is left to the board's reading.
    if (lf == std::string_view::npos && !start.empty() && start.size() < kSettingsLook) {
        return name +
               " holds no CR LF line end at all, and the board reads lines that end in CR LF: "
               "end each line with CR LF";
    }
    return std::nullopt;
}

// The views point into `start`, whose bytes must outlive them. "A\r\n\r\nB\r\n" gives "A", "" and
// "B", with no empty line after the last CR LF.
std::vector<std::string_view> settings_lines(std::string_view start) {
    std::vector<std::string_view> lines;
    while (!start.empty()) {
        const std::size_t end = start.find("\r\n");
        lines.push_back(start.substr(0, end));
        if (end == std::string_view::npos) break;
        start.remove_prefix(end + 2);
    }
    return lines;
}

std::string settings_quote(std::string_view text) {
    constexpr std::size_t kShown = 60;
    // Cut before `shown`, so the 60 counts bytes of `text`, whatever length they take once shown.
    std::string quoted = host::shown(text.substr(0, kShown));
    if (text.size() > kShown) quoted += "...";
    return quoted;
}

std::string settings_warning(std::string_view file_name, int line, std::string_view text,
                             std::string_view made_of) {
    return std::string(file_name) + " line " + std::to_string(line) + ": '" + settings_quote(text) +
           "' " + std::string(made_of);
}

}  // namespace zenta
