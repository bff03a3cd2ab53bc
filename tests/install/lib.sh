# Shared by the install and manual-page tests (sourced, not run).
#
# need TOOL...   skips the test (status 77) when a tool is missing; in CI
#                (CI=true) a missing tool fails it instead, since .ci/run
#                installs every tool these tests use.
# fail TEXT      counts a failed check and says which; finish ends the test.
# step TEXT      names the next group of checks in the log.
# install_tree BUILD DESTDIR   cmake --install of BUILD below DESTDIR/usr.

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
step() { echo "== $*"; }

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 && continue
        if [ "${CI:-}" = true ]; then
            echo "FAIL: $tool is not installed (.ci/run must install it)" >&2
            exit 1
        fi
        echo "skipped: $tool is not installed"
        exit 77
    done
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "${1:-checks} passed"
    exit 0
}

install_tree() {
    local build=$1 destdir=$2
    DESTDIR="$destdir" cmake --install "$build" --prefix /usr >"$destdir.log" 2>&1 || {
        cat "$destdir.log" >&2
        echo "FAIL: cmake --install failed" >&2
        exit 1
    }
}
