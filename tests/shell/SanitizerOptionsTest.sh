#!/usr/bin/env bash
# scripts/test.sh hands the tests its sanitizer options and keeps the user's
# own after them, so that the user's win. Stubs stand in for dpkg-query,
# cmake and ctest, so nothing is installed, built or run.
#
#   SanitizerOptionsTest.sh SCRIPTS_DIR
set -euo pipefail

scripts=$(realpath -- "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tools"
for tool in bash dirname id grep cat env realpath nproc; do
  ln -s "$(command -v "$tool")" "$work/tools/$tool"
done
stub() { # NAME BODY
  printf '#!%s\n%s\n' "$(command -v bash)" "$2" > "$work/tools/$1"
  chmod 755 "$work/tools/$1"
}
stub dpkg-query 'printf "install ok installed"'
stub cmake 'exit 0'
stub ctest 'printf "ASAN_OPTIONS=%s\nUBSAN_OPTIONS=%s\nLSAN_OPTIONS=%s\n" \
  "${ASAN_OPTIONS-unset}" "${UBSAN_OPTIONS-unset}" "${LSAN_OPTIONS-unset}" > "$SEEN"'

fail() { echo "FAIL: $*" >&2; echo "--- the tests saw:" >&2; cat "$work/seen" >&2; exit 1; }

# USER'S OPTIONS (as env assignments) -> the three lines the tests must see
check() { # NAME EXPECTED ASSIGNMENT...
  local name=$1 expected=$2
  shift 2
  rm -f "$work/seen"
  env -i PATH="$work/tools" HOME="$work" SEEN="$work/seen" GETROUTERIP_BUILD_DIR="$work/build" "$@" \
    "$work/tools/bash" "$scripts/test.sh" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; fail "$name: test.sh failed"; }
  [ "$(cat "$work/seen")" = "$expected" ] || { echo "--- expected:" >&2; echo "$expected" >&2; fail "$name"; }
  echo "ok: $name"
}

supp="suppressions='$scripts/lsan.supp'"
check "no options of the user's" "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS=$supp"
check "the user's options come last" "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:abort_on_error=1:verbosity=1
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:halt_on_error=0
LSAN_OPTIONS=report_objects=1:$supp" \
  ASAN_OPTIONS=abort_on_error=1:verbosity=1 UBSAN_OPTIONS=halt_on_error=0 LSAN_OPTIONS=report_objects=1
check "empty options are none" "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS=$supp" \
  ASAN_OPTIONS= UBSAN_OPTIONS=
