// The text of `laurelboard --help`.
#include <string>

#include "laurelboard/run.h"
#include "host/program_start.h"

namespace laurelboard {

std::string_view usage() {
    static const std::string text =
        std::string(
            "Usage: laurelboard [--dry-run] [--quiet] [--html FILE]\n"
            "       laurelboard --help | --version\n"
            "Writes the board's Top 10 bulletin as LAURLCFG.DAT in the current directory\n"
            "says: to the text section file, and on posting runs as a message to All.\n"
            "It takes no board options; any other argument is ignored.\n"
            "  --html FILE  the run's Top 10 also as a web page (a host path)\n"
            "\n") +
        std::string(zenta::host::host_options_usage()) +
        "\n"
        "Environment:\n"
        "  ZENTA_DRIVES  the board's drives on this host, e.g. C=/srv/bbs;D=/mnt/cdrom\n"
        "\n"
        "Manual: man laurelboard, man zenta-files\n";
    return text;
}

}  // namespace laurelboard
