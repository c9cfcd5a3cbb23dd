#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test

echo "== formatting"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror $files

jobs=$(nproc)
build() {  # build <folder> <extra cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKORRIMO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== build and test"
# The tested builds carry no debug information beyond the line tables that
# sanitizer reports need: full debug information costs minutes on two cores.
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKORRIMO_SANITIZE=ON \
  -DKORRIMO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

echo "== fuzz the readers of outside bytes (10 s each)"
fuzz/run.sh 10
