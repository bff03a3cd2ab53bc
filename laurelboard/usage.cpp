// The text of `laurelboard --help`.
#include <array>
#include <string>

#include "host/host_options.h"
#include "laurelboard/run.h"

namespace laurelboard {

std::span<const zenta::HostOption> host_options() {
    // Static because the returned span only points at the array, which must outlive the call. The
    // element type is deduced from the entries, so each must be a `HostOption`.
    static const std::array options = {
        zenta::HostOption{"--html", "FILE", "the run's Top 10 also as a web page (a host path)"},
        zenta::HostOption{"--title", "TEXT", "the board's name, first in the page's title"},
        zenta::HostOption{"--follow", "",
                          "an --html FILE that is a symbolic link: write where it leads"},
        zenta::kSettleOption,
    };
    return options;
}

std::string_view usage() {
    // Built on the first call and kept, since the returned view needs the string to stay alive.
    // The options part is generated from `host_options()`, so a new option shows up there by
    // itself; the synopsis at the top is written by hand and has to be changed along with it.
    static const std::string text =
        std::string(
            "Usage: laurelboard [--dry-run] [--quiet] [--html FILE [--title TEXT]]\n"
            "       laurelboard --help | --version\n"
            "Writes the board's Top 10 bulletin as LAURLCFG.DAT in the current directory\n"
            "says: to the text section file, and on posting runs as a message to All.\n"
            "It takes no other argument (/? and /HELP print this text).\n"
            "\n") +
        zenta::host_options_usage(host_options()) +
        "\n"
        "Environment:\n"
        "  ZENTA_DRIVES  the board's drives on this host, e.g. C=/srv/bbs;D=/mnt/cdrom\n"
        "\n"
        "Manual: man laurelboard, man zenta-files\n";
    return text;
}

}  // namespace laurelboard
