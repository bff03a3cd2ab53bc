#!/usr/bin/env bash
# Installs a finished build the way a sysop's machine gets it and checks the
# result: `cmake --install` into a scratch DESTDIR, `cpack -G DEB` and the
# package unpacked with dpkg-deb (no root install), the installed programs
# run (--version, and on a copy of the sample board when there is one), and
# the installed man pages rendered by man without warnings.
#
# Usage: check_install.sh BUILD_DIR SOURCE_DIR VERSION PACKAGE
# Exit status: 0 passed, 1 failed, 77 skipped (a tool it needs is missing).
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR VERSION PACKAGE" >&2
    exit 1
fi
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
package=$4

for tool in dpkg-deb man cpack cmake; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zenta-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
step() { echo "== $*"; }

# The files every installation must have, below its prefix.
expect_tree() {
    local prefix=$1 what=$2
    local f
    for f in bin/areakeep bin/laurelboard; do
        [ -f "$prefix/$f" ] && [ -x "$prefix/$f" ] || fail "$what: $f missing or not executable"
    done
    for f in share/man/man1/areakeep.1 share/man/man1/laurelboard.1; do
        [ -f "$prefix/$f" ] || fail "$what: $f missing"
    done
    local doc="$prefix/share/doc/$package"
    if [ -f "$source/README.md" ]; then
        cmp -s "$source/README.md" "$doc/README.md" || fail "$what: README.md missing or changed"
    else
        echo "note: no README.md in the tree yet; not checked"
    fi
    if [ -d "$source/examples" ] && [ -n "$(ls -A "$source/examples")" ]; then
        diff -r "$source/examples" "$doc/examples" >/dev/null ||
            fail "$what: examples/ not installed as it is in the tree"
    else
        echo "note: examples/ is empty in the tree; not checked"
    fi
}

step "cmake --install into a scratch DESTDIR"
DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; exit 1; }
expect_tree "$scratch/destdir/usr" "cmake --install"

