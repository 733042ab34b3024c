#!/usr/bin/env bash
# Installs what building and running the program needs and is missing, builds
# the program alone, and starts it with this command's arguments.
set -euo pipefail
scripts=$(dirname "$0")
bash "$scripts/deps.sh" program
program=$(bash "$scripts/build.sh" program)
# Always: a plain program ignores it, and the end-to-end test starts a
# sanitized one from build-asan/ without SANITIZE=1.
. "$scripts/lsan-options.sh"
exec "$program" "$@"
