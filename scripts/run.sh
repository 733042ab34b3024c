#!/usr/bin/env bash
# Installs what building and running the program needs and is missing, builds
# the program alone, and starts it with this command's arguments.
set -euo pipefail
scripts=$(dirname "$0")
bash "$scripts/deps.sh" program
program=$(bash "$scripts/build.sh" program)
exec "$program" "$@"
