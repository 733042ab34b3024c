#!/usr/bin/env bash
# The real program, unchanged, started by scripts/run.sh as a user starts it,
# on a real X server, in network and mount namespaces of its own: there the
# service's host name means 127.0.0.1 and a scripted server on the service's
# port stands in for the service. run.sh is pointed at BUILD_DIR, which must
# already be built: it may neither install nor build anything here.
#
#   EndToEndTest.sh RUN_SH BUILD_DIR PROGRAM SCRIPTED_SERVER PRINT_SERVICE_ADDRESS GRAB_WINDOW
set -euo pipefail

run_sh=$1
build_dir=$2
program=$(realpath -m -- "$3")
server=$4
service_address=$5
grab_window=$6

if [ -z "${E2E_INSIDE:-}" ]; then
  namespaces=(unshare --net --mount)
  [ "$(id -u)" -eq 0 ] || namespaces=(unshare --user --map-root-user --net --mount)
  E2E_INSIDE=1 exec "${namespaces[@]}" bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits for a condition, polling, for at most the given seconds.
wait_for() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
alive() { kill -0 "$1" 2>/dev/null; }
dead() { ! kill -0 "$1" 2>/dev/null; }
nonempty() { [ -s "$1" ]; }
program_identity() { stat -c '%d:%i:%Y' "$program"; }
built=$(program_identity) || fail "no program at $program: build this tree before its tests"

# Host, port, Host header and request target, from the one constant that
# holds the service's address.
mapfile -t service < <("$service_address")
[ "${#service[@]}" -eq 4 ] && [ -n "${service[0]}" ] || fail "no service address from $service_address"
host=${service[0]} port=${service[1]} host_header=${service[2]} target=${service[3]}

ip link set lo up
printf '127.0.0.1 localhost\n127.0.0.1 %s\n' "$host" > "$work/hosts"
mount --bind "$work/hosts" /etc/hosts

# Xvfb has a /tmp of its own: another run of this test, in another network
# namespace, takes the same display number, and the server names its socket,
# lock and keymap files in /tmp by it. Clients reach it by its abstract socket.
# Without -noreset it starts afresh whenever its last client leaves, and the
# next program to start finds no display while it does.
unshare --mount sh -c 'mount -t tmpfs tmpfs /tmp && exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset' \
  3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 30 nonempty "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

printf 'GET %s HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: %s\r\n\r\n' "$target" "$host_header" > "$work/expected-request"
printf 'HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\n203.0.113.7' > "$work/response"

# Starts the stand-in service; a hold file keeps it from answering until it exists.
start_server() { # RUN [HOLD_FILE]
  rm -f "$work/ready"
  "$server" "$port" "$work/request-$1" "${response:-$work/response}" "$work/ready" ${2:+"$2"} &
  server_pid=$!
  pids+=("$server_pid")
  wait_for 10 nonempty "$work/ready" || fail "the scripted server did not start"
}

# Waits for the server's end too: the next one listens on the same port.
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}

# run.sh execs the program, so this PID becomes the program's.
start_program() { # RUN [ARGUMENTS...]
  local run=$1; shift
  GETROUTERIP_BUILD_DIR=$build_dir bash "$run_sh" "$@" >"$work/out-$run" 2>"$work/err-$run" &
  program_pid=$!
  pids+=("$program_pid")
}

# Waits for a condition while the program runs; should the program, or run.sh
# before it, end first, the run fails with its status and error output.
await() { # RUN SECONDS WHAT CONDITION...
  local run=$1 seconds=$2 what=$3; shift 3
  wait_for "$seconds" either "$@" || fail "run $run: waited $seconds seconds for $what"
  "$@" && return 0
  local status=0
  wait "$program_pid" || status=$?
  cat "$work/err-$run" >&2
  fail "run $run: scripts/run.sh ended with status $status before $what"
}
either() { "$@" || dead "$program_pid"; }

window_shown() {
  window=$(timeout 10 xdotool search --onlyvisible --name '^Get Router IP Address$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ]
}

find_window() { # RUN
  await "$1" 60 'a window titled "Get Router IP Address"' window_shown
  local owner started
  owner=$(xdotool getwindowpid "$window") || owner=none
  [ "$owner" = "$program_pid" ] ||
    fail "run $1: the window belongs to process $owner, not to $program_pid that scripts/run.sh became"
  started=$(readlink "/proc/$program_pid/exe") || fail "run $1: the program ended as its window appeared"
  [ "$started" = "$program" ] || fail "run $1: scripts/run.sh started $started, not $program"
  [ "$(program_identity)" = "$built" ] ||
    fail "run $1: scripts/run.sh built the program again; it must find this tree built and keep its settings"
}

click_quit() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The button's centre: 121 + 69/2 across, 54 + 20/2 down the 94-high content
  # that stands below the menu bar.
  xdotool mousemove --window "$window" 155 $((HEIGHT - 94 + 64)) click 1
}

expect_exit_zero() { # RUN
  wait_for 30 dead "$program_pid" || fail "run $1: the program did not end"
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/err-$1" >&2; fail "run $1: exit status $status"; }
  # A sanitized program that leaks, or that recovers from an error, may still
  # end with status 0 under options of the user's.
  ! grep -q -E 'ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:' "$work/err-$1" ||
    { cat "$work/err-$1" >&2; fail "run $1: the sanitizers reported an error"; }
}

