#!/usr/bin/env bash
# The board of zenta-files(5), as installed: installs the build into a
# scratch DESTDIR, reads the example blocks out of the installed page as
# `man` shows it (by the rule the page states), builds the board from them
# and runs the installed areakeep and laurelboard on it, checking what the
# page's EXAMPLE section says they do.
#
# Usage: check_page_board.sh BUILD_DIR SOURCE_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (man is missing; fails in CI).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/install/lib.sh"
need man python3 cmake

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zenta-page-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

step "the installed page's examples"
install_tree "$build" "$scratch/destdir"
usr="$scratch/destdir/usr"
page="$usr/share/man/man5/zenta-files.5.gz"
[ -f "$page" ] || { fail "zenta-files.5.gz is not installed"; finish; }
MANWIDTH=80 MANPAGER=cat PAGER=cat MAN_DISABLE_SECCOMP=1 LC_ALL=C.UTF-8 \
    man -l "$page" >"$scratch/page.txt"
board="$scratch/cedar"
python3 "$source/tests/docs/page_board.py" "$scratch/page.txt" "$board" >"$scratch/made.txt" ||
    { fail "no board from the page's examples"; finish; }
cat "$scratch/made.txt"
cp -a "$board" "$scratch/before"

step "areakeep /1/ALL and laurelboard on it"
run() {
    local name=$1
    shift
    local status=0
    (cd "$board/BBS" && env -u COMSPEC SHELL=/bin/true ZENTA_DRIVES="C=$board" "$@" \
        </dev/null >"$scratch/$name.txt" 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "$name ended with status $status: $(tail -n 20 "$scratch/$name.txt")"
}
run areakeep "$usr/bin/areakeep" /1/ALL
run laurelboard "$usr/bin/laurelboard"
# The programs the build makes (ZENTA_PROGRAMS, set by the build's test).
if [[ " ${ZENTA_PROGRAMS:-} " == *" arealist "* ]]; then
    run arealist "$usr/bin/arealist" --text ALLFILES.TXT
    for name in ARJ241.EXE CEDAR10.ZIP PKZ204G.EXE; do
        grep -q "$name" "$board/BBS/ALLFILES.TXT" 2>/dev/null || fail "arealist's ALLFILES.TXT does not list $name"
    done
fi
grep -q "Dupe File CEDAR10.ZIP: Removing duplicate entry" "$scratch/areakeep.txt" ||
    fail "areakeep did not remove the second CEDAR10.ZIP"
grep -q "All Done" "$scratch/areakeep.txt" || fail "areakeep did not finish"

python3 - "$scratch/before" "$board" <<'PY' || fail "the board after the runs is not what the page says"
import pathlib, sys
before, after = (pathlib.Path(p) for p in sys.argv[1:])
problems = []
def expect(ok, what):
    if not ok:
        problems.append(what)
def read(root, path):
    return (root / path).read_bytes()

# Both catalogues kept as they were, section A compacted and sorted.
for section in ("FILES/A", "BBS/CDROM/B"):
    expect(read(after, section + "/XFERFILE.BAK") == read(before, section + "/XFERFILE.DAT"),
           section + ": XFERFILE.BAK is not the catalogue as it was")
a = read(after, "FILES/A/XFERFILE.DAT")
old = read(before, "FILES/A/XFERFILE.DAT")
def lines_of(record):  # an entry's eight lines, up to the end of the flag line
    return record[:record.index(b"\r\nN\r\n") + 5]
expect(len(a) == 512, "FILES/A/XFERFILE.DAT is %d bytes, not 2 records" % len(a))
expect(a[:256].startswith(lines_of(old[256:512])), "record 1 is not ARJ241.EXE as read")
expect(a[256:512].startswith(lines_of(old[:256])), "record 2 is not the first CEDAR10.ZIP as read")
expect(read(after, "BBS/CDROM/B/XFERFILE.DAT") == read(before, "BBS/CDROM/B/XFERFILE.DAT"),
       "the CD-ROM catalogue changed")

# The counter back to 0, the region in capitals, base A at 2, message 2 posted.
settings = read(after, "BBS/LAURLCFG.DAT").split(b"\r\n")
expect(len(settings) == 10 and settings[8] == b"" and settings[9] == b"",
       "LAURLCFG.DAT is not nine lines")
expect(settings[4] == b"Day Counter= 0", "day counter line is %r" % settings[4])
expect(settings[7] == b"Sender Region= OR", "region line is %r" % settings[7])
index = read(after, "BBS/INDEX.MSB")
expect(index == b" 2 \r\n" + b" 0 \r\n" * 25, "INDEX.MSB is %r" % index[:40])
message = read(after, "BBS/MSGS/A/MSG00002")
expect(message.startswith(b"\r\nTo  : All\r\nFrom: DALE HENDRICKS\r\nSubj: Top 10 List\r\nDate: "),
       "MSG00002 has no bulletin header: %r" % message[:80])
expect(message.endswith(b"\r\nDALE HENDRICKS from Eugene, OR - Replies: "),
       "MSG00002 does not end in its closing line: %r" % message[-60:])
expect(read(after, "BBS/MSGS/A/MSG00001") == read(before, "BBS/MSGS/A/MSG00001"),
       "the caller's MSG00001 changed")
top = read(after, "BBS/TOP10.TXT")
expect(b"Top 10 List For " in top and b"DALE HENDRICKS............. 412\r\n" in top,
       "TOP10.TXT holds no dated bulletin")
expect(not (after / "BBS/ERROR.LOG").exists(), "areakeep logged an error")
for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

finish "page example board checks"
