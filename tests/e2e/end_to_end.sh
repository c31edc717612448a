#!/usr/bin/env bash
# The built program on a virtual X display, driven by xdotool: it opens a
# divider schematic named on its command line, a resistor is placed from
# the Components menu, the schematic is saved (Ctrl+S) and the program
# quits from the File menu. The saved file, read by the document core,
# still has the divider's nets; reopened and saved again it is byte for
# byte the same. A screenshot of the first session goes to the build folder.
# Every wait has a time limit: the test fails, it never hangs.
set -euo pipefail

program=$1
tool=$2
artifacts=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/velmoranth-e2e.XXXXXX")
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "end to end: $*" >&2
  exit 1
}

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export VELMORANTH_DATA_DIR="$work/data"
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

schematic="$work/divider.qvs"
"$tool" make-divider "$schematic" || fail "the divider could not be made"
"$tool" nets "$schematic" >/dev/null || fail "the made divider lacks its nets"

# Starts the program on the schematic and waits for its main window.
start_program() {
  "$program" "$schematic" >"$work/program.log" 2>&1 &
  program_pid=$!
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Velmoranth' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    sleep 0.2
  done
  [ -n "$window" ] || fail "no main window appeared"
  sleep 1
  xdotool windowfocus --sync "$window" || true
  sleep 0.5
}

# Quits from the File menu and waits for the program to end.
quit_program() {
  xdotool key --window "$window" alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not quit: $(cat "$work/program.log")"
  fi
  wait "$program_pid" || fail "the program ended with a fault: $(cat "$work/program.log")"
  program_pid=
}

# First session: a resistor from the Components menu, dropped into the
# page, then saved.
start_program
xdotool mousemove 700 420
sleep 0.3
xdotool key alt+c
sleep 0.5
xdotool key r
sleep 0.5
xdotool mousemove 720 430 click 1
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool key ctrl+s
sleep 1
"$tool" screenshot "$artifacts/velmoranth_end_to_end.png" || echo "end to end: no screenshot" >&2
quit_program
"$tool" nets "$schematic" || fail "the saved schematic lacks the divider's nets"

# Second session: the saved file reopens from the command line and is
# saved again (Ctrl+S): byte for byte the file the first session saved.
cp "$schematic" "$work/first-save.qvs"
start_program
xdotool key --window "$window" ctrl+s
sleep 1
quit_program
cmp "$work/first-save.qvs" "$schematic" || fail "saved again after a reopen, the schematic changed"
"$tool" nets "$schematic" >/dev/null || fail "the reopened schematic lacks the divider's nets"
echo "end to end: passed"
