// The text of `arealist --help`.
#include <string>

#include "arealist/run.h"

namespace arealist {

std::string_view usage() {
    static const std::string text =
        "Usage: arealist [--sections LETTERS] [--new-since MM-DD-YY] OUTPUTS...\n"
        "       arealist --help | --version\n"
        "Lists the board's download sections from ZENTACFG.INI and each section's\n"
        "XFERFILE.DAT, as they are; run it in the board's home. Changes no board file.\n"
        "\n"
        "Outputs (host paths, each put in place whole; \"-\" standard output; at least one):\n"
        "  --text FILE       all-files list in the board's own form (CP437, CR LF)\n"
        "  --html FILE       one self-contained web page (UTF-8)\n"
        "  --json FILE       one JSON document (UTF-8)\n"
        "  --files-bbs DIR   one FILES.BBS per section: DIR/A.BBS, DIR/B.BBS, ...\n"
        "\n"
        "Choices:\n"
        "  --sections ABF    these sections only (letters, any case); default all\n"
        "  --new-since DATE  entries uploaded on or after DATE (80-99: 19xx)\n"
        "  --follow          an output that is a symbolic link: write the file it leads to\n"
        "\n"
        "Host options:\n"
        "  --dry-run   write nothing; tell on standard error what would be written\n"
        "  --quiet     no summary on standard error (failures are still told)\n"
        "  --help      this text\n"
        "  --version   the version\n"
        "\n"
        "Environment:\n"
        "  ZENTA_DRIVES  the board's drives on this host, e.g. C=/srv/bbs;D=/mnt/cdrom\n"
        "\n"
        "Status: 0 done, 1 a section or output failed, 2 options refused.\n"
        "Manual: man arealist, man zenta-files\n";
    return text;
}

}  // namespace arealist
