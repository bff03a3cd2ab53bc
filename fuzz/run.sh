#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for a set time.
#
#   fuzz/run.sh TARGET SECONDS [JOBS] [-- LIBFUZZER OPTIONS...]
#
# TARGET is a name of fuzz/*_fuzz.cpp without the suffix (board_config,
# catalogue, user_file, settings, message_index, parse_number, dos_paths),
# or "all" for every target one after the other. JOBS (default 1) runs that
# many fuzzing processes side by side. The seed corpus fuzz/corpus/TARGET is
# only read; what the fuzzer finds goes to build-fuzz/corpus/TARGET, and a
# crashing input to build-fuzz/crash-TARGET-*. The build dir can be changed
# with FUZZ_BUILD_DIR. With JOBS above 1, job N writes its log to
# build-fuzz/logs/TARGET/fuzz-N.log; add the "Done N runs" lines of the logs
# for the executions of the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
target=$1
seconds=$2
jobs=${3:-1}
shift 2
[ $# -gt 0 ] && [ "$1" != "--" ] && shift
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
build=${FUZZ_BUILD_DIR:-build-fuzz}

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTA_FUZZ=ON -DZENTA_TESTS=OFF "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null

if [ "$target" = all ]; then
  targets=$(ls fuzz/*_fuzz.cpp | sed 's#fuzz/\(.*\)_fuzz.cpp#\1#')
else
  targets=$target
fi
for t in $targets; do
  cmake --build "$build" --target "${t}_fuzz" >/dev/null
  mkdir -p "$build/corpus/$t"
  echo "== $t: $seconds s, $jobs job(s)"
  parallel=()
  # Side by side, job N logs to $build/logs/TARGET/fuzz-N.log.
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  mkdir -p "$build/logs/$t"
  (cd "$build/logs/$t" && "../../bin/${t}_fuzz" -max_total_time="$seconds" "${parallel[@]}" \
    -artifact_prefix="../../crash-$t-" -print_final_stats=1 "$@" \
    "../../corpus/$t" "$OLDPWD/fuzz/corpus/$t")
done
