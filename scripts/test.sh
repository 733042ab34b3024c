#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test; SANITIZE=1
# runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
scripts=$(dirname "$0")
bash "$scripts/deps.sh" tests
dir=$(bash "$scripts/build.sh" all)
# The user's own options come after ours, and the sanitizers let a later
# option win.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
. "$scripts/lsan-options.sh"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
