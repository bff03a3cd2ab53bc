#!/usr/bin/env bash
# Installs a finished build the way a sysop's machine gets it and checks the
# result: `cmake --install` into a scratch DESTDIR, `cpack -G DEB` checked by
# lintian and installed with dpkg into a scratch root of its own (and removed
# again at the end), and from that root: every installed reference to another installed file,
# the programs (--version, a copy of the sample board), the board units
# (systemd-analyze verify, and their command run on a board), the README's
# crontab lines run as written, and every manual page rendered without a
# warning.
#
# Usage: check_install.sh BUILD_DIR SOURCE_DIR DEB_VERSION PACKAGE
# with ZENTA_PROGRAMS naming the programs the build makes.
# Exit status: 0 passed, 1 failed, 77 skipped (a tool it needs is missing;
# in CI that fails instead).
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR DEB_VERSION PACKAGE" >&2
    exit 1
fi
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
deb_version=$3
package=$4
version=${deb_version%-*}
. "$source/tests/install/lib.sh"

need dpkg dpkg-deb man groff cpack cmake lintian systemd-analyze logrotate tar gzip

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zenta-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
doc_rel=share/doc/$package
# The programs the build makes (ZENTA_PROGRAMS, set by the build's test).
read -r -a programs <<<"${ZENTA_PROGRAMS:-areakeep laurelboard}"

# The files every installation must have, below its prefix.
expect_tree() {
    local prefix=$1 what=$2
    local f
    for prog in "${programs[@]}"; do
        [ -f "$prefix/bin/$prog" ] && [ -x "$prefix/bin/$prog" ] || fail "$what: bin/$prog missing or not executable"
        [ -f "$prefix/share/man/man1/$prog.1.gz" ] || fail "$what: man1/$prog.1.gz missing"
        for f in "$prog@.service" "$prog@.timer"; do
            [ -f "$prefix/lib/systemd/system/$f" ] || fail "$what: lib/systemd/system/$f missing"
        done
    done
    for f in share/man/man5/zenta-files.5.gz "$doc_rel/README.md" "$doc_rel/copyright" \
        "$doc_rel/changelog.Debian.gz" "$doc_rel/examples/sample-board.tar.gz" \
        "$doc_rel/examples/zenta-board.conf" "$doc_rel/examples/zenta-sandbox.conf" \
        "$doc_rel/examples/zenta-tools.logrotate" \
        lib/sysusers.d/zenta-tools.conf share/bash-completion/completions/arealist \
        "$doc_rel/arealist-list.schema.json"; do
        [ -f "$prefix/$f" ] || fail "$what: $f missing"
    done
    cmp -s "$source/docs/README.sysop.md" "$prefix/$doc_rel/README.md" ||
        fail "$what: README.md is not docs/README.sysop.md"
    # Uncompressed pages, the developer's README and the board's rebuild
    # script are not what a sysop gets.
    if find "$prefix" \( -name '*.[1-8]' -o -name make_board.sh -o -name gen_board.py \) | grep .; then
        fail "$what: installs uncompressed pages or the sample board's build tools"
    fi
}

step "cmake --install into a scratch DESTDIR"
install_tree "$build" "$scratch/destdir"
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
[ "$(field Version)" = "$deb_version" ] || fail "Version is '$(field Version)', not $deb_version"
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

step "lintian"
# No error and no warning; the one accepted warning is overridden in the
# package with its reason (README.md lists it).
if lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$scratch/lintian.log" 2>&1; then
    grep -v 'running with root privileges' "$scratch/lintian.log" || true
else
    fail "lintian: $(grep -v 'running with root privileges' "$scratch/lintian.log")"
fi

