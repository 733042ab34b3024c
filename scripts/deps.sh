#!/usr/bin/env bash
# Installs, from Debian's packages, what this machine lacks for one use:
#   deps.sh program   building and running the program
#   deps.sh tests     that, and building and running the tests and benchmarks
# Needs root, or sudo; asks apt-get only when something is missing. Without
# either, it names what is missing and the command root runs to install it.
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
  # network namespace of its own; util-linux's setpriv also lets the install
  # test run these scripts as a user without root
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

# Fails before the caller builds, telling the user what root has to run.
cannot_install() {
  {
    echo "Missing packages: ${missing[*]}"
    echo "Installing them needs root, and $1. As root, run:"
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    echo "then run this command again."
  } >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || cannot_install "sudo is not installed"
  # sudo -v prompts as sudo itself would, so a user who has to type a password
  # passes, and the credentials it caches spare a second prompt; a user sudo
  # refuses stops here, before apt-get and before being told of an install.
  # sudo -n would turn that first user away.
  sudo -v || cannot_install "sudo refused"
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# Through env, since sudo drops the caller's environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
