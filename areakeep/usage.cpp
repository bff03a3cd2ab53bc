// The text of `areakeep --help`.
#include <string>

#include "areakeep/options.h"
#include "areakeep/run.h"

namespace areakeep {

// Returns a view, so the text behind it has to outlive the call; the static string does, until the
// program ends.
std::string_view usage() {
    // Built once, on the first call. The host options come from host_options(), so a change there
    // shows up here by itself, while the board options and the environment variables are written
    // out by hand and must be kept in step with the code that reads them.
    static const std::string text =
        std::string(
            "Usage: areakeep [/1] [/2] [/3] [/A ... /Z | /ALL] [/HELP] [--dry-run] [--quiet]\n"
            "       areakeep --help | --version\n"
            "Keeps the download catalogues (XFERFILE.DAT) of the board whose ZENTACFG.INI\n"
            "is in the current directory.\n"
            "\n"
            "Board options (any case, anywhere in the command line):\n"
            "  /1          sort each catalogue by file name\n"
            "  /2          correct the recorded file sizes\n"
            "  /3          drop the entries of files that no longer exist\n"
            "  /A ... /Z   the sections to work on; /ALL every section\n"
            "  /HELP       the board's help screen (in capitals only)\n"
            "\n") +
        zenta::host_options_usage(host_options()) +
        "\n"
        "Environment:\n"
        "  ZENTA_DRIVES  the board's drives on this host, e.g. C=/srv/bbs;D=/mnt/cdrom\n"
        "  COMSPEC       the command processor run at the end of a normal run\n"
        "\n"
        "Manual: man areakeep, man zenta-files\n";
    return text;
}

}  // namespace areakeep
