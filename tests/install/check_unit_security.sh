#!/bin/bash
# The board units' sandbox, as systemd rates it: each service of
# packaging/systemd, as the instance cedar, scored by
# "systemd-analyze security --offline=yes". Each score must be the one
# packaging/README.md records for it (a changed sandbox changes its row),
# and no higher than the threshold there for this systemd version.
#
# Usage: check_unit_security.sh SOURCE_DIR [UNIT_FILE...]
# UNIT_FILE names other services to rate instead (a unit packaging/README.md
# has no row for is held to the threshold alone).
set -u
source_dir=$1
shift
. "$source_dir/tests/install/lib.sh"
need systemd-analyze

readme="$source_dir/packaging/README.md"
version=$(systemd-analyze --version | sed -n '1s/^systemd \([0-9]*\).*/\1/p')
threshold=$(sed -n 's/^| \([0-9]*\) and later | \([0-9.]*\) |$/\1 \2/p' "$readme" |
    awk -v v="$version" '$1 <= v { t = $2 } END { print t }')
[ -n "$threshold" ] || { echo "FAIL: packaging/README.md gives no threshold for systemd $version" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
units=("$@")
[ ${#units[@]} -gt 0 ] || units=("$source_dir"/packaging/systemd/*@.service)
for unit in "${units[@]}"; do
    name=$(basename "$unit" .service)
    instance="$scratch/${name}cedar.service"
    sed 's|@ZENTA_BINDIR@|/usr/bin|g' "$unit" >"$instance"
    report=$(cd "$scratch" && systemd-analyze security --offline=yes "./${name}cedar.service" 2>&1)
    score=$(printf '%s\n' "$report" | sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) .*/\1/p')
    if [ -z "$score" ]; then
        fail "$name.service: no score: $(printf '%s\n' "$report" | tail -n 3)"
        continue
    fi
    recorded=$(sed -n "s/^| \`$name.service\` | \([0-9.]*\) |.*/\1/p" "$readme")
    if [ -n "$recorded" ] || [ $# -eq 0 ]; then
        [ "$score" = "$recorded" ] ||
            fail "$name.service scores $score; packaging/README.md records ${recorded:-nothing}"
    fi
    awk -v s="$score" -v t="$threshold" 'BEGIN { exit !(s <= t) }' ||
        fail "$name.service scores $score, above the threshold $threshold for systemd $version"
    echo "$name.service: $score (threshold $threshold)"
done
finish "unit sandbox scores"
