#!/usr/bin/env bash
# scripts/run.sh and scripts/test.sh with a package missing. A user who is not
# root, and has no sudo or one that refuses, is told what root has to run, and
# nothing is built; a user whose sudo works installs through it; root installs
# directly. Stubs stand in for dpkg-query, sudo, apt-get and cmake, so nothing
# is really installed or built, and no network is needed.
#
#   InstallWithoutRootTest.sh SCRIPTS_DIR
set -euo pipefail

scripts=$(realpath -- "$1")
missing=libasio-dev

# In /tmp, and open to all, since the scripts run as nobody when this test runs
# as root, and nobody may be unable to reach the source tree or $TMPDIR.
work=$(mktemp -d -p /tmp install-without-root.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/repo"
cp -R "$scripts" "$work/repo/scripts"
chmod -R a+rX "$work/repo"

fail() { echo "FAIL: $*" >&2; exit 1; }

# PATH holds just these, so that a real sudo, apt-get or cmake on this machine
# is never found.
mkdir "$work/tools" "$work/sudo-refuses" "$work/sudo-works"
for tool in bash dirname id grep cat env realpath nproc; do
  ln -s "$(command -v "$tool")" "$work/tools/$tool"
done
shell=$(command -v bash)
stub() { # FILE BODY
  printf '#!%s\n%s\n' "$shell" "$2" > "$1"
  chmod 755 "$1"
}
# The stubs record their calls in $CALLS; sudo, as the real one does, tells
# what it runs by SUDO_UID.
stub "$work/tools/dpkg-query" '[ "${!#}" = '"$missing"' ] && exit 1
printf "install ok installed"'
stub "$work/tools/apt-get" 'echo "${SUDO_UID:+sudo }apt-get $*" >> "$CALLS"'
stub "$work/tools/cmake" 'echo "cmake $*" >> "$CALLS"
exit 1'
stub "$work/tools/ctest" 'echo "ctest $*" >> "$CALLS"
exit 1'
stub "$work/sudo-refuses/sudo" 'echo "Sorry, user $(id -un) may not run sudo on this host." >&2
exit 1'
stub "$work/sudo-works/sudo" '[ "${1:-}" = -v ] && exit 0
SUDO_UID=$(id -u) exec "$@"'

# A user who is not root: nobody, when this test runs as root.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(unshare --user --map-root-user)

for script in run.sh test.sh; do
  for sudo in absent refuses works root; do
    name="$script, sudo $sudo"
    [ "$sudo" != root ] || name="$script, as root"
    home=$work/home-$script-$sudo
    mkdir "$home"
    # nobody may write here, so that a build folder would show.
    [ "$sudo" = root ] || [ "$(id -u)" -ne 0 ] || chown 65534:65534 "$home"
    path=$work/tools
    runner=("${as_user[@]}")
    case $sudo in
      refuses|works) path=$work/sudo-$sudo:$path ;;
      root) runner=("${as_root[@]}") ;;
    esac

    status=0
    "${runner[@]}" env -i PATH="$path" HOME="$home" CALLS="$home/calls" \
      GETROUTERIP_BUILD_DIR="$home/build" \
      "$work/tools/bash" "$work/repo/scripts/$script" >"$work/out" 2>"$work/err" || status=$?
    touch "$home/calls"
    report() {
      echo "--- status $status; standard output:"; cat "$work/out"
      echo "--- standard error:"; cat "$work/err"
      echo "--- calls:"; cat "$home/calls"
    } >&2

    ! grep -q 'command not found' "$work/err" || { report; fail "$name: a command was not found"; }
    case $sudo in
      absent|refuses)
        [ "$status" -ne 0 ] || { report; fail "$name: ended with status 0"; }
        grep -q "Missing packages: $missing" "$work/err" || { report; fail "$name: the missing package is not named"; }
        grep -qxF "  apt-get update && apt-get install -y --no-install-recommends $missing" "$work/err" ||
          { report; fail "$name: root's install command is not given"; }
        grep -q 'run this command again' "$work/err" || { report; fail "$name: no hint to run it again"; }
        [ ! -s "$home/calls" ] || { report; fail "$name: went on to install or build"; }
        [ ! -e "$home/build" ] || { report; fail "$name: created the build folder"; }
        ! grep -q '^Installing:' "$work/out" "$work/err" || { report; fail "$name: said it was installing"; }
        ;;&
      absent) grep -q 'sudo is not installed' "$work/err" || { report; fail "$name: does not say sudo is missing"; } ;;
      refuses) grep -q '^Sorry, user .* may not run sudo' "$work/err" || { report; fail "$name: sudo was not asked"; } ;;
      works|root)
        # The build stub fails, so the run ends there, just after the install.
        through=
        [ "$sudo" = root ] || through='sudo '
        grep -qx "${through}apt-get update -qq" "$home/calls" ||
          { report; fail "$name: no ${through}apt-get update"; }
        grep -qx "${through}apt-get install .* $missing" "$home/calls" ||
          { report; fail "$name: $missing not installed by ${through}apt-get"; }
        [ "$(grep -c apt-get "$home/calls")" -eq 2 ] || { report; fail "$name: apt-get run otherwise too"; }
        grep -q '^cmake ' "$home/calls" || { report; fail "$name: did not go on to build"; }
        ! grep -q 'Missing packages:' "$work/err" || { report; fail "$name: told to ask root"; }
        grep -qx "Installing: $missing" "$work/out" || { report; fail "$name: did not say what it installs"; }
        ;;
    esac
    echo "ok: $name"
  done
done
