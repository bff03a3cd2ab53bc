// The board's new uploads as an Atom feed (RFC 4287), UTF-8: the entries
// uploaded in the last --feed-days days (on or after the date that many days
// before the run's; --new-since does not apply), in section and catalogue
// order. Text is Unicode by the standard CP437 table, control bytes as
// U+FFFD, escaped for XML.
#pragma once

#include <string>
#include <string_view>

#include "arealist/list_writer.h"

namespace arealist {

// The feed's id and each entry's id are tag: URIs (RFC 4151) whose authority
// is --title (else the board's home, as a host path) in lower case with
// every run of other characters a "-" ("tag:orvane-zenta,1980-01-01:files"
// for the feed, "tag:orvane-zenta,1995-01-03:A/GAME.ZIP" for an entry: its
// upload date, section letter and name, percent-encoded). The feed is
// updated at the run's time with its offset; an entry at its upload date,
// 00:00 in that offset. The author is --title (else the home). An entry's
// title is its name; its content, as text, its section, size and
// description; with --base-url it links to the file (URL, section letter,
// "/", the name percent-encoded per RFC 3986).
class AtomFeed final : public ListWriter {
public:
    AtomFeed(zenta::HostOutput output, const ListFacts& facts, int days);
    void section(const ListedSection& section) override;
    void missing(const MissingSection&) override {}
    void end(const Totals&) override;
    std::vector<zenta::HostOutput*> outputs() override { return {&output_}; }
    std::string where() const override { return output_.path(); }

private:
    zenta::HostOutput output_;
    UploadDate since_;
    std::string authority_;
    std::string offset_;
    std::string base_url_;
};

}  // namespace arealist
