#!/usr/bin/env bash
# Installs, from Debian's packages, what this machine lacks for one use:
#   deps.sh program   building and running the program
#   deps.sh tests     that, and building and running the tests and benchmarks
# Needs root, or sudo; asks apt-get only when something is missing.
set -euo pipefail

program_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libasio-dev
  fonts-dejavu-core
)
test_packages=(
  libgtest-dev
  # the benchmarks in bench/, built but not run by the tests
  libbenchmark-dev
  # the end-to-end test: a real X display, a window-level input tool, and a
  # network namespace of its own
  xvfb xauth xfonts-base xdotool iproute2 util-linux mount
)

case "${1:-}" in
  program) packages=("${program_packages[@]}") ;;
  tests) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 program|tests" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# Through env, since sudo drops the caller's environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
