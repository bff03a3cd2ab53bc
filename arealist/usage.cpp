// The text of `arealist --help`, its option lines from the one table that
// declares them.
#include <algorithm>
#include <span>
#include <string>

#include "arealist/options.h"
#include "arealist/run.h"

namespace arealist {

namespace {

std::string option_lines(std::span<const zenta::HostOption> options, std::size_t width) {
    std::string text;
    for (const zenta::HostOption& o : options) {
        const std::string left =
            std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value);
        text +=
            "  " + left + std::string(width - left.size() + 2, ' ') + std::string(o.help) + '\n';
    }
    return text;
}

}  // namespace

std::string_view usage() {
    static const std::string text = [] {
        std::size_t width = 0;
        for (const zenta::HostOption& o : host_options()) {
            width = std::max(width, o.name.size() + (o.value.empty() ? 0 : o.value.size() + 1));
        }
        return "Usage: arealist [CHOICES...] OUTPUTS...\n"
               "       arealist --help | --version\n"
               "Lists the board's download sections from ZENTACFG.INI and each section's\n"
               "XFERFILE.DAT, as they are; run it in the board's home. Changes no board file.\n"
               "\n"
               "Outputs (host paths put in place whole, \"-\" standard output; one at least):\n" +
               option_lines(kOutputOptions, width) +
               "\n"
               "Choices:\n" +
               option_lines(kChoiceOptions, width) + "\n" + zenta::host_options_usage() +
               "\n"
               "Environment:\n"
               "  ZENTA_DRIVES  the board's drives on this host, e.g. C=/srv/bbs;D=/mnt/cdrom\n"
               "\n"
               "Status: 0 done, 1 a section or output failed, 2 refused.\n"
               "Manual: man arealist, man zenta-files\n";
    }();
    return text;
}

}  // namespace arealist
