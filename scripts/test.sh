#!/usr/bin/env bash
# Installs what the build needs, builds with warnings as errors, runs the whole test suite, then
# builds the core again with AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests,
# and finally runs every fuzz target of the readers for a short while over its kept corpus
# (tests/fuzz/corpus), so that a reader that crashes on an input found before fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAGADNIK_WERROR=ON
cmake --build build/ci -j "$jobs"
ctest --test-dir build/ci --output-on-failure -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAGADNIK_WERROR=ON \
  -DZAGADNIK_SANITIZE=ON -DZAGADNIK_CORE_ONLY=ON -DZAGADNIK_BENCH=OFF
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE cli

# About 20 s a target (9 targets) after a build of about two minutes.
FUZZ_JOBS=$jobs tests/fuzz/run.sh "${FUZZ_SECONDS:-20}"