step "cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; exit 1; }
debs=("$scratch"/package/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package is '$(field Package)', not $package"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)', not utils"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# libc6 always; libstdc++6 when the programs load the shared C++ runtime
# (a build without it built in).
wanted=(libc6)
if objdump -p "$build/bin/areakeep" 2>/dev/null | grep -q 'NEEDED.*libstdc++'; then
    wanted+=(libstdc++6)
fi
for lib in "${wanted[@]}"; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends '$depends' lacks $lib"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
expect_tree "$root/usr" "unpacked .deb"
if dpkg-deb -c "$deb" | grep -v -E ' \./(usr/.*)?$' | grep -q .; then
    fail "the package puts files outside /usr"
fi

step "installed programs: --version"
bin="$root/usr/bin"
for prog in areakeep laurelboard; do
    out=$("$bin/$prog" --version) || fail "$prog --version exited with $?"
    [ "$out" = "$prog $version" ] || fail "$prog --version printed '$out'"
done
# --version anywhere on the line answers alone: the run does not start (here
# in an empty directory, where a run would find no configuration).
mkdir "$scratch/empty"
for prog in areakeep laurelboard; do
    out=$(cd "$scratch/empty" && "$bin/$prog" --version /HELP </dev/null 2>&1) || fail "$prog --version /HELP exited with $?"
    [ "$out" = "$prog $version" ] || fail "$prog --version /HELP printed '$out'"
    [ -z "$(ls -A "$scratch/empty")" ] || fail "$prog created files where it found no board"
done

step "installed programs: the sample board"
# The sample board is laid out as the board sees it: the directory holding
# ZENTACFG.INI is the board's home (C:\BBS), and the directory above it plays
# drive C. The runs work on a copy; the installed examples stay as shipped.
examples="$root/usr/share/doc/$package/examples"
find_config() { [ -d "$examples" ] && find "$examples" -iname "$1" -print -quit; }
board_config=$(find_config ZENTACFG.INI)
laurel_config=$(find_config LAURLCFG.DAT)
if [ -z "$board_config" ] && [ -z "$laurel_config" ]; then
    echo "skipped: the sample board (examples/ holds no ZENTACFG.INI or LAURLCFG.DAT yet)"
else
    cp -r "$examples" "$scratch/board"
    in_copy() { dirname "$scratch/board/${1#"$examples"/}"; }
    # Run a program in a board directory with stdin closed and no command
    # processor of the user's; the transcript goes to $scratch/NAME.txt.
    board_run() {
        local dir=$1 name=$2
        shift 2
        local status=0
        (cd "$dir" && env -u COMSPEC SHELL=/bin/true ZENTA_DRIVES="C=$(dirname "$dir")" "$@" \
            </dev/null >"$scratch/$name.txt" 2>&1) || status=$?
        echo "$status"
    }
    if [ -n "$board_config" ]; then
        home=$(in_copy "$board_config")
        status=$(board_run "$home" help "$bin/areakeep" /HELP)
        [ "$status" -eq 0 ] || fail "areakeep /HELP on the sample board exited with $status"
        grep -q "AREAKEEP for Orvane Zenta" "$scratch/help.txt" ||
            fail "areakeep /HELP showed no help screen: $(head -c 400 "$scratch/help.txt")"
        status=$(board_run "$home" areakeep "$bin/areakeep" /1/2/3/ALL)
        [ "$status" -eq 0 ] || fail "areakeep /1/2/3/ALL on the sample board exited with $status" \
            "$(tail -n 20 "$scratch/areakeep.txt")"
        grep -q "All Done" "$scratch/areakeep.txt" || fail "areakeep /1/2/3/ALL did not finish"
        if find "$scratch/board" -iname XFERFILE.DAT | grep -q . &&
            ! find "$scratch/board" -iname XFERFILE.BAK | grep -q .; then
            fail "areakeep /1/2/3/ALL kept no XFERFILE.BAK"
        fi
    else
        echo "skipped: areakeep on the sample board (no ZENTACFG.INI under examples/)"
    fi
    if [ -n "$laurel_config" ]; then
        status=$(board_run "$(in_copy "$laurel_config")" laurelboard "$bin/laurelboard")
        [ "$status" -eq 0 ] || fail "laurelboard on the sample board exited with $status" \
            "$(tail -n 20 "$scratch/laurelboard.txt")"
    else
        echo "skipped: laurelboard on the sample board (no LAURLCFG.DAT under examples/)"
    fi
fi

step "man pages"
export MANWIDTH=80 MANPAGER=cat PAGER=cat MAN_DISABLE_SECCOMP=1 LC_ALL=C.UTF-8
for prog in areakeep laurelboard; do
    page="$root/usr/share/man/man1/$prog.1"
    [ -f "$page" ] || continue
    if ! man -l "$page" >"$scratch/$prog.txt" 2>"$scratch/$prog.err"; then
        fail "man -l $prog.1 failed: $(cat "$scratch/$prog.err")"
        continue
    fi
    [ ! -s "$scratch/$prog.err" ] || fail "man -l $prog.1 warned: $(cat "$scratch/$prog.err")"
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" \
        EXAMPLES NOTES "SEE ALSO"; do
        grep -q "^$heading\$" "$scratch/$prog.txt" || fail "$prog.1 has no $heading section"
    done
    for word in ZENTA_DRIVES COMSPEC SHELL --dry-run --version; do
        grep -q -- "$word" "$scratch/$prog.txt" || fail "$prog.1 never mentions $word"
    done
    grep -q "$package $version" "$scratch/$prog.txt" ||
        fail "$prog.1 does not name $package $version in its footer"
    if command -v groff >/dev/null 2>&1; then
        groff -man -Tutf8 -ww -z "$page" 2>"$scratch/$prog.groff" || true
        [ ! -s "$scratch/$prog.groff" ] || fail "groff warns on $prog.1: $(cat "$scratch/$prog.groff")"
    fi
    if command -v mandoc >/dev/null 2>&1; then
        mandoc -Tlint -W warning "$page" >"$scratch/$prog.lint" 2>&1 ||
            fail "mandoc -Tlint on $prog.1: $(cat "$scratch/$prog.lint")"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install and package checks passed"