step "dpkg: the .deb installed into a scratch root"
# A root of its own with an empty package database; the maintainer script
# runs outside it (DPKG_ROOT), as it does for an installation into a
# chroot. The C library is the host's, so dependencies are not asked for.
root="$scratch/root"
mkdir -p "$root/etc" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg_root() {
    dpkg --root="$root" --force-not-root --force-script-chrootless --force-depends \
        --log=/dev/null "$@"
}
dpkg_root -i "$deb" >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
[ "$(dpkg_root -s "$package" 2>/dev/null | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg did not leave $package installed: $(cat "$scratch/dpkg.log")"
grep -q '^zenta:' "$root/etc/passwd" 2>/dev/null ||
    fail "installing made no user zenta (the units run as it): $(cat "$scratch/dpkg.log")"
expect_tree "$root/usr" "installed .deb"
if dpkg-deb -c "$deb" | grep -v -E ' \./(usr/.*)?$' | grep -q .; then
    fail "the package puts files outside /usr"
fi
# What the package installs is what tests/install/package_files.txt lists:
# a file added to it or gone from it is a change of that list too.
diff "$source/tests/install/package_files.txt" <(dpkg-deb -c "$deb" | awk '{print $6}' | sort) \
    >"$scratch/files.diff" ||
    fail "the package's files are not those of tests/install/package_files.txt: $(cat "$scratch/files.diff")"
# The package's file list and the cmake --install tree agree.
diff <(cd "$root" && find usr | sort) <(cd "$scratch/destdir" && find usr | sort) >"$scratch/trees.diff" ||
    fail "the .deb and cmake --install install different files: $(cat "$scratch/trees.diff")"

step "installed references"
# Every installed path below /usr and every manual page named in an
# installed text (README, units, examples, pages) is installed too.
texts="$scratch/texts"
mkdir "$texts"
(cd "$root" && find usr -type f) | while read -r f; do
    case $f in
        */bin/*) continue ;;
        *.tar.gz) continue ;;
        *.gz) zcat "$root/$f" >"$texts/$(basename "$f" .gz)" ;;
        *) cp "$root/$f" "$texts/" ;;
    esac
done
grep -ohE '/usr/(bin|lib|share)/[A-Za-z0-9_.@/-]*[A-Za-z0-9_@]' "$texts"/* | sort -u | while read -r ref; do
    [ -e "$root$ref" ] || echo "$ref"
done >"$scratch/missing-paths"
[ ! -s "$scratch/missing-paths" ] || fail "installed files name files not installed: $(cat "$scratch/missing-paths")"
# Pages named as man:NAME(N) (units) or as \fBNAME\fR(N) (SEE ALSO) that
# belong to this package.
grep -ohE 'man:[a-z@.-]+\([1-8]\)|(areakeep|laurelboard|arealist|zenta-[a-z]+)(\\fR)?\([1-8]\)' "$texts"/* |
    sed -E 's/^man://; s/\\fR//' | sort -u | while read -r ref; do
    name=${ref%(*}
    section=${ref#*(}
    section=${section%)}
    case $name in
        areakeep | laurelboard | arealist | zenta-*)
            [ -f "$root/usr/share/man/man$section/$name.$section.gz" ] || echo "$ref" ;;
    esac
done >"$scratch/missing-pages"
[ ! -s "$scratch/missing-pages" ] || fail "installed files name pages not installed: $(cat "$scratch/missing-pages")"

step "installed programs: --version"
bin="$root/usr/bin"
for prog in "${programs[@]}"; do
    out=$("$bin/$prog" --version) || fail "$prog --version exited with $?"
    [[ "$out" == "$prog $version (zenta-tools)"* ]] || fail "$prog --version printed '$out'"
done
for prog in areakeep laurelboard; do
    out=$("$bin/$prog" --version)
    [[ "$out" == *", the screens of "* ]] || fail "$prog --version names no board release: '$out'"
done
# --version anywhere on the line answers alone: the run does not start (here
# in an empty directory, where a run would find no configuration).
mkdir "$scratch/empty"
for prog in "${programs[@]}"; do
    alone=$("$bin/$prog" --version)
    out=$(cd "$scratch/empty" && "$bin/$prog" --version /HELP </dev/null 2>&1) || fail "$prog --version /HELP exited with $?"
    [ "$out" = "$alone" ] || fail "$prog --version /HELP printed '$out'"
    [ -z "$(ls -A "$scratch/empty")" ] || fail "$prog created files where it found no board"
done

# A copy of the installed sample board: the directory holding ZENTACFG.INI is
# the board's home (C:\BBS), and the directory above it plays drive C.
new_board() {
    local dir=$1
    mkdir -p "$dir"
    tar -xzf "$root/usr/$doc_rel/examples/sample-board.tar.gz" -C "$dir"
    echo "$dir/board"
}
# Runs a program in a board's home with stdin closed and no command
# processor of the user's; the transcript goes to $scratch/NAME.txt.
board_run() {
    local board=$1 name=$2
    shift 2
    local status=0
    (cd "$board/BBS" && env -u COMSPEC SHELL=/bin/true ZENTA_DRIVES="C=$board" "$@" \
        </dev/null >"$scratch/$name.txt" 2>&1) || status=$?
    echo "$status"
}

step "installed programs: the sample board"
board=$(new_board "$scratch/sample")
status=$(board_run "$board" help "$bin/areakeep" /HELP)
[ "$status" -eq 0 ] || fail "areakeep /HELP on the sample board exited with $status"
grep -q "AREAKEEP for Orvane Zenta" "$scratch/help.txt" ||
    fail "areakeep /HELP showed no help screen: $(head -c 400 "$scratch/help.txt")"
status=$(board_run "$board" areakeep "$bin/areakeep" /1/2/3/ALL)
[ "$status" -eq 0 ] || fail "areakeep /1/2/3/ALL on the sample board exited with $status" \
    "$(tail -n 20 "$scratch/areakeep.txt")"
grep -q "All Done" "$scratch/areakeep.txt" || fail "areakeep /1/2/3/ALL did not finish"
for section in FILES/A FILES/B FILES/C BBS/CDROM/D; do
    [ -f "$board/$section/XFERFILE.BAK" ] || fail "areakeep kept no XFERFILE.BAK in $section"
done
status=$(board_run "$board" laurelboard "$bin/laurelboard")
[ "$status" -eq 0 ] || fail "laurelboard on the sample board exited with $status" \
    "$(tail -n 20 "$scratch/laurelboard.txt")"
[ -f "$board/BBS/MSGS/A/MSG00441" ] || fail "laurelboard posted no MSG00441 on the sample board"
tar -tzf "$root/usr/$doc_rel/examples/sample-board.tar.gz" >"$scratch/board.list"
grep -qx 'board/BBS/ZENTACFG.INI' "$scratch/board.list" ||
    fail "the installed sample board has no board/BBS/ZENTACFG.INI"

step "systemd units"
# Each template verified as an instance, and the timers of one board apart.
units="$scratch/units"
mkdir "$units"
for unit in "$root"/usr/lib/systemd/system/*@.*; do
    name=$(basename "$unit")
    cp "$unit" "$units/${name/@./@cedar.}"
done
if ! (cd "$units" && systemd-analyze verify --man=no ./*) >"$scratch/verify.log" 2>&1 ||
    [ -s "$scratch/verify.log" ]; then
    fail "systemd-analyze verify: $(cat "$scratch/verify.log")"
fi
# The sandbox drop-in of the examples, as a sysop adds it to each service.
for unit in "$units"/*@cedar.service; do
    mkdir "$unit.d"
    cp "$root/usr/$doc_rel/examples/zenta-sandbox.conf" "$unit.d/sandbox.conf"
done
if ! (cd "$units" && SYSTEMD_UNIT_PATH="$units:" systemd-analyze verify --man=no ./*.service) \
    >"$scratch/verify-dropin.log" 2>&1 || [ -s "$scratch/verify-dropin.log" ]; then
    fail "systemd-analyze verify with zenta-sandbox.conf: $(cat "$scratch/verify-dropin.log")"
fi
# The programs of one board start at different times, so they do not meet
# at the board's lock.
for prog in "${programs[@]}"; do
    sed -n 's/^OnCalendar=//p' "$units/$prog@cedar.timer"
done >"$scratch/calendars"
[ "$(sort -u "$scratch/calendars" | wc -l)" -eq ${#programs[@]} ] ||
    fail "the timers of one board do not start at ${#programs[@]} different times: $(cat "$scratch/calendars")"
for prog in "${programs[@]}"; do
    grep -q "^EnvironmentFile=/etc/zenta/%i.conf$" "$root/usr/lib/systemd/system/$prog@.service" ||
        fail "$prog@.service reads no /etc/zenta/%i.conf"
    grep -q "^User=zenta$" "$root/usr/lib/systemd/system/$prog@.service" ||
        fail "$prog@.service does not run as user zenta"
    # The sandbox: the board writable under its path, and the owners of its
    # files seen as they are (no PrivateUsers=).
    grep -q '^ProtectSystem=strict$' "$root/usr/lib/systemd/system/$prog@.service" &&
        grep -q '^ReadWritePaths=/srv/zenta/%i$' "$root/usr/lib/systemd/system/$prog@.service" ||
        fail "$prog@.service does not keep the file system read-only but /srv/zenta/%i"
    if grep -E '^(PrivateUsers|MemoryDenyWriteExecute)=' "$root/usr/lib/systemd/system/$prog@.service"; then
        fail "$prog@.service sets PrivateUsers= or MemoryDenyWriteExecute="
    fi
done
grep -q '^u zenta ' "$root/usr/lib/sysusers.d/zenta-tools.conf" || fail "sysusers.d makes no user zenta"

# The units' command on a board, as systemd runs it: its words with $$ as $,
# the options variable split into words, the environment from the board's
# settings file (the example one, pointed at a copy of the sample board).
unit_command() {
    local unit=$1
    local line
    line=$(sed -n 's/^ExecStart=//p' "$unit")
    local script=${line#*-c \'}
    script=${script%%\' *}
    script=${script//\$\$/\$}
    script=${script//\/usr\/bin\//$bin/}
    echo "$script"
}
# The words of the command after its script: "areakeep --quiet $AREAKEEP_OPTIONS".
unit_words() {
    local line
    line=$(sed -n 's/^ExecStart=//p' "$1")
    echo "${line##*\' }"
}
board=$(new_board "$scratch/unit-board")
conf="$scratch/cedar.conf"
sed -e "s#/srv/zenta/cedar#$board#g" -e 's#;D=/mnt/cdrom##' \
    "$root/usr/$doc_rel/examples/zenta-board.conf" >"$conf"
for prog in "${programs[@]}"; do
    unit="$root/usr/lib/systemd/system/$prog@.service"
    script=$(unit_command "$unit")
    default=$(sed -n 's/^Environment="\{0,1\}[A-Z_]*OPTIONS=\([^"]*\)"\{0,1\}$/\1/p' "$unit")
    status=0
    (
        set -a
        . "$conf"
        set +a
        umask "$(sed -n 's/^UMask=//p' "$unit")"  # the unit's own
        var=$(echo "$prog" | tr a-z A-Z)_OPTIONS
        # The words after the script as systemd gives them: $0, the unit's
        # own options (--quiet), then the options variable split.
        words=$(unit_words "$unit")
        words=${words/\$$var/${!var:-$default}}
        # shellcheck disable=SC2086
        env -u COMSPEC sh -c "$script" $words </dev/null
    ) >"$scratch/unit-$prog.txt" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$prog@.service's command ended with $status: $(tail -n 5 "$scratch/unit-$prog.txt")"
done
# --quiet in the command: the journal gets the summary, not the screen.
grep -q "All Done" "$scratch/unit-areakeep.txt" && fail "areakeep@.service's journal holds the screen transcript"
grep -q "^areakeep: Run of " "$scratch/unit-areakeep.txt" || fail "areakeep@.service's journal holds no summary"
[ -f "$board/FILES/A/XFERFILE.BAK" ] || fail "areakeep@.service's command did not clean section A"
[ -f "$board/BBS/MSGS/A/MSG00441" ] || fail "laurelboard@.service's command posted nothing"
# arealist's unit keeps the lists it publishes readable by the web server
# (the others' umask makes a new board file the board group's alone).
if [[ " ${programs[*]} " == *" arealist "* ]]; then
    [ -s "$board/BBS/ALLFILES.TXT" ] || fail "arealist@.service's command wrote no ALLFILES.TXT"
    [ "$(stat -c %a "$board/BBS/ALLFILES.TXT")" = 644 ] ||
        fail "arealist@.service's ALLFILES.TXT is mode $(stat -c %a "$board/BBS/ALLFILES.TXT"), not 644"
fi

step "crontab lines as written: README.md, areakeep(1), laurelboard(1)"
# The crontab lines of the README's crontab block and of the pages'
# examples, with the installation, the board and the log directory moved
# into the scratch root; run by /bin/sh as cron runs them. A good run prints
# nothing (no mail); a failed one prints the run's output and its status
# (mail), and the log keeps both.
render() { MANWIDTH=80 MANPAGER=cat MAN_DISABLE_SECCOMP=1 LC_ALL=C.UTF-8 man -l "$1" 2>/dev/null; }
sed -n '/^```crontab$/,/^```$/p' "$root/usr/$doc_rel/README.md" | sed '1d;$d' >"$scratch/cron-README"
for prog in areakeep laurelboard; do
    # A page's crontab lines: its MAILTO= line up to the first job line.
    render "$root/usr/share/man/man1/$prog.1.gz" | sed 's/^ *//' |
        sed -n '/^MAILTO=/,/^[0-9][0-9]* [0-9][0-9]* \* \* \* /p' >"$scratch/cron-$prog.1"
done
check_crontab() {
    local source=$1 jobs_wanted=$2
    local lines="$scratch/cron-$source"
    local board logs line
    [ -s "$lines" ] || { fail "$source has no crontab lines"; return; }
    board=$(new_board "$scratch/cron-board-$source")
    logs="$scratch/log-$source"
    mkdir -p "$logs"
    local cron_env=() cron_jobs=()
    while IFS= read -r line; do
        case $line in
            '' | '#'*) continue ;;
            MAILTO=*) continue ;;
            [A-Z]*=*) cron_env+=("$line") ;;
            *) cron_jobs+=("$(echo "$line" | cut -d' ' -f6- | sed 's/^ *//')") ;;
        esac
    done <"$lines"
    [ ${#cron_jobs[@]} -eq "$jobs_wanted" ] ||
        fail "$source: ${#cron_jobs[@]} crontab jobs, not $jobs_wanted"
    move_paths() {
        sed -e "s#/usr/bin/#$bin/#g" -e "s#/srv/zenta/cedar#$board#g" -e "s#/srv/zenta#$board#g" \
            -e "s#/var/log/zenta#$logs#g"
    }
    run_jobs() {
        local job env_line env_args=()
        for env_line in "${cron_env[@]}"; do
            env_args+=("$(echo "$env_line" | move_paths)")
        done
        for job in "${cron_jobs[@]}"; do
            env -i PATH=/usr/bin:/bin HOME="$scratch" "${env_args[@]}" \
                /bin/sh -c "$(echo "$job" | move_paths)" </dev/null || true
        done
    }
    local out
    out=$(run_jobs 2>&1)
    [ -z "$out" ] || fail "$source: the crontab lines printed on a good run (cron would mail): $out"
    local logged
    logged=$(cat "$logs"/*.log 2>/dev/null || true)
    [ -n "$logged" ] || fail "$source: the crontab's runs logged nothing"
    if grep -q areakeep "$lines"; then
        # --quiet: the run's summary, through its end, and no transcript.
        [[ "$logged" == *"areakeep: Ran the command processor"* ]] ||
            fail "$source: the log holds no finished areakeep run"
        [[ "$logged" != *"All Done"* ]] || fail "$source: the log holds the screen transcript"
    fi
    rm "$board/BBS/ZENTACFG.INI" "$board/BBS/LAURLCFG.DAT"
    out=$(run_jobs 2>&1)
    [[ "$out" == *"status 1"* ]] || fail "$source: a failed run did not say its status: $out"
    if grep -q areakeep "$lines"; then
        [[ "$out" == *"ZENTACFG.INI"* ]] || fail "$source: a failed run's output did not reach the mail: $out"
    fi
}
check_crontab README 2
check_crontab areakeep.1 1
check_crontab laurelboard.1 1

step "the logrotate snippet"
# Rotates a scratch log directory, as the sysop's copy rotates
# /var/log/zenta, with the log's owner the user running this test.
rotate="$scratch/rotate"
mkdir -p "$rotate/log"
echo "a night's run" >"$rotate/log/cedar-areakeep.log"
sed -e "s#/var/log/zenta#$rotate/log#g" -e "s/ zenta zenta$/ $(id -un) $(id -gn)/" \
    "$root/usr/$doc_rel/examples/zenta-tools.logrotate" >"$rotate/zenta-tools"
chmod 644 "$rotate/zenta-tools"
if ! logrotate -f -s "$rotate/state" "$rotate/zenta-tools" >"$rotate/out" 2>&1; then
    fail "logrotate refused the snippet: $(cat "$rotate/out")"
fi
[ "$(cat "$rotate/log/cedar-areakeep.log.1" 2>/dev/null)" = "a night's run" ] ||
    fail "logrotate did not keep the log as cedar-areakeep.log.1: $(ls "$rotate/log")"
[ -f "$rotate/log/cedar-areakeep.log" ] && [ "$(stat -c %a "$rotate/log/cedar-areakeep.log")" = 640 ] ||
    fail "logrotate made no new cedar-areakeep.log of mode 640"

step "arealist's bash completion"
# Every option --help tells is completed, and an option's value by its kind.
completion="$root/usr/share/bash-completion/completions/arealist"
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _arealist
             printf "%s\n" "${COMPREPLY[@]}"' bash "$completion" "$@"
}
for option in $("$bin/arealist" --help | grep -o -- '^  --[a-z-]*' | sed 's/^ *//'); do
    complete_words arealist "$option" | grep -qx -- "$option" || fail "completion lacks $option"
done
[ "$(complete_words arealist --files-bbs-style '' | tr '\n' ' ')" = "common dir " ] ||
    fail "completion of --files-bbs-style: $(complete_words arealist --files-bbs-style '')"
[ "$(complete_words arealist --sections Q)" = Q ] || fail "completion of --sections Q"

step "man pages"
export MANWIDTH=80 MANPAGER=cat PAGER=cat MAN_DISABLE_SECCOMP=1 LC_ALL=C.UTF-8
for page in "$root"/usr/share/man/man*/*.gz; do
    name=$(basename "$page" .gz)
    if ! man -l "$page" >"$scratch/$name.txt" 2>"$scratch/$name.err"; then
        fail "man -l $name failed: $(cat "$scratch/$name.err")"
        continue
    fi
    [ ! -s "$scratch/$name.err" ] || fail "man -l $name warned: $(cat "$scratch/$name.err")"
    zcat "$page" | groff -man -t -Tutf8 -ww -z 2>"$scratch/$name.groff" || true
    [ ! -s "$scratch/$name.groff" ] || fail "groff warns on $name: $(cat "$scratch/$name.groff")"
    grep -q "$package $version" "$scratch/$name.txt" ||
        fail "$name does not name $package $version in its footer"
    case $name in
        zenta-files.5) continue ;;
    esac
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" \
        DIAGNOSTICS EXAMPLES NOTES "SEE ALSO"; do
        grep -q "^$heading\$" "$scratch/$name.txt" || fail "$name has no $heading section"
    done
    sed -n '/^SEE ALSO$/,/^[A-Z]/p' "$scratch/$name.txt" | grep -q 'zenta-files(5)' ||
        fail "$name does not name zenta-files(5) under SEE ALSO"
    for word in ZENTA_DRIVES --dry-run --version "zenta-files(5)"; do
        grep -q -- "$word" "$scratch/$name.txt" || fail "$name never mentions $word"
    done
    case $name in
        areakeep.1 | laurelboard.1)
            for word in COMSPEC SHELL; do
                grep -q -- "$word" "$scratch/$name.txt" || fail "$name never mentions $word"
            done ;;
    esac
done

step "dpkg: the package removed again"
dpkg_root -r "$package" >"$scratch/dpkg-remove.log" 2>&1 || fail "dpkg -r: $(cat "$scratch/dpkg-remove.log")"
left=$(cd "$root" && find . -path ./var -prune -o -path ./etc -prune -o -type f -print)
[ -z "$left" ] || fail "removing the package left files behind: $left"

finish "install and package checks"
