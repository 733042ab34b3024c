#!/usr/bin/env bash
# Builds into build/ (RelWithDebInfo), or build-asan/ with SANITIZE=1 (Debug,
# AddressSanitizer and UndefinedBehaviorSanitizer); GETROUTERIP_BUILD_DIR names
# another folder.
#   build.sh program   only the program; prints its path
#   build.sh all       the program, the tests and the benchmarks; prints the folder
# Progress goes to standard error, so that standard output is just the answer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${SANITIZE:-0}" = 1 ]; then
  dir=$root/build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DGETROUTERIP_SANITIZE=ON)
else
  dir=$root/build
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
[ -z "${GETROUTERIP_BUILD_DIR:-}" ] || dir=$(realpath -m -- "$GETROUTERIP_BUILD_DIR")

case "${1:-}" in
  program)
    # A folder already configured, perhaps with the tests, keeps its settings:
    # other flags would rebuild all of it. One whose configure failed is tried again.
    if [ ! -f "$dir/build.ninja" ]; then
      cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
    fi
    cmake --build "$dir" --target getrouterip >&2
    cat "$dir/program-path"
    ;;
  all)
    cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" -DGETROUTERIP_TESTS=ON >&2
    cmake --build "$dir" >&2
    echo "$dir"
    ;;
  *) echo "usage: $0 program|all" >&2; exit 2 ;;
esac
