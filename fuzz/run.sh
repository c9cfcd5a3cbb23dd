#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#   fuzz/run.sh            15 seconds each (what CI does)
#   fuzz/run.sh 3600       an hour each
# New inputs that reach new code are kept in build-fuzz/corpus/<target>/,
# so a later run goes on from there; a crash leaves its input in
# build-fuzz/crash-<target>-* to replay with build-fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
# Set up afresh each run (the corpus stays): a folder may still hold the
# settings of an earlier configuration from another source folder.
cmake --fresh -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORRIMO_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)"

# Longest inputs worth trying: a contact record with its selector byte, a
# settings record with room to spare; contact files of a megabyte, so that a
# reader that slows down more than in step with its input shows.
declare -A max_len=([records]=5000 [notes]=4096 [settings]=64 [hand_off]=4096 [file_names]=512 [vcard]=1048576 [csv]=1048576 [journal]=8192)
# Seconds one input may take: every reader is linear, and a megabyte takes
# well under a second even instrumented.
timeout=10
for target in records notes settings hand_off file_names vcard csv journal; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/fuzz_$target.log"
  echo "== fuzz_$target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout="$timeout" \
    -artifact_prefix="build-fuzz/crash-$target-" "build-fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz_$target found a failure (input kept as build-fuzz/crash-$target-*)"
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "$log" || true
done