screenshot() { # RUN
  [ -n "${E2E_SCREENSHOT_DIR:-}" ] || return 0
  sleep 1 # only for the picture: time for the answer to reach the label
  "$grab_window" "$window" "$E2E_SCREENSHOT_DIR/getrouterip-$1.png" || true
}

# What the window shows, once two pictures half a second apart agree.
grab_settled() { # RUN FILE
  "$grab_window" "$window" "$2" || fail "run $1: could not grab the window"
  for _ in $(seq 120); do
    sleep 0.5
    mv "$2" "$2.before"
    "$grab_window" "$window" "$2" || fail "run $1: could not grab the window"
    cmp -s "$2" "$2.before" && return 0
  done
  fail "run $1: the window kept changing"
}

# The value that an answer leaves in the window, as a picture in
# $work/value-RUN.png. The service holds its answer until the window has
# settled, so that the value is known to have arrived once the picture
# changes from that one.
value_shown() { # RUN RESPONSE_FILE
  local run=$1
  response=$2 start_server "$run" "$work/hold-$run"
  start_program "$run"
  await "$run" 60 "a request to the service" nonempty "$work/request-$run"
  find_window "$run"
  grab_settled "$run" "$work/held-$run.png"
  touch "$work/hold-$run"
  local deadline=$((SECONDS + 60))
  until grab_settled "$run" "$work/value-$run.png"; ! cmp -s "$work/value-$run.png" "$work/held-$run.png"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "run $run: the window never showed an answer"
  done
  [ -z "${E2E_SCREENSHOT_DIR:-}" ] || cp "$work/value-$run.png" "$E2E_SCREENSHOT_DIR/getrouterip-$run.png"
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers ctrl+q
  expect_exit_zero "$run"
  stop_server
}

echo "run 1: a service that stalls, then answers; Quit button"
start_server 1 "$work/hold"
start_program 1
await 1 60 "a request to the service" nonempty "$work/request-1"
find_window 1
alive "$program_pid" || fail "run 1: the program ended while the service stalled"
cmp -s "$work/request-1" "$work/expected-request" || {
  od -c "$work/request-1" >&2
  fail "run 1: the request was not the expected bytes"
}
touch "$work/hold"
screenshot 1
click_quit
expect_exit_zero 1
[ "$(grep -c '^GET ' "$work/request-1")" -eq 1 ] || fail "run 1: more than one request"
stop_server

echo "run 2: Ctrl+Q"
start_server 2
start_program 2
find_window 2
await 2 30 "a request to the service" nonempty "$work/request-2"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+q
expect_exit_zero 2
stop_server

echo "run 3: nothing listens on the service's port, and the command line holds Qt options"
start_program 3 -platform offscreen
find_window 3
click_quit
expect_exit_zero 3

# Answers built to hurt: header blocks that once held the window for minutes,
# one within the header bound and one past it. The window must still take
# Ctrl+Q and end cleanly.
{
  printf 'HTTP/1.0 200 OK\r\n'
  for _ in $(seq 20000); do printf 'Set-Cookie: a=1\r\n'; done
  printf '\r\n203.0.113.7'
} > "$work/response-many-headers"
{
  printf 'HTTP/1.0 200 OK\r\nX-Pad: '
  head -c $((600 * 1024)) /dev/zero | tr '\0' 'p'
  printf '\r\n\r\n203.0.113.7'
} > "$work/response-huge-header"
run=4
for shape in many-headers huge-header; do
  echo "run $run: a service that answers with $shape; Ctrl+Q"
  response="$work/response-$shape" start_server "$run"
  start_program "$run"
  find_window "$run"
  await "$run" 30 "a request to the service" nonempty "$work/request-$run"
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers ctrl+q
  expect_exit_zero "$run"
  stop_server
  run=$((run + 1))
done

# A page that its server cuts short: eleven bytes promised, eight sent. The
# window must draw exactly what it draws for a whole page that reads
# "203.0.11…", and not what it draws for a whole "203.0.11".
printf 'HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n203.0.11' > "$work/response-cut"
printf 'HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n203.0.11\xe2\x80\xa6' > "$work/response-marked"
printf 'HTTP/1.0 200 OK\r\nContent-Length: 8\r\n\r\n203.0.11' > "$work/response-whole"
echo "run 6: a page cut short by its server shows its value with \"…\""
value_shown 6 "$work/response-cut"
value_shown 7 "$work/response-marked"
value_shown 8 "$work/response-whole"
cmp -s "$work/value-6.png" "$work/value-7.png" ||
  fail "run 6: a page cut short was not drawn as its value followed by \"…\""
! cmp -s "$work/value-6.png" "$work/value-8.png" ||
  fail "run 6: a page cut short was drawn like a whole one"

# The same cut, with the length in a header block opened by a bare CR, on the
# line after a CR LF.
printf 'HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11\r\r203.0.11' > "$work/response-bare-cr-cut"
echo "run 9: a page cut short after a header block opened by a bare CR shows its value with \"…\""
value_shown 9 "$work/response-bare-cr-cut"
cmp -s "$work/value-9.png" "$work/value-7.png" ||
  fail "run 9: a page cut short after a bare-CR block was not drawn as its value followed by \"…\""

echo "end to end: 7 passed, 0 failed"
