#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test; SANITIZE=1
# runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
scripts=$(dirname "$0")
bash "$scripts/deps.sh" tests
dir=$(bash "$scripts/build.sh" all)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
. "$scripts/lsan-options.sh"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
