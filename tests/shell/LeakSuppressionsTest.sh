#!/usr/bin/env bash
# The leak suppressions hide D-Bus's own leak and nothing more: a helper leaks
# on purpose in each place below, under the LSAN_OPTIONS that scripts/run.sh
# and scripts/test.sh give a sanitized program.
#
#   LeakSuppressionsTest.sh LSAN_OPTIONS_SH LEAKER
set -euo pipefail

scripts=$(cd "$(dirname "$1")" && pwd)
leaker=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A clone may live anywhere; the sanitizers split their options at spaces and
# colons.
ln -s "$scripts" "$work/scripts in a: folder"

# Where the helper leaks | the folder it takes the options from | the frame
# its leak report must name, or "suppressed" where no report may appear.
cases=(
  "own|$scripts|LeakInOwnCode"
  "qt|$scripts|qstrdup(char const*)"
  "lookalike|$scripts|routerip::test::LeakInLookalike()"
  "dbus|$scripts|suppressed"
  "dbus|$work/scripts in a: folder|suppressed"
)

failures=0
fail() { echo "FAIL: $*" >&2; cat "$work/err" >&2; failures=$((failures + 1)); }

for entry in "${cases[@]}"; do
  IFS='|' read -r where dir expected <<<"$entry"
  what="a leak in $where, options from $dir"
  status=0
  (
    . "$dir/lsan-options.sh"
    # Only to look at: the leak must be looked for, and what was suppressed told.
    export LSAN_OPTIONS="$LSAN_OPTIONS:detect_leaks=1:print_suppressions=1"
    exec "$leaker" "$where"
  ) 2>"$work/err" || status=$?

  # The templates that matched, one line each: count, bytes, template.
  used=$(sed -n '/^Suppressions used:/,/^---/{/^ *[0-9]/p}' "$work/err")
  if [ "$expected" = suppressed ]; then
    [ "$status" -eq 0 ] || { fail "$what: status $status"; continue; }
    ! grep -q 'ERROR: LeakSanitizer' "$work/err" || { fail "$what: reported"; continue; }
    [[ "$used" =~ ^\ *1\ +[0-9]+\ /libdbus-1\.so\.3\$$ ]] ||
      { fail "$what: not suppressed by /libdbus-1.so.3\$ alone"; continue; }
  else
    [ "$status" -ne 0 ] || { fail "$what: status 0"; continue; }
    grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$work/err" || { fail "$what: no report"; continue; }
    grep -E '^ +#[0-9]+ ' "$work/err" | grep -F "in $expected" >/dev/null || { fail "$what: the report does not name $expected"; continue; }
    [ -z "$used" ] || { fail "$what: a suppression matched"; continue; }
  fi
  echo "ok: $what"
done

[ "$failures" -eq 0 ] || { echo "leak suppressions: $failures failed" >&2; exit 1; }
echo "leak suppressions: ${#cases[@]} passed"
