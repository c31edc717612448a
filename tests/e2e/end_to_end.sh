#!/usr/bin/env bash
# The built program on a virtual X display, driven by xdotool as a user
# drives it: it opens a new schematic named on its command line; the DC
# source, the resistor, the capacitor and a ground are placed from the
# menus, the divider's wires are drawn by clicks after the W key, the
# schematic is saved (Ctrl+S) and the program quits from the File menu.
# The saved file, read by the document core, has the divider's nets;
# reopened and saved again it is byte for byte the same. A screenshot of
# the first session goes to the build folder.
# A label session edits R1's value through its label and names the wire
# from R1 to C1 in "Wire Properties".
# A library session places a block of a symbol file of our own, once
# through the symbol library sheet and once from the "Symbol Files" pane.
# A fourth session presses F5 on a divider: the engine runs beside the
# program and its output lands beside the schematic. A fifth copies a
# part from one schematic into another. A sixth runs an RC low pass and
# finds its traces in the waveform window it opens. Another runs a
# divider saved with a three-point temperature sweep. Another descends
# into the block of the shipped hierarchical example, quits, and opens the
# example again: its workspace brings the block's window back. A last one
# turns on a marching transient and an AC sweep in the setup sheet of the
# example with a pulse source added, and finds both graphs with their x
# labels. In a fresh copy of the hierarchical example the block's window,
# descended into, shows the block's own instance netlist under "&Netlist".
# A wire session brings a second wire onto a pin where a wire already
# ends, in line with it, and reads the netlist back: the part stays on its
# node.
# A diode clamp's graph windows, new and brought back by the workspace,
# show their whole graphs.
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
  if [ -n "${VEL_E2E_KEEP:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "end to end: $*" >&2
  exit 1
}

# A display of its own: Xvfb picks a free number and writes it to fd 3.
# Without -noreset the server resets when the program quits, its last
# client, and refuses the restarted program while it does (seen on a
# loaded machine: "could not connect to display").
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# No session bus: without an address the toolkit's accessibility bridge has
# D-Bus launch one for the display, and a start can wait on that launch
# (seen when other programs use the machine's displays at the same time).
# The test needs none.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export VELMORANTH_DATA_DIR="$work/data"
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
# The program keeps the screen places of its named widgets here.
export VELMORANTH_WIDGET_MAP="$work/widgets.txt"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

schematic="$work/divider.qvs"
"$tool" make-empty "$schematic" || fail "the new schematic could not be made"

# Keys for the main window, released through the server's keyboard after.
# xdotool sends a key through the server (XTEST) only while the window it
# is given holds the input focus, and as a synthetic event to the window
# otherwise. A key that opens a dialog before xdotool lets go of it (the
# Release program is that quick) has its release sent synthetically: the
# server keeps the key down, and on this display, shared by every session,
# the next press of that key never arrives (after Ctrl+F, Alt+F reached
# the program as a lone Alt, which enters the menu bar with no menu open).
# A release of a key that is up sends nothing.
main_keys() {
  local keys
  xdotool key --window "$window" "$@"
  for keys in "$@"; do
    xdotool keyup "$keys"
  done
}

# Ctrl+S, then a bounded wait until the file has been written again.
save() {
  local before
  before=$(stat -c %.9Y "$schematic")
  main_keys ctrl+s
  for _ in $(seq 50); do
    sleep 0.1
    [ "$(stat -c %.9Y "$schematic")" != "$before" ] && return 0
  done
  fail "Ctrl+S did not save the schematic: $(cat "$work/program.log")"
}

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
  sleep 0.3
}

# Quits from the File menu and waits for the program to end.
quit_program() {
  main_keys alt+f
  sleep 0.4
  xdotool key x
  for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    "$tool" screenshot "$artifacts/velmoranth_quit_failed.png" || true
    fail "the program did not quit (see velmoranth_quit_failed.png): $(cat "$work/program.log")"
  fi
  wait "$program_pid" || fail "the program ended with a fault: $(cat "$work/program.log")"
  program_pid=
}

# Places a part with the pointer at screen (x, y): the menu keys given
# start the placing there, a click drops the part, Esc ends the placing.
place() {
  local x=$1 y=$2
  shift 2
  xdotool mousemove "$x" "$y"
  sleep 0.2
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.25
  done
  xdotool mousemove "$x" "$y" click 1
  sleep 0.2
  xdotool key Escape
  sleep 0.2
}

# A wire through the given screen points: W, then a click at each point
# (a point equal to the one before is left out). It ends by itself on a
# pin or a wire; Esc then leaves the wire mode.
wire() {
  local last=
  xdotool key w
  sleep 0.2
  while [ $# -ge 2 ]; do
    if [ "$1,$2" != "$last" ]; then
      xdotool mousemove "$1" "$2" click 1
      sleep 0.2
    fi
    last="$1,$2"
    shift 2
  done
  xdotool key Escape
  sleep 0.2
}

# The program keeps the screen places of its named widgets in its map.
mapped_centre() {
  local line x y w h
  [ -s "$VELMORANTH_WIDGET_MAP" ] || return 1
  line=$(awk -v name="$1" '$1 == name { print; exit }' "$VELMORANTH_WIDGET_MAP")
  [ -n "$line" ] || return 1
  read -r _ x y w h <<<"$line"
  [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ] || return 1
  echo "$((x + w / 2)) $((y + h / 2)) $x"
}
# The centre and left edge of a mapped place once the map shows it (a
# bounded wait).
wait_mapped() {
  local at
  for _ in $(seq 50); do
    at=$(mapped_centre "$1") && { echo "$at"; return 0; }
    sleep 0.1
  done
  return 1
}
# A control by its name, clicked once it is in sight and holds its place
# (a page just shown is still being laid out): a check box on its box at
# the left end (beyond its text a click does nothing), anything else in
# its middle. The second argument is what a failure says; the screen is
# kept as velmoranth_click_failed.png.
click_mapped() {
  local at before=
  for _ in $(seq 20); do
    at=$(wait_mapped "$1") || {
      "$tool" screenshot "$artifacts/velmoranth_click_failed.png" || true
      fail "${2:-no $1 in sight} (see velmoranth_click_failed.png): $(cat "$work/program.log")"
    }
    [ "$at" = "$before" ] && break
    before=$at
    sleep 0.3
  done
  read -r cx cy left <<<"$at"
  [[ "$1" == check_* ]] && cx=$((left + 8))
  xdotool mousemove "$cx" "$cy" click 1
  sleep 0.3
}
# The shipped examples, which several sessions open in copies.
examples="$(cd "$(dirname "$0")/../../data/Examples" && pwd)"
# The hierarchical example, copied into the folder "$work/$1" with
# the filter schematic its block X1 names by file name alone, opened
# (schematic names it); a click on the empty page and Esc give the view the
# keys, then the pointer walks over X1's rectangle, where the helper's
# reading of the page puts it, pressing D (which acts only over a block)
# until a tab titled "... (Subcircuit Schematic) - X1" is in the map.
# child_tab names that tab, empty when none opened.
descend_into_x1() {
  local folder=$work/$1 view_line view_x view_y x1_left x1_top x1_right x1_bottom x y
  mkdir -p "$folder"
  cp "$examples/Hierarchy.qvs" "$examples/HierarchyFilter.qvs" "$folder/"
  schematic="$folder/Hierarchy.qvs"
  read -r x1_left x1_top x1_right x1_bottom <<<"$("$tool" dump "$schematic" |
    awk '/^[0-9]/ { rect = $7 } /^  label 3 "X1"$/ { gsub(",", " ", rect); print rect; exit }')"
  [ -n "$x1_bottom" ] || fail "the hierarchical example holds no block X1: $("$tool" dump "$schematic" || true)"
  rm -f "$VELMORANTH_WIDGET_MAP"
  start_program
  wait_mapped SchematicView >/dev/null || fail "the schematic view is not in the widget map"
  view_line=$(awk '$1 == "SchematicView" { print; exit }' "$VELMORANTH_WIDGET_MAP")
  read -r _ view_x view_y _ _ <<<"$view_line"
  xdotool mousemove $((view_x + 700)) $((view_y + 420)) click 1
  sleep 0.3
  xdotool key Escape
  child_tab=
  for y in $(seq $((x1_top + 4)) 4 $((x1_bottom - 2))); do
    for x in $(seq $((x1_left + 4)) 8 $((x1_right - 4))); do
      xdotool mousemove $((view_x + x)) $((view_y + y))
      sleep 0.02
      xdotool key d
    done
    sleep 0.3
    child_tab=$(awk 'index($1, "tab/") == 1 && index($1, "(Subcircuit_Schematic)_-_X1") { print $1; exit }' "$VELMORANTH_WIDGET_MAP")
    [ -n "$child_tab" ] && return 0
  done
  return 0
}
# First session: the divider placed and wired in a new schematic, saved.
start_program
# The library panes take the window's left side; the page lies right of
# them.
dx=250
xdotool mousemove $((700 + dx)) 420 click 1
sleep 0.3
xdotool key Escape
# Above the page's title block, in the window's view of the page.
place $((330 + dx)) 150 alt+c r             # R1
place $((520 + dx)) 150 alt+c c             # C1
place $((200 + dx)) 230 alt+g Return        # V1, the first generator
place $((420 + dx)) 318 alt+c g g Return    # a ground (after "Place New &Graph")
save
eval "$("$tool" locate "$schematic" R1 $((330 + dx)) 150)" || fail "the placed parts were not found: $(cat "$work/program.log")"
bus=$((GND1_1_Y - 2 * PITCH))
wire "$V1_1_X" "$V1_1_Y" "$V1_1_X" "$R1_1_Y" "$R1_1_X" "$R1_1_Y"
wire "$R1_2_X" "$R1_2_Y" "$C1_1_X" "$R1_2_Y" "$C1_1_X" "$C1_1_Y"
wire "$V1_2_X" "$V1_2_Y" "$V1_2_X" "$bus" "$GND1_1_X" "$bus" "$GND1_1_X" "$GND1_1_Y"
wire "$C1_2_X" "$C1_2_Y" "$C1_2_X" "$bus" "$GND1_1_X" "$bus"
save
"$tool" screenshot "$artifacts/velmoranth_end_to_end.png" || echo "end to end: no screenshot" >&2
quit_program
"$tool" nets "$schematic" || fail "the saved schematic lacks the divider's nets"

# Second session: the saved file reopens from the command line and is
# saved again (Ctrl+S): byte for byte the file the first session saved.
cp "$schematic" "$work/first-save.qvs"
start_program
save
quit_program
cmp "$work/first-save.qvs" "$schematic" || fail "saved again after a reopen, the schematic changed"
"$tool" nets "$schematic" >/dev/null || fail "the reopened schematic lacks the divider's nets"
# Third session: R1 double-clicked, its resistance typed over, OK, saved;
# read back, its value label holds the new value. Then R1 again with 10k
# and Cancel: saved again, the file is byte for byte the one before.
edit_r1() {
  xdotool mousemove $(((R1_1_X + R1_2_X) / 2)) "$R1_1_Y"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  local sheet=
  for _ in $(seq 50); do
    sheet=$(xdotool search --onlyvisible --name '^Resistor Properties$' 2>/dev/null | head -n 1 || true)
    [ -n "$sheet" ] && break
    sleep 0.1
  done
  [ -n "$sheet" ] || fail "a double click on R1 opened no resistor sheet: $(cat "$work/program.log")"
  # Without a window manager the new window is given the keys by hand.
  xdotool windowfocus --sync "$sheet" || true
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 50 "$1"
  sleep 0.2
  xdotool key "$2"
  sleep 0.5
  xdotool windowfocus --sync "$window" || true
  sleep 0.2
}
start_program
edit_r1 4k7 Return
save
cp "$schematic" "$work/edited.qvs"
edit_r1 10k Escape
save
quit_program
[ "$("$tool" label "$work/edited.qvs" R1 2)" = "4k7" ] ||
  fail "R1's value after OK is not 4k7: $("$tool" label "$work/edited.qvs" R1 2)"
cmp "$work/edited.qvs" "$schematic" || fail "a cancelled edit changed the saved schematic"

# Label session: a double click on R1's value label opens "Component
# Value", "2k" and Enter; a double click on the wire from R1 to C1 opens
# "Wire Properties", its name "vout", OK; Ctrl+S. Read back, R1 holds 2k
# and every wire of that net, and only of that net, is named vout.
wait_window() {
  local found=
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
eval "$("$tool" locate "$schematic" R1 $((330 + dx)) 150)" || fail "R1 was not found on the reopened page"
xdotool mousemove "$R1_VALUE_X" "$R1_VALUE_Y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
value_dialog=$(wait_window '^Component Value$') ||
  fail "a double click on R1's value label opened no \"Component Value\": $(cat "$work/program.log")"
xdotool windowfocus --sync "$value_dialog" || true
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 50 2k
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$window" || true
sleep 0.2
xdotool mousemove $(((R1_2_X + C1_1_X) / 2)) "$R1_2_Y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wire_dialog=$(wait_window '^Wire Properties$') ||
  fail "a double click on the wire from R1 to C1 opened no \"Wire Properties\": $(cat "$work/program.log")"
xdotool windowfocus --sync "$wire_dialog" || true
click_mapped edit_1048 "\"Wire Properties\" shows no net name box"
xdotool key ctrl+a
xdotool type --delay 50 vout
"$tool" screenshot "$artifacts/velmoranth_wire_properties.png" || echo "end to end: no screenshot of the wire dialog" >&2
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$window" || true
sleep 0.2
save
quit_program
[ "$("$tool" label "$schematic" R1 2)" = "2k" ] ||
  fail "R1's value after the label edit is not 2k: $("$tool" label "$schematic" R1 2)"
nets=$("$tool" net-names "$schematic") || fail "the nets of the saved schematic could not be read"
echo "$nets" | grep -q '^C1\.1 R1\.2 | vout$' || fail "the net of R1 and C1 is not named vout throughout: $nets"
[ "$(echo "$nets" | grep -c vout)" = 1 ] || fail "vout names more than one net: $nets"

# Library session: a symbol file of our own, holding the block "E2E
# Block" and written by the library's own symbol file writer, in a data
# folder of its own whose symbol list names it (a first start reads the
# lists). On a new schematic "Component &Library..." opens the symbol
# library sheet (captioned with the bare product name): Cancel closes it
# and places nothing. Opened again, its "Place Symbol"
# floats the block, a click on the page drops it and Ctrl+S saves: the
# file holds the library part with its designator. Then, in the "Symbol
# Files" pane, a double click opening the file's row and another on the
# block's row float another, dropped by a click and saved: the page holds
# both, each with a designator of its own and both with the block's own
# model. Between the two the block is opened in the symbol editor from
# the pane, a line drawn and a pin placed and named there with the mouse,
# and saved: the second block carries them. A screenshot shows the panes,
# others the editor and its "Pin Properties".
# Every place is taken from the program's map of its named widgets.
library_data="$work/library-data"
mkdir -p "$library_data/Default" "$library_data/System"
block_model=$("$tool" make-symbol-library "$library_data/System/E2E Parts.qvm") && [ -n "$block_model" ] ||
  fail "the symbol library could not be made"
printf 'E2E Parts.qvm\r\n' >"$library_data/Default/VelmoranthSymbolList.txt"
schematic="$work/library.qvs"
"$tool" make-empty "$schematic" || fail "the schematic for the library parts could not be made"
program_data=$VELMORANTH_DATA_DIR
export VELMORANTH_DATA_DIR="$library_data"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + dx)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
open_library_sheet() {
  main_keys alt+c
  sleep 0.4
  xdotool key l
  place_button=$(wait_mapped button_1251) ||
    fail "\"Component &Library...\" opened no symbol library sheet with \"Place Symbol\": $(cat "$work/program.log")"
}
sheet_closed() {
  for _ in $(seq 50); do
    mapped_centre button_1251 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}
# First Cancel, in the sheet's bottom right corner: the sheet closes and
# nothing is placed.
open_library_sheet
"$tool" screenshot "$artifacts/velmoranth_library_sheet.png" || echo "end to end: no screenshot" >&2
library_sheet=$(xdotool search --onlyvisible --name '^Velmoranth$' 2>/dev/null | grep -vx "$window" | head -n 1 || true)
[ -n "$library_sheet" ] || fail "the symbol library sheet has no window of its own"
eval "$(xdotool getwindowgeometry --shell "$library_sheet")"
xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 28)) click 1
sheet_closed || fail "Cancel did not close the symbol library sheet"
xdotool windowfocus --sync "$window" || true
sleep 0.2
save
[ -z "$("$tool" library-parts "$schematic")" ] || fail "a cancelled symbol library sheet placed a part"
open_library_sheet
read -r px py _ <<<"$place_button"
xdotool mousemove "$px" "$py" click 1
sheet_closed || fail "\"Place Symbol\" did not close the symbol library sheet"
xdotool windowfocus --sync "$window" || true
# The block floats with the pointer; a click drops it, Esc ends the placing.
drop_at() {
  xdotool mousemove $(($1 - 8)) $(($2 - 8))
  sleep 0.3
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.3
  xdotool key Escape
  sleep 0.2
}
drop_at $((400 + dx)) 200
save
parts=$("$tool" library-parts "$schematic") || fail "the saved schematic does not open"
first=$(echo "$parts" | awk -F'|' '$1 == "E2E Block" && $2 != "" && $3 == "E2E Parts.qvm" { print $2 }')
[ "$(echo "$parts" | grep -c .)" = 1 ] && [ -n "$first" ] ||
  fail "the page does not hold the one library block with a designator: $parts: $(cat "$work/program.log")"
# The "Symbol Files" pane, grouped as a tab with the other trees.
symbol_tab=$(wait_mapped tab/Symbol_Files) || fail "no \"Symbol Files\" tab in sight"
read -r tx ty _ <<<"$symbol_tab"
xdotool mousemove "$tx" "$ty" click 1
symbol_file=$(wait_mapped SymbolFilesTree/row0) || fail "the \"Symbol Files\" pane lists no symbol file"
read -r fx fy _ <<<"$symbol_file"
xdotool mousemove "$fx" "$fy"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
block_row=$(wait_mapped SymbolFilesTree/row0/row0) || fail "the symbol file's row did not open on its block"
# The block in the symbol editor: selected by a click, "Edit Symbol" (the
# fifth entry of the row's menu) opens it with its drawing beside the
# symbol file, as an empty symbol at first; Ctrl+S writes the drawing
# there and stores the symbol back in its file, which the pane then places.
read -r _ by bx <<<"$block_row"
xdotool mousemove $((bx + 10)) "$by" click 1
sleep 0.2
xdotool click 3
sleep 0.4
xdotool key Down Down Down Down Down Return
drawing="$library_data/System/E2E Block.sym"
editor_tab=
for _ in $(seq 50); do
  editor_tab=$(awk 'index($1, "tab/Symbol_Editor_") == 1 { print $1; exit }' "$VELMORANTH_WIDGET_MAP" 2>/dev/null || true)
  [ -n "$editor_tab" ] && [ -s "$drawing" ] && break
  sleep 0.1
done
[ -n "$editor_tab" ] && [ -s "$drawing" ] ||
  fail "\"Edit Symbol\" opened no symbol editor on $drawing: $(cat "$work/program.log")"
empty_size=$(stat -c %s "$drawing")
# The drawing edited with the mouse: W, two clicks and a double click
# draw a line; a left pin from the page's menu (its fourth entry) is
# dropped by a click, and a double click on it opens "Pin Properties",
# where the pin is named "clk".
page=$(wait_mapped SymbolEditorPage) || fail "the symbol editor's page is not in sight"
read -r ex ey _ <<<"$page"
xdotool mousemove $((ex + 40)) $((ey + 60)) click 1
sleep 0.2
xdotool key w
sleep 0.2
xdotool click 1
sleep 0.2
xdotool mousemove $((ex + 160)) $((ey + 60))
sleep 0.2
xdotool click 1
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 0.3
xdotool key Escape
sleep 0.2
# The pin is dropped where the page's fine grid (4 units, 8 pixels at
# zoom 2) keeps it under the pointer; its stub lies 30 to 80 pixels left
# of it, one pixel high, where the double click finds it.
read -r _ page_x page_y _ <<<"$(awk '$1 == "SymbolEditorPage" { print; exit }' "$VELMORANTH_WIDGET_MAP")"
pin_x=$((page_x + 400))
pin_y=$((page_y + 456))
xdotool mousemove "$pin_x" "$pin_y"
sleep 0.2
xdotool click 3
sleep 0.4
xdotool key Down Down Down Down Return
sleep 0.3
xdotool mousemove $((pin_x + 1)) "$pin_y"
sleep 0.2
xdotool mousemove "$pin_x" "$pin_y" click 1
sleep 0.2
xdotool key Escape
sleep 0.2
name_box=
for dy in 0 -1 1; do
  xdotool mousemove $((pin_x - 60)) $((pin_y + dy))
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  for _ in $(seq 10); do
    sleep 0.2
    name_box=$(mapped_centre edit_1085) && break
  done
  [ -n "$name_box" ] && break
done
[ -n "$name_box" ] || {
  "$tool" screenshot "$artifacts/velmoranth_symbol_editor.png" || true
  fail "a double click on the pin opened no \"Pin Properties\" (see the screenshot): $(cat "$work/program.log")"
}
read -r nx ny _ <<<"$name_box"
xdotool mousemove "$nx" "$ny" click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 50 clk
sleep 0.2
"$tool" screenshot "$artifacts/velmoranth_symbol_editor_pin.png" || echo "end to end: no screenshot of the pin dialog" >&2
xdotool key Return
for _ in $(seq 50); do
  mapped_centre edit_1085 >/dev/null || break
  sleep 0.1
done
library_file="$library_data/System/E2E Parts.qvm"
library_time=$(stat -c %.9Y "$library_file")
main_keys ctrl+s
for _ in $(seq 50); do
  [ "$(stat -c %s "$drawing")" -gt "$empty_size" ] && [ "$(stat -c %.9Y "$library_file")" != "$library_time" ] && break
  sleep 0.1
done
[ "$(stat -c %s "$drawing")" -gt "$empty_size" ] ||
  fail "Ctrl+S in the symbol editor did not write the drawing to $drawing: $(cat "$work/program.log")"
[ "$(stat -c %.9Y "$library_file")" != "$library_time" ] || {
  "$tool" screenshot "$artifacts/velmoranth_symbol_editor.png" || true
  fail "Ctrl+S in the symbol editor did not store the symbol in $library_file (see the screenshot)"
}
"$tool" screenshot "$artifacts/velmoranth_symbol_editor.png" || echo "end to end: no screenshot of the symbol editor" >&2
# Back to the schematic through its tab.
schematic_tab=$(awk 'index($1, "tab/library") == 1 { print $1; exit }' "$VELMORANTH_WIDGET_MAP")
at=$(mapped_centre "$schematic_tab") || fail "no tab of the schematic in sight: $(cat "$VELMORANTH_WIDGET_MAP")"
read -r sx sy _ <<<"$at"
xdotool mousemove "$sx" "$sy" click 1
sleep 0.5
# The stored symbol may have rebuilt the tree: its file's row is opened
# again when the block's row is gone.
block_row=$(mapped_centre SymbolFilesTree/row0/row0) || {
  xdotool mousemove "$fx" "$fy"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  block_row=$(wait_mapped SymbolFilesTree/row0/row0) || fail "the symbol file's row did not open on its block again"
}
# On the row's icon, where a double click places.
read -r _ by bx <<<"$block_row"
xdotool mousemove $((bx + 10)) "$by"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 0.3
drop_at $((400 + dx)) 320
save
"$tool" screenshot "$artifacts/velmoranth_library.png" || echo "end to end: no screenshot of the library panes" >&2
quit_program
export VELMORANTH_DATA_DIR="$program_data"
parts=$("$tool" library-parts "$schematic") || fail "the saved schematic does not open"
designators=$(echo "$parts" | awk -F'|' '$1 == "E2E Block" && $2 != "" && $3 == "E2E Parts.qvm" { print $2 }' | sort -u)
[ "$(echo "$parts" | grep -c .)" = 2 ] && [ "$(echo "$designators" | grep -c .)" = 2 ] &&
  echo "$designators" | grep -qxF "$first" ||
  fail "a double click in \"Symbol Files\" did not place a second block with a designator of its own: $parts"
# The block placed from the tree after the save carries the pin named in
# "Pin Properties" and one line more than the block placed before the edit.
drawings=$("$tool" library-drawings "$schematic") || fail "the saved schematic does not open"
echo "$drawings" | awk -F'|' '
  $1 != "E2E Block" { next }
  ("," $3 ",") ~ /,clk,/ { edited = $2; next }
  { before = $2 }
  END { exit !(edited != "" && before != "" && edited + 0 > before + 0) }' ||
  fail "the block placed after the edit does not carry the new line and the pin named clk: $drawings"
# Both carry the block's own model, whichever way they were placed.
[ "$(echo "$parts" | cut -d'|' -f4 | sort -u)" = "$block_model" ] ||
  fail "the blocks placed through the sheet and from the tree do not both carry the block's model $block_model: $parts"

# Fourth session: a divider (10 V over 1k and 3k) made through the
# document core, in a folder whose name holds a blank and "$", opens;
# F5 runs the engine beside the program on it. Its raw output and log
# appear beside the schematic, the page reads the operating point, the
# Reports pane ends with the run's lines, and the window is kept as a
# screenshot.
mkdir -p "$work/run \$here"
schematic="$work/run \$here/divider.qvs"
"$tool" make-run-divider "$schematic" || fail "the divider could not be made"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys F5
output="${schematic%.qvs}.out"
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  [ -s "$output" ] && [ -s "${schematic%.qvs}.log" ] && break
  sleep 0.2
done
[ -s "$output" ] || { "$tool" screenshot "$artifacts/velmoranth_run.png" || true; fail "F5 wrote no raw output beside the schematic (see the screenshot): $(cat "$work/program.log")"; }
grep -q "Simulation complete" "${schematic%.qvs}.log" || fail "the engine log does not end the run: $(cat "${schematic%.qvs}.log")"
# The results load on a tick of the run's timer: the page is saved until
# its operating-point labels read the divider's values, out at 7.5 V and
# 2.5 mA out of V1's plus end (a bounded wait).
labels=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  save
  labels=$("$tool" op-labels "$schematic" || true)
  echo "$labels" | grep -q '^R1 2 7\.5v ' && break
  sleep 0.5
done
echo "$labels" | grep -q '^R1 2 7\.5v ' || fail "the page shows no 7.5 V at out: $labels"
echo "$labels" | grep -q '^R2 1 7\.5v ' || fail "R2 does not read 7.5 V at out: $labels"
echo "$labels" | grep -q '^V1 1 10v -2\.5ma$' || fail "V1 does not read 10 V and -2.5 mA: $labels"
# The voltages are shown on the page as a user shows them: View, "&DC Pin
# Voltages" (the first item of its mnemonic), then saved; before that
# the page shows none.
[ "$("$tool" shown-voltages "$schematic")" = 0 ] ||
  fail "the pin voltages were shown before the View menu asked for them"
main_keys alt+v
sleep 0.4
xdotool key d
sleep 0.2
xdotool key Return
sleep 0.4
save
# V1, R1 and R2 have two pins each.
[ "$("$tool" shown-voltages "$schematic")" -ge 6 ] ||
  fail "View, DC Pin Voltages showed no pin voltage on the page: $(cat "$work/program.log")"
# The Reports pane's last lines, selected with the mouse as a user
# selects them (its dock spans the window's lower left, over the status
# bar), read back from the display's selection.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + HEIGHT - 125)) mousedown 1
sleep 0.3
xdotool mousemove $((X + 300)) $((Y + HEIGHT - 80))
sleep 0.2
xdotool mousemove $((X + 480)) $((Y + HEIGHT - 32))
sleep 0.3
xdotool mouseup 1
sleep 0.3
"$tool" screenshot "$artifacts/velmoranth_run.png" || echo "end to end: no screenshot of the run" >&2
"$tool" selection "$work/reports.txt" || fail "the display's selection could not be read"
for line in "Status: Waveform graphs updated" "Status: Data loaded successfully"; do
  grep -qF "$line" "$work/reports.txt" || fail "the Reports pane does not show \"$line\": $(cat "$work/reports.txt")"
done
# The engine's own log, shown after the run: its last line or the pane's
# mark of the log's end.
grep -qE "^(Simulation complete|End of XSpice log file:)" "$work/reports.txt" ||
  fail "the Reports pane shows nothing of the engine's log: $(cat "$work/reports.txt")"

quit_program

# A copy across schematics: A holds R1 (4k7) and nothing else, B holds
# R1 and R2 on a new page (title block and ground). With A open, Ctrl+A
# selects R1 and Ctrl+C copies it; Ctrl+O opens B through the Open dialog;
# Ctrl+V, a click and Esc drop the copy, Ctrl+S saves B. B then holds a
# 4k7 resistor named R3, B's next designator, beside its own parts and
# nothing more; A is byte for byte what it was.
mkdir -p "$work/copy"
copy_source="$work/copy/a.qvs"
copy_target="$work/copy/b.qvs"
"$tool" make-copy-source "$copy_source" || fail "schematic A could not be made"
"$tool" make-copy-target "$copy_target" || fail "schematic B could not be made"
cp "$copy_source" "$work/copy/a-before.qvs"
schematic="$copy_source"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys ctrl+a
sleep 0.3
main_keys ctrl+c
sleep 0.3
main_keys ctrl+o
chooser=
for _ in $(seq 50); do
  chooser=$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null | head -n 1 || true)
  [ -n "$chooser" ] && break
  sleep 0.1
done
[ -n "$chooser" ] || fail "Ctrl+O showed no Open dialog: $(cat "$work/program.log")"
xdotool windowfocus --sync "$chooser" || true
sleep 0.3
xdotool type --delay 30 "$copy_target"
sleep 0.2
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
  sleep 0.1
done
sleep 1
xdotool windowfocus --sync "$window" || true
sleep 0.3
schematic="$copy_target"
xdotool mousemove $((700 + 250)) 500
sleep 0.2
main_keys ctrl+v
sleep 0.4
xdotool mousemove $((710 + 250)) 510 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
save
"$tool" screenshot "$artifacts/velmoranth_copy.png" || echo "end to end: no screenshot of the copy" >&2
quit_program
cmp "$work/copy/a-before.qvs" "$copy_source" || fail "copying from schematic A changed A"
[ "$("$tool" label "$copy_target" R3 2)" = "4k7" ] ||
  fail "B holds no 4k7 resistor named R3: $("$tool" dump "$copy_target" || true)"
[ "$("$tool" label "$copy_target" R1 2)" = "1k" ] && [ "$("$tool" label "$copy_target" R2 2)" = "2k" ] ||
  fail "B's own resistors changed: $("$tool" dump "$copy_target" || true)"
"$tool" label "$copy_target" R4 2 >/dev/null && fail "B holds an R4: more than the one resistor was pasted"
copied=$("$tool" dump "$copy_target")
[ "$(echo "$copied" | grep -c ' kind 168 ')" = 1 ] && [ "$(echo "$copied" | grep -c ' kind 22 ')" = 1 ] ||
  fail "B holds other parts than its own and the pasted resistor: $copied"

# Sixth session: an RC low pass with the AC sweep and the transient on;
# F5 runs it and the results open in the schematic's waveform window. The
# screenshot is taken again until it holds more pixels of the first shown
# signal's colour than the screen held before F5 (within a time limit), and
# kept; a dialog window (an error box) ends the wait at once. Quit closes
# the waveform window, which writes its layout: read by the document core,
# it holds two views, the AC plot and the transient plot.
mkdir -p "$work/rc"
schematic="$work/rc/lowpass.qvs"
"$tool" make-run-rc "$schematic" || fail "the RC low pass could not be made"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
"$tool" screenshot "$work/before-run.png" || fail "no screenshot before the run"
before=$("$tool" trace-pixels "$work/before-run.png" || true)
before=${before:-0}
# The visible top-level windows other than the main window, by name.
other_windows() {
  local id
  for id in $(xdotool search --maxdepth 1 --onlyvisible --name '.' 2>/dev/null || true); do
    [ "$id" = "$window" ] && continue
    xdotool getwindowname "$id" 2>/dev/null || true
  done
}
main_keys F5
# A new schematic shows no signal by itself: once the results have loaded,
# the Signals pane lists the record's signals below the run's name, and
# the row of the first node (signal 1 of the record, below the scale) is
# clicked as a user shows a signal (again every few seconds, until a
# trace is drawn). The row's place comes from the program's map of its
# named widgets.
signals_first_node() {
  local name x y w h
  [ -s "$VELMORANTH_WIDGET_MAP" ] || return 1
  read -r name x y w h < <(grep '^SignalsPane/row1 ' "$VELMORANTH_WIDGET_MAP" | head -n 1) || return 1
  [ -n "$h" ] || return 1
  echo "$((x + 12)) $((y + h / 2))"
}
traced=
count=0
next_click=0
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 1
  if [ "$SECONDS" -ge "$next_click" ] && row=$(signals_first_node); then
    xdotool mousemove ${row% *} ${row#* } click 1
    next_click=$((SECONDS + 4))
  fi
  dialogs=$(other_windows)
  if [ -n "$dialogs" ]; then
    "$tool" screenshot "$artifacts/velmoranth_waveforms.png" || true
    fail "a window opened during the run (see velmoranth_waveforms.png): $dialogs: $(cat "$work/program.log")"
  fi
  "$tool" screenshot "$artifacts/velmoranth_waveforms.png" >/dev/null 2>&1 || continue
  count=$("$tool" trace-pixels "$artifacts/velmoranth_waveforms.png" || true)
  if [ "${count:-0}" -gt $((before + 50)) ]; then
    traced=1
    break
  fi
done
[ -n "$traced" ] || fail "no trace appeared in a waveform window ($count pixels of its colour, $before before the run; see velmoranth_waveforms.png): $(cat "$work/program.log")"
quit_program
layout=$(ls "$work/rc/"*.qvg 2>/dev/null | head -n 1 || true)
[ -n "$layout" ] || fail "closing the waveform window wrote no layout beside the schematic"
[ "$("$tool" layout "$layout")" = "1 3" ] ||
  fail "the layout does not hold the AC and transient views: $("$tool" layout "$layout" || true)"
# Last session: a divider saved with a temperature sweep of 0, 50 and 100
# degrees, its R2 rising with the temperature. A sweep read from a file is
# the engine's own temperature sweep in one run: F5 writes its output beside
# the schematic, the Reports pane shows the run's end, the output holds one
# DC plot over the three temperatures with the divider's output computed by
# the helper, and the schematic saved afterwards holds TEMP 27.
mkdir -p "$work/sweep"
schematic="$work/sweep/divider.qvs"
"$tool" make-temperature-sweep "$schematic" || fail "the swept divider could not be made"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys F5
outputs=("${schematic%.qvs}.out")
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
  [ -s "${outputs[0]}" ] && break
  sleep 0.2
done
for output in "${outputs[@]}"; do
  [ -s "$output" ] || { "$tool" screenshot "$artifacts/velmoranth_sweep.png" || true; fail "F5 wrote no $output (see velmoranth_sweep.png): $(cat "$work/program.log")"; }
done
# The Reports pane's whole text (a click into it, Ctrl+A), read back from
# the display's selection until the list has ended (a bounded wait).
eval "$(xdotool getwindowgeometry --shell "$window")"
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  xdotool mousemove $((X + 20)) $((Y + HEIGHT - 100)) click 1
  sleep 0.2
  xdotool key ctrl+a
  sleep 0.3
  "$tool" selection "$work/sweep-reports.txt" || fail "the display's selection could not be read"
  grep -qF "Status: Simulation Complete" "$work/sweep-reports.txt" && break
  sleep 0.5
done
grep -qF "Status: Simulation Complete" "$work/sweep-reports.txt" ||
  { "$tool" screenshot "$artifacts/velmoranth_sweep.png" || true; fail "the Reports pane does not show the list's end: $(cat "$work/sweep-reports.txt")"; }
"$tool" sweep-output "$schematic" >"$work/sweep-output.txt" 2>&1 ||
  fail "the sweep's output is not the divider over 0, 50 and 100 degrees: $(cat "$work/sweep-output.txt")"
# The results opened a graph window over the page: its tab below the
# window's middle brings the schematic back; a ground placed on it gives
# Ctrl+S something to save.
xdotool mousemove $((X + 490)) $((Y + HEIGHT - 195)) click 1
sleep 0.5
place $((420 + 250)) 318 alt+c g g Return
save
[ "$("$tool" temperature "$schematic")" = "27" ] ||
  fail "after the sweep the saved schematic holds TEMP $("$tool" temperature "$schematic" || true), not 27"
quit_program

# Designer session: on a new schematic "Si&mulation", "Designer Setup..."
# (the item after "Run Device Designer"), "Design only selected resistor
# values", OK, Ctrl+S: the saved file keeps mode 1. Reopened, the chooser
# shows it again (a screenshot) and Escape leaves it.
mkdir -p "$work/designer"
schematic="$work/designer/designer.qvs"
"$tool" make-empty "$schematic" || fail "the designer's schematic could not be made"
open_designer_setup() {
  main_keys alt+m
  sleep 0.4
  xdotool key Down Down Down Down Return
  designer_radio=$(wait_mapped radio_1557) || {
    "$tool" screenshot "$artifacts/velmoranth_designer.png" || true
    fail "\"Designer Setup...\" opened no device designer (see velmoranth_designer.png): $(cat "$work/program.log")"
  }
}
designer_closed() {
  for _ in $(seq 50); do
    mapped_centre radio_1557 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
open_designer_setup
read -r px py _ <<<"$designer_radio"
xdotool mousemove "$px" "$py" click 1
sleep 0.3
xdotool key Return
designer_closed || fail "OK did not close the device designer"
xdotool windowfocus --sync "$window" || true
sleep 0.2
save
quit_program
[ "$("$tool" designer-mode "$schematic")" = "1" ] ||
  fail "the saved schematic keeps designer mode $("$tool" designer-mode "$schematic" || true), not 1"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
open_designer_setup
"$tool" screenshot "$artifacts/velmoranth_designer.png" || echo "end to end: no screenshot" >&2
xdotool key Escape
designer_closed || fail "Escape did not close the device designer"
xdotool windowfocus --sync "$window" || true
quit_program
[ "$("$tool" designer-mode "$schematic")" = "1" ] || fail "a cancelled device designer changed the mode"

# Filter session: on a new schematic "Glorvanic Filter" (the second entry
# of the Tools menu, right of "Si&mulation") opens the designer on its
# design page. Order 2, "1k" and "10k" typed, "&Create Filter" fills the
# lists, "&Place Filter" closes the sheet with the filter following the
# pointer; a click drops it and Ctrl+S saves: the file holds the two 10K
# resistors and the capacitors of 22.5079n and 11.254n, each part with a
# designator of its own. The designer opened again goes to the formulas
# page, takes "2n" as the capacitance and OK; the program quits. Started
# again, the designer opens on the formulas page, and its design page
# shows order 2 (screenshot).
open_filter_designer() {
  main_keys alt+m
  sleep 0.4
  xdotool key Right
  sleep 0.3
  xdotool key Down Return
  filter_sheet=
  for _ in $(seq 50); do
    filter_sheet=$(xdotool search --onlyvisible --name '^Glorvanic Filter$' 2>/dev/null | head -n 1 || true)
    [ -n "$filter_sheet" ] && break
    sleep 0.1
  done
  [ -n "$filter_sheet" ] || {
    "$tool" screenshot "$artifacts/velmoranth_filter.png" || true
    fail "\"Glorvanic Filter\" opened no filter designer (see velmoranth_filter.png): $(cat "$work/program.log")"
  }
  xdotool windowfocus --sync "$filter_sheet" || true
  sleep 0.3
}
filter_closed() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Glorvanic Filter$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# Types `text` over the box mapped as `name`.
type_into() {
  local at bx by
  at=$(wait_mapped "$1") || { "$tool" screenshot "$artifacts/velmoranth_filter.png" || true; fail "the filter designer shows no $1 (see velmoranth_filter.png): $(cat "$work/program.log")"; }
  read -r bx by _ <<<"$at"
  xdotool mousemove "$bx" "$by" click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 50 "$2"
  sleep 0.2
}
schematic="$work/filter.qvs"
"$tool" make-empty "$schematic" || fail "the schematic for the filter could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + dx)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
open_filter_designer
type_into edit_1132 2
type_into edit_1130 1k
type_into edit_1134 10k
click_mapped button_1388
wait_mapped list_1390/row3 >/dev/null || fail "\"&Create Filter\" listed no four parts: $(cat "$work/program.log")"
wait_mapped list_1391/row1 >/dev/null || fail "\"&Create Filter\" listed no two poles: $(cat "$work/program.log")"
click_mapped button_1399
filter_closed || fail "\"&Place Filter\" did not close the filter designer"
xdotool windowfocus --sync "$window" || true
drop_at $((500 + dx)) 300
save
parts=$("$tool" dump "$schematic" | awk '
  /^[0-9]+ kind/ { value = ""; next }
  /^  label 2 / { value = $0; sub(/^  label 2 "/, "", value); sub(/"$/, "", value); next }
  /^  label 3 / { d = $0; sub(/^  label 3 "/, "", d); sub(/"$/, "", d); if (d ~ /^[RC][0-9]+$/) print d "|" value }') ||
  fail "the saved schematic does not open"
values=$(echo "$parts" | cut -d'|' -f2 | sort | tr '\n' ' ')
[ "$values" = "10K 10K 11.254n 22.5079n " ] ||
  fail "the placed filter's resistors and capacitors are not 10K, 10K, 22.5079n and 11.254n: $parts: $(cat "$work/program.log")"
[ "$(echo "$parts" | cut -d'|' -f1 | sort -u | grep -c .)" = 4 ] || fail "the placed parts share designators: $parts"
open_filter_designer
click_mapped "tab/Electronic_Formulas_-_Passive_"
type_into edit_1403 2n
xdotool key Return
filter_closed || fail "OK did not close the filter designer"
xdotool windowfocus --sync "$window" || true
sleep 0.2
quit_program
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
open_filter_designer
wait_mapped edit_1403 >/dev/null || fail "the filter designer did not open on the formulas page"
mapped_centre edit_1132 >/dev/null && fail "the filter designer opened on its design page"
"$tool" screenshot "$artifacts/velmoranth_filter_formulas.png" || echo "end to end: no screenshot" >&2
click_mapped "tab/Design_and_Place_Filter"
wait_mapped edit_1132 >/dev/null || fail "the filter designer's design page did not show"
"$tool" screenshot "$artifacts/velmoranth_filter.png" || echo "end to end: no screenshot" >&2
xdotool key Escape
filter_closed || fail "Escape did not close the filter designer"
xdotool windowfocus --sync "$window" || true
quit_program

# Hierarchy session: the shipped hierarchical example, copied with the
# filter schematic its block X1 names by file name alone, opens; the
# pointer walks over block X1 pressing D until a window titled "...
# (Subcircuit Schematic) - X1" is among the window's tabs. The filter
# opened there shows its two connectors (screenshot).
descend_into_x1 hier
sleep 0.5
"$tool" screenshot "$artifacts/velmoranth_hierarchy.png" || echo "end to end: no screenshot of the descend" >&2
[ -n "$child_tab" ] || fail "D over block X1 opened no window titled (Subcircuit Schematic) - X1 (see velmoranth_hierarchy.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
quit_program

# The quit wrote the example's project workspace: opened again, the
# schematic brings its block schematic back, linked, in a window of its own.
[ -s "$work/hier/HierarchyProjectWorkspace.jws" ] || fail "closing the example wrote no project workspace"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
reopened=
for _ in $(seq 50); do
  if grep -q '(Subcircuit_Schematic)_-_X1' "$VELMORANTH_WIDGET_MAP" 2>/dev/null; then
    reopened=1
    break
  fi
  sleep 0.2
done
"$tool" screenshot "$artifacts/velmoranth_workspace.png" || echo "end to end: no screenshot of the reopened workspace" >&2
[ -n "$reopened" ] || fail "the reopened example did not bring back its block schematic X1 (see velmoranth_workspace.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
quit_program

# Marching session: the shipped example with a pulse source added (its
# transient of 0 to 300u and its AC sweep of 10 to 10Meg set but off). S
# opens the setup sheet: on "Transient/Fourier" "Enable Sweep" and "Enable
# marching waveforms" are ticked, on "AC" "Enable AC Sweep", and Return
# presses OK. F5 runs both beside the marching transient: the output holds
# the AC and the transient plots, the graph window shown is kept as a
# screenshot, and closing it writes a layout with the AC and the transient
# views whose x labels read their axes' divisions over 10 to 10Meg and 0
# to 300u.
mkdir -p "$work/march"
schematic="$work/march/pulse.qvs"
"$tool" make-pulse-example "$examples/Divider.qvs" "$schematic" || fail "the example with a pulse source could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys s
click_mapped tab/Transient/Fourier "S opened no setup sheet with a \"Transient/Fourier\" page"
click_mapped check_1119 "the transient page shows no \"Enable Sweep\""
click_mapped check_1554 "the transient page shows no \"Enable marching waveforms\""
click_mapped tab/AC "the setup sheet has no \"AC\" page"
click_mapped check_1114 "the AC page shows no \"Enable AC Sweep\""
"$tool" screenshot "$artifacts/velmoranth_marching_setup.png" || echo "end to end: no screenshot of the setup sheet" >&2
xdotool key Return
for _ in $(seq 50); do
  mapped_centre check_1114 >/dev/null || break
  sleep 0.1
done
mapped_centre check_1114 >/dev/null && fail "Return did not close the setup sheet"
xdotool windowfocus --sync "$window" || true
sleep 0.2
main_keys F5
output="${schematic%.qvs}.out"
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  [ -s "$output" ] && grep -qs "Simulation complete" "${schematic%.qvs}.log" && break
  sleep 0.2
done
grep -qs "Simulation complete" "${schematic%.qvs}.log" ||
  { "$tool" screenshot "$artifacts/velmoranth_marching.png" || true; fail "F5 did not end a run (see velmoranth_marching.png): $(cat "$work/program.log")"; }
# The analyses go to the control file the netlist includes.
control="${schematic%.qvs}Models.lib"
grep -qi "^\.tran " "$control" && grep -qi "^\.ac " "$control" ||
  fail "the control file lacks the transient or the AC sweep the sheet turned on: $(cat "$control")"
plots=$("$tool" plots "$schematic") || fail "the run's output could not be read"
echo "$plots" | grep -q '^1 ' && echo "$plots" | grep -q '^3 ' ||
  fail "the output beside a marching transient does not hold both the AC (1) and the transient (3) plots: $plots"
sleep 2
"$tool" screenshot "$artifacts/velmoranth_marching.png" || echo "end to end: no screenshot of the marching run" >&2
# The sheet's changes are saved from the schematic's tab before the quit.
at=$(mapped_centre "$(awk 'index($1, "tab/pulse.qvs") == 1 { print $1; exit }' "$VELMORANTH_WIDGET_MAP")") ||
  fail "no tab of the schematic in sight after the run"
read -r sx sy _ <<<"$at"
xdotool mousemove "$sx" "$sy" click 1
sleep 0.5
save
quit_program
[ "$("$tool" marching "$schematic")" = 1 ] || fail "the run did not march: the saved transient has marching waveforms off"
layout=$(ls "$work/march/"*.qvg 2>/dev/null | head -n 1 || true)
[ -n "$layout" ] || fail "closing the waveform window wrote no layout beside the schematic"
views=" $("$tool" layout "$layout") "
[[ "$views" == *" 1 "* && "$views" == *" 3 "* ]] || fail "the layout does not offer the AC and the transient views: $views"
"$tool" x-labels "$layout" 3 0 300e-6 || fail "the transient graph's x labels are wrong (see velmoranth_marching.png)"
"$tool" x-labels "$layout" 1 10 10e6 || fail "the AC graph's x labels are wrong (see velmoranth_marching.png)"

# Notes workspace session: the shipped example, "&Design Notes" from the
# View menu's "Documents..." opens its notes in a window of their own. The
# main window shows its documents as tabs, each filling the document area:
# a tab has no place of its own to move, so the main window is moved
# (xdotool windowmove) and its place taken (xdotool getwindowgeometry),
# and what the program keeps for the notes is its frame's normal place
# with the show command "normal" (1): the tabs show every window
# maximised, and a window never shown side by side is kept as a normal
# one, not as the tab's look. The program quits, starts on
# another schematic, and the example is opened again from the File menu's
# recent files: the notes tab is back, the main window where it was moved,
# and the next close stores the notes at the place the first one stored.
mkdir -p "$work/notes"
cp "$examples/Hierarchy.qvs" "$examples/HierarchyFilter.qvs" "$work/notes/"
printf 'notes of the example\r\n' >"$work/notes/HierarchyNotes.txt"
schematic="$work/notes/Hierarchy.qvs"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
main_keys alt+v
click_mapped menu/Documents... "the View menu shows no \"Documents...\""
click_mapped menu/Design_Notes "\"Documents...\" shows no \"&Design Notes\""
wait_mapped "tab/$work/notes/HierarchyNotes.txt" >/dev/null ||
  fail "\"&Design Notes\" opened no notes window: $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
timeout 5 xdotool windowmove --sync "$window" 40 30 || true
sleep 0.5
moved=$(xdotool getwindowgeometry "$window" | grep -E 'Position|Geometry' | sed 's/ (screen: [0-9]*)//')
quit_program
notes_place() {
  "$tool" workspace "$work/notes/HierarchyProjectWorkspace.jws" | awk '$9 ~ /HierarchyNotes\.txt$/ { print $1, $2, $3, $4, $5, $6, $7; exit }'
}
stored=$(notes_place) || fail "the example's workspace could not be read"
[[ "$stored" == "1 1 1 "* ]] || fail "the workspace does not keep the notes open with a taken place (normal): '$stored'"
schematic="$work/notes/other.qvs"
"$tool" make-empty "$schematic" || fail "the second schematic could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
main_keys alt+f
recent=$(for _ in $(seq 30); do
  awk 'index($1, "menu/") == 1 && $1 ~ /notes\/Hierarchy\.qvs$/ { print $1; exit }' "$VELMORANTH_WIDGET_MAP" 2>/dev/null | grep . && break
  sleep 0.1
done) || true
[ -n "$recent" ] || fail "the File menu lists no recent Hierarchy.qvs: $(grep '^menu/' "$VELMORANTH_WIDGET_MAP" || true)"
click_mapped "$recent" "the recent Hierarchy.qvs is out of sight"
wait_mapped "tab/$work/notes/HierarchyNotes.txt" >/dev/null || {
  "$tool" screenshot "$artifacts/velmoranth_notes_workspace.png" || true
  fail "the example opened from the recent files did not bring its notes back (see velmoranth_notes_workspace.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
}
"$tool" screenshot "$artifacts/velmoranth_notes_workspace.png" || echo "end to end: no screenshot of the notes brought back" >&2
again=$(xdotool getwindowgeometry "$window" | grep -E 'Position|Geometry' | sed 's/ (screen: [0-9]*)//')
[ "$again" = "$moved" ] || fail "the main window is not where it was moved: '$again' against '$moved'"
quit_program
[ "$(notes_place)" = "$stored" ] || fail "the notes were not put back where they were stored: '$(notes_place)' against '$stored'"

# Hierarchy run: the example opened once more (its workspace brings the
# block's window back) and F5 pressed on its top schematic. Every level is
# netlisted: X1's schematic as an instance netlist of its own, which the
# top netlist includes; the engine runs and the results open in a waveform
# window (screenshot), whose close leaves its layout beside the schematic.
schematic="$work/hier/Hierarchy.qvs"
rm -f "$VELMORANTH_WIDGET_MAP" "$work/hier/"*.qvg "$work/hier/"*.out
start_program
top_tab=
for _ in $(seq 50); do
  top_tab=$(awk 'index($1, "tab/Hierarchy.qvs") == 1 { print $1; exit }' "$VELMORANTH_WIDGET_MAP" 2>/dev/null || true)
  [ -n "$top_tab" ] && break
  sleep 0.2
done
[ -n "$top_tab" ] || fail "no tab of the hierarchical example in sight: $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true)"
click_mapped "$top_tab"
main_keys F5
output="${schematic%.qvs}.out"
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  [ -s "$output" ] && grep -qs "Simulation complete" "${schematic%.qvs}.log" && break
  sleep 0.2
done
grep -qs "Simulation complete" "${schematic%.qvs}.log" ||
  { "$tool" screenshot "$artifacts/velmoranth_hierarchy_run.png" || true; fail "F5 on the hierarchical example ended no run (see velmoranth_hierarchy_run.png): $(cat "$work/program.log")"; }
instance="$work/hier/HierarchyFilter%X1.cir"
[ -s "$instance" ] || fail "the run wrote no netlist of block X1: $(ls "$work/hier")"
grep -qF ".INCLUDE \"$instance\"" "${schematic%.qvs}.cir" ||
  fail "the top netlist does not include X1's netlist: $(cat "${schematic%.qvs}.cir")"
sleep 2
"$tool" screenshot "$artifacts/velmoranth_hierarchy_run.png" || echo "end to end: no screenshot of the hierarchical run" >&2
quit_program
ls "$work/hier/"*.qvg >/dev/null 2>&1 || fail "no waveform window showed the hierarchical run's results (see velmoranth_hierarchy_run.png)"

# View > Toolbars > "Tubes/Valves" shows the bar hidden at the first start:
# in the submenu T first lands on "&Tubes/Valves" (another toggle shares
# the letter), Return takes it. The same keys hide it again before the
# quit, so the saved layout leaves the bar as later sessions expect it.
schematic="$work/bars.qvs"
"$tool" make-empty "$schematic" || fail "the schematic for the bars session could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
toggle_tubes_bar() {
  main_keys alt+v
  sleep 0.4
  xdotool key t
  sleep 0.3
  xdotool key t
  sleep 0.2
  xdotool key Return
  sleep 0.4
}
wait_mapped Standard >/dev/null || fail "no \"Standard\" bar in sight: $(cat "$work/program.log")"
mapped_centre VacummeTubes >/dev/null && fail "the \"Vacumme Tubes\" bar shows at a first start"
toggle_tubes_bar
wait_mapped VacummeTubes >/dev/null || {
  "$tool" screenshot "$artifacts/velmoranth_tubes_bar.png" || true
  fail "View > Toolbars > \"Tubes/Valves\" did not show the bar (see velmoranth_tubes_bar.png): $(cat "$work/program.log")"
}
sleep 0.3
"$tool" screenshot "$artifacts/velmoranth_tubes_bar.png" || echo "end to end: no screenshot of the tubes bar" >&2
toggle_tubes_bar
for _ in $(seq 30); do
  mapped_centre VacummeTubes >/dev/null || break
  sleep 0.1
done
mapped_centre VacummeTubes >/dev/null && fail "the \"Tubes/Valves\" toggle did not hide the bar again"
quit_program

# Shell session: Help > "&About..." shows the About box; the "Files" pane
# lists the open example, and after F5 a double click on its netlist's row
# (the schematic's own file first, then of its companions those that are
# there: its output and netlist; it has no notes) opens the netlist in a
# window of its own.
mkdir -p "$work/shell"
schematic="$work/shell/divider.qvs"
cp "$examples/Divider.qvs" "$schematic"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
main_keys alt+h
sleep 0.4
xdotool key a
about=
for _ in $(seq 50); do
  about=$(xdotool search --onlyvisible --name '^ About Velmoranth$' 2>/dev/null | head -n 1 || true)
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "Help > About opened no \" About Velmoranth\" box: $(cat "$work/program.log")"
# The modal box has the focus: Return presses its OK.
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^ About Velmoranth$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool windowfocus --sync "$window" || true
main_keys F5
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  grep -qs "Simulation complete" "${schematic%.qvs}.log" && break
  sleep 0.2
done
[ -s "${schematic%.qvs}.cir" ] || fail "F5 wrote no netlist beside the example: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window" || true
click_mapped tab/Files "the \"Files\" pane has no tab"
wait_mapped FilesTree/row0/row2 >/dev/null ||
  { "$tool" screenshot "$artifacts/velmoranth_files_pane.png" || true; fail "the \"Files\" pane does not list the example's files (see velmoranth_files_pane.png)"; }
"$tool" screenshot "$artifacts/velmoranth_files_pane.png" || echo "end to end: no screenshot of the Files pane" >&2
read -r fx fy _ <<<"$(mapped_centre FilesTree/row0/row2)"
xdotool mousemove "$fx" "$fy" click --repeat 2 --delay 80 1
netlist_tab=
for _ in $(seq 50); do
  netlist_tab=$(awk '$1 ~ /^tab\/.*divider\.cir$/ { print $1; exit }' "$VELMORANTH_WIDGET_MAP" 2>/dev/null || true)
  [ -n "$netlist_tab" ] && break
  sleep 0.1
done
"$tool" screenshot "$artifacts/velmoranth_files_netlist.png" || echo "end to end: no screenshot of the opened netlist" >&2
[ -n "$netlist_tab" ] || fail "a double click on the netlist's row opened no divider.cir (see velmoranth_files_netlist.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true)"
# What the run showed on the page is saved from the schematic's tab, so
# the quit asks nothing.
at=$(mapped_centre "$(awk 'index($1, "tab/divider.qvs") == 1 { print $1; exit }' "$VELMORANTH_WIDGET_MAP")") ||
  fail "no tab of the example in sight after the netlist opened"
read -r sx sy _ <<<"$at"
xdotool mousemove "$sx" "$sy" click 1
sleep 0.5
save
quit_program

# Find session: on a new divider, Ctrl+F opens "Find Component On
# Schematic", "r1" and Return select R1 (screenshot). Delete then removes
# what is selected: saved and read back, R1 is gone and C1 and V1 stay.
mkdir -p "$work/find"
schematic="$work/find/divider.qvs"
"$tool" make-divider "$schematic" || fail "the divider for the find could not be made"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys ctrl+f
finder=
for _ in $(seq 50); do
  finder=$(xdotool search --onlyvisible --name '^Find Component On Schematic$' 2>/dev/null | head -n 1 || true)
  [ -n "$finder" ] && break
  sleep 0.1
done
[ -n "$finder" ] || fail "Ctrl+F opened no find dialog: $(cat "$work/program.log")"
xdotool windowfocus --sync "$finder" || true
sleep 0.3
xdotool type --delay 50 r1
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$window" || true
sleep 0.3
"$tool" screenshot "$artifacts/velmoranth_find.png" || echo "end to end: no screenshot of the find" >&2
main_keys Delete
sleep 0.3
save
quit_program
"$tool" label "$schematic" R1 3 >/dev/null && fail "after finding r1, Delete left R1 on the page (see velmoranth_find.png)"
[ "$("$tool" label "$schematic" C1 3)" = "C1" ] && [ "$("$tool" label "$schematic" V1 3)" = "V1" ] ||
  fail "after finding r1, Delete took more than R1 (see velmoranth_find.png)"

# The page's options: Q on an empty page opens "Velmoranth Properties"; a
# title typed on "Page Properties" and OK name the window's tab after it,
# and Ctrl+S saves it with the page.
schematic="$work/options.qvs"
"$tool" make-empty "$schematic" || fail "the schematic for the page options could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys q
click_mapped tab/Page_Properties "Q on an empty page opened no \"Velmoranth Properties\" with \"Page Properties\""
click_mapped edit_1010 "the page properties show no \"Page Title:\""
xdotool key ctrl+a
xdotool type --delay 20 "Amplifier"
"$tool" screenshot "$artifacts/velmoranth_page_options.png" || echo "end to end: no screenshot of the page options" >&2
xdotool key Return
for _ in $(seq 50); do
  mapped_centre edit_1010 >/dev/null || break
  sleep 0.1
done
mapped_centre edit_1010 >/dev/null && fail "Return did not close the page options"
titled=
for _ in $(seq 50); do
  grep -q '^tab/[^ ]*Amplifier' "$VELMORANTH_WIDGET_MAP" 2>/dev/null && { titled=1; break; }
  sleep 0.1
done
"$tool" screenshot "$artifacts/velmoranth_page_titled.png" || echo "end to end: no screenshot of the titled page" >&2
[ -n "$titled" ] || fail "the window's title does not show the page title (see velmoranth_page_titled.png)"
xdotool windowfocus --sync "$window" || true
save
quit_program
"$tool" page-titles "$schematic" | grep -q '^Amplifier ' ||
  fail "the saved schematic does not hold the page title: $("$tool" page-titles "$schematic")"

# Create-model session: a saved divider whose connectors IN, OUT and COM
# carry the ids 2, 0 and 1; "&Tools" > "Create model and symbol from
# schematic..." opens "Create Symbol From Schematic", the side names are
# typed and "Create Symbol" pressed: the user model library holds the
# divider's subcircuit with its ports in id order, and the user symbol
# file is made (screenshot with the dialog). Then a second, empty
# schematic opened with Ctrl+O takes the new block from the "Symbol
# Files" pane (double clicks on the file's row and the block's) and is
# saved: it holds the block, which the user symbol file holds with the
# three pins, and its netlist gives an X line naming the divider's model
# with three nodes (screenshot of the placed block). A data folder of its
# own lists no symbol file before the command (the shipped ones are copied
# in, not listed), so the new file is the pane's first row.
mkdir -p "$work/block"
schematic="$work/block/divblock.qvs"
placed="$work/block/placed.qvs"
"$tool" make-connector-divider "$schematic" || fail "the divider with connectors could not be made"
"$tool" make-empty "$placed" || fail "the schematic for the new block could not be made"
program_data=$VELMORANTH_DATA_DIR
export VELMORANTH_DATA_DIR="$work/block-data"
mkdir -p "$VELMORANTH_DATA_DIR/Default" "$VELMORANTH_DATA_DIR/System"
: >"$VELMORANTH_DATA_DIR/Default/VelmoranthSymbolList.txt"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + 250)) 420 click 1
sleep 0.3
xdotool key Escape
sleep 0.2
main_keys alt+t
sleep 0.4
# "&Symbol Editor", "Glorvanic Filter", "Create subckt model from
# schematic", "Create Symbol From Schematic...", "Create Symbol For
# Model...", then the command.
for _ in 1 2 3 4 5; do
  xdotool key Down
  sleep 0.1
done
xdotool key Return
at=$(wait_mapped edit_1234) || {
  "$tool" screenshot "$artifacts/velmoranth_create_symbol.png" || true
  fail "the command opened no dialog with \"Left Pin Names:\" (see velmoranth_create_symbol.png): $(cat "$work/program.log")"
}
for box in edit_1232 edit_1233 edit_1234 edit_1235; do
  read -r bx by _ <<<"$(wait_mapped "$box")"
  xdotool mousemove "$bx" "$by" click 1
  sleep 0.1
  xdotool key ctrl+a BackSpace
  case $box in
    edit_1234) xdotool type --delay 40 "IN COM" ;;
    edit_1235) xdotool type --delay 40 "OUT" ;;
  esac
  sleep 0.1
done
"$tool" screenshot "$artifacts/velmoranth_create_symbol.png" || echo "end to end: no screenshot of the dialog" >&2
# Return presses the default button, "Create Symbol".
xdotool key Return
user_models="$VELMORANTH_DATA_DIR/System/UserModels.lib"
for _ in $(seq 50); do
  [ -s "$user_models" ] && break
  sleep 0.1
done
[ -s "$user_models" ] || fail "\"Create Symbol\" wrote no user model library: $(cat "$work/program.log")"
grep -qi '^\.SUBCKT divblock OUT COM IN' "$user_models" ||
  fail "the user model library lacks the divider with its ports in id order: $(cat "$user_models")"
user_symbols="$VELMORANTH_DATA_DIR/System/UserSymbols.qvm"
[ -s "$user_symbols" ] || fail "no user symbol file was made"
xdotool windowfocus --sync "$window" || true
sleep 0.3
main_keys ctrl+o
chooser=
for _ in $(seq 50); do
  chooser=$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null | head -n 1 || true)
  [ -n "$chooser" ] && break
  sleep 0.1
done
[ -n "$chooser" ] || fail "Ctrl+O showed no Open dialog after the block was made: $(cat "$work/program.log")"
xdotool windowfocus --sync "$chooser" || true
sleep 0.3
xdotool type --delay 20 "$placed"
sleep 0.2
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
  sleep 0.1
done
opened=
for _ in $(seq 50); do
  grep -q '^tab/placed\.qvs' "$VELMORANTH_WIDGET_MAP" 2>/dev/null && { opened=1; break; }
  sleep 0.1
done
[ -n "$opened" ] || fail "Ctrl+O did not open the empty schematic: $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true)"
xdotool windowfocus --sync "$window" || true
sleep 0.3
schematic="$placed"
click_mapped tab/Symbol_Files "no \"Symbol Files\" tab in sight"
symbol_file=$(wait_mapped SymbolFilesTree/row0) || fail "the \"Symbol Files\" pane does not list the new symbol file"
read -r fx fy _ <<<"$symbol_file"
# The pane may still rebuild its tree after the command, closing an opened
# row: the block's row is taken once it has held for a moment, and the
# file's row opened again when it has not. The first click of a double
# click can go to bringing the pane forward; a second double click on an
# open row would close it, so the row is first given time to open.
open_block_row() {
  block_row=
  for _ in 1 2 3; do
    if ! mapped_centre SymbolFilesTree/row0/row0 >/dev/null; then
      xdotool mousemove "$fx" "$fy"
      sleep 0.2
      xdotool click --repeat 2 --delay 80 1
      wait_mapped SymbolFilesTree/row0/row0 >/dev/null || continue
    fi
    sleep 0.5
    block_row=$(mapped_centre SymbolFilesTree/row0/row0) && return 0
  done
  return 1
}
# A double click on the block's icon floats it, a click drops it and Ctrl+S
# saves; given once more when the saved page holds no block.
for _ in 1 2; do
  open_block_row || {
    "$tool" screenshot "$artifacts/velmoranth_create_symbol_placed.png" || true
    fail "the new symbol file's row did not open on its block (see velmoranth_create_symbol_placed.png)"
  }
  read -r _ by bx <<<"$block_row"
  xdotool mousemove $((bx + 10)) "$by"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  sleep 0.3
  drop_at $((500 + dx)) 300
  save
  [ -n "$("$tool" library-parts "$placed" 2>/dev/null)" ] && break
done
"$tool" screenshot "$artifacts/velmoranth_create_symbol_placed.png" || echo "end to end: no screenshot of the placed block" >&2
quit_program
# The block's model is the library entry "divblock_XN", whose statement
# is the divider's subcircuit under that name.
symbols=$("$tool" symbol-file "$user_symbols") || fail "the user symbol file does not open"
[ "$(echo "$symbols" | grep -c .)" = 1 ] && echo "$symbols" | awk -F'|' '
  { n = split($3, pins, ","); for (i = 1; i <= n; i++) seen[pins[i]] = 1 }
  $1 == "divblock" && $2 == "divblock_XN" && n == 3 && seen["IN"] && seen["COM"] && seen["OUT"] { ok = 1 }
  END { exit !ok }' || fail "the user symbol file does not hold just the block divblock with its pins IN, COM, OUT: $symbols"
parts=$("$tool" library-parts "$placed") || fail "the schematic with the block does not open"
echo "$parts" | grep -q '^divblock|[^|][^|]*|UserSymbols\.qvm|divblock_XN$' && [ "$(echo "$parts" | grep -c .)" = 1 ] ||
  fail "the saved schematic does not hold the one block from the user symbol file: $parts"
netlist=$("$tool" netlist "$placed" 2>"$work/netlist.log") || fail "the schematic with the block could not be netlisted: $(cat "$work/netlist.log")"
echo "$netlist" | grep -Eq '^X[^ ]* [^ ]+ [^ ]+ [^ ]+ divblock_XN *$' ||
  fail "the netlist holds no X line naming divblock_XN with three nodes: $netlist"
echo "$netlist" | grep -Eiq '^\.SUBCKT divblock_XN( [^ ]+){3} *$' && echo "$netlist" | grep -Eq '^R1 IN OUT 1k *$' &&
  echo "$netlist" | grep -Eq '^R2 OUT COM 3k *$' ||
  fail "the netlist's models lack the divider's subcircuit divblock_XN: $netlist"
export VELMORANTH_DATA_DIR="$program_data"

# "&Netlist" in a descended block: the hierarchical example copied once
# more; D over block X1 (the pointer walked over the block where the
# helper's reading of the page puts it) opens X1's window, where
# Simulation > "Create Netlist" netlists the whole hierarchy from its top
# and View > "Documents..." > "&Netlist" shows X1's instance netlist: a
# tab titled with that file's path, whose text (a click into it, Ctrl+A,
# read back from the display's selection) is that file's: its commented
# sub-circuit header, the line of the block's own path and X1's R1 as
# "R1:X1", none of which the top's netlist holds.
descend_into_x1 descended
[ -n "$child_tab" ] || {
  "$tool" screenshot "$artifacts/velmoranth_descended_netlist.png" || true
  fail "D over block X1 opened no window titled (Subcircuit Schematic) - X1 (see velmoranth_descended_netlist.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true)"
}
click_mapped "$child_tab"
instance="$work/descended/HierarchyFilter%X1.cir"
main_keys alt+m
click_mapped menu/Create_Netlist "the Simulation menu shows no \"Create Netlist\""
for _ in $(seq 50); do
  [ -s "$instance" ] && break
  sleep 0.2
done
[ -s "$instance" ] || fail "\"Create Netlist\" in block X1's window wrote no netlist of X1: $(ls "$work/descended") $(cat "$work/program.log")"
main_keys alt+v
click_mapped menu/Documents... "the View menu shows no \"Documents...\""
click_mapped menu/Netlist "\"Documents...\" shows no \"&Netlist\""
wait_mapped "tab/${instance// /_}" >/dev/null || {
  "$tool" screenshot "$artifacts/velmoranth_descended_netlist.png" || true
  fail "\"&Netlist\" in block X1's window opened no window on $instance (see velmoranth_descended_netlist.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
}
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.2
xdotool key ctrl+a
sleep 0.3
"$tool" selection "$work/descended-netlist.txt" || fail "the display's selection could not be read"
"$tool" screenshot "$artifacts/velmoranth_descended_netlist.png" || echo "end to end: no screenshot of the block's netlist" >&2
quit_program
shown=$(tr -d '\r' <"$work/descended-netlist.txt")
[ "$shown" = "$(tr -d '\r' <"$instance")" ] ||
  fail "\"&Netlist\" in block X1's window does not show the text of $instance: $shown"
top_netlist="$work/descended/Hierarchy.cir"
for line in "*.SUBCKT HierarchyFilter " "*** $work/descended/HierarchyFilter.qvs" "R1:X1 "; do
  echo "$shown" | grep -qF -- "$line" || fail "the netlist shown in block X1's window lacks \"$line\": $shown"
  grep -qF -- "$line" "$top_netlist" && fail "the top's netlist holds \"$line\" too: $(cat "$top_netlist")"
done

# ---- Wire session: a second wire onto a wired pin ----
# V1, C1 and a ground placed from the menus; V1's top wired
# over and down onto C1's left pin, then a second wire drawn up onto that
# pin from below, in line with the first. Simulation > "Create Netlist":
# C1 must stand on V1's node (the page shows it wired), not on a node of
# its own.
mkdir -p "$work/wired-pin"
schematic="$work/wired-pin/pin.qvs"
"$tool" make-empty "$schematic" || fail "the wire session's schematic could not be made"
rm -f "$VELMORANTH_WIDGET_MAP"
start_program
xdotool mousemove $((700 + dx)) 420 click 1
sleep 0.3
xdotool key Escape
# Lower than the first session's parts, so that the wire over C1 stays on
# the page; the ground left of the title block.
place $((520 + dx)) 230 alt+c c             # C1
place $((200 + dx)) 300 alt+g Return        # V1
place $((260 + dx)) 400 alt+c g g Return    # a ground
save
eval "$("$tool" locate "$schematic" C1 $((520 + dx)) 230)" || fail "the wire session's parts were not found: $(cat "$work/program.log")"
bus=$((GND1_1_Y - 2 * PITCH))
above=$((C1_1_Y - 2 * PITCH))
wire "$V1_1_X" "$V1_1_Y" "$V1_1_X" "$above" "$C1_1_X" "$above" "$C1_1_X" "$C1_1_Y"
wire "$C1_1_X" $((C1_1_Y + 2 * PITCH)) "$C1_1_X" "$C1_1_Y"
wire "$V1_2_X" "$V1_2_Y" "$V1_2_X" "$bus" "$GND1_1_X" "$bus" "$GND1_1_X" "$GND1_1_Y"
wire "$C1_2_X" "$C1_2_Y" "$C1_2_X" "$bus" "$GND1_1_X" "$bus"
save
netlist="${schematic%.qvs}.cir"
main_keys alt+m
click_mapped menu/Create_Netlist "the Simulation menu shows no \"Create Netlist\""
for _ in $(seq 50); do
  [ -s "$netlist" ] && break
  sleep 0.2
done
"$tool" screenshot "$artifacts/velmoranth_wired_pin.png" || echo "end to end: no screenshot of the wire session" >&2
quit_program
[ -s "$netlist" ] || fail "\"Create Netlist\" wrote no $netlist: $(cat "$work/program.log")"
source_node=$(tr -d '\r' <"$netlist" | awk '$1 == "V1" { print $2; exit }')
cap_nodes=$(tr -d '\r' <"$netlist" | awk '$1 == "C1" { print $2, $3; exit }')
[ -n "$source_node" ] && [ "$source_node" != 0 ] && [ "$cap_nodes" = "$source_node 0" ] ||
  fail "with a second wire on its pin C1 is not on V1's node: $(cat "$netlist")"
grep -q _GMIN "$netlist" && fail "the wire session's netlist holds a pin joined to nothing: $(cat "$netlist")"
# ---- end of the wire session ----

# Graph windows session: a diode clamp made by the helper (V1 DC 2 AC 1,
# R1 2k, D1 1N4148, C1 1n) with the operating point, the AC sweep and a
# marching transient on. F5 offers the AC and the transient graph, each in
# a window titled after its graph; the quit writes the layout, whose x
# labels read the analyses' ranges. Started again, the workspace brings
# both windows back, and after F5 the restored graphs are painted at the
# size of the window (screenshot kept), as the next quit's layout shows.
mkdir -p "$work/clamp"
schematic="$work/clamp/clamp.qvs"
layout="$work/clamp/clampGraph.qvg"
"$tool" make-diode-march "$schematic" || fail "the diode clamp could not be made"
clamp_run() {
  rm -f "$VELMORANTH_WIDGET_MAP" "${schematic%.qvs}.log"
  start_program
  main_keys F5
  deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    grep -qs "Simulation complete" "${schematic%.qvs}.log" && break
    sleep 0.2
  done
  for plot in AC_Analysis Transient_Analysis; do
    wait_mapped "tab/${layout##*/}_-_$plot" >/dev/null || {
      "$tool" screenshot "$artifacts/velmoranth_clamp_graphs.png" || true
      fail "no graph window titled \"$plot\" after F5 on the diode clamp (see velmoranth_clamp_graphs.png): $(grep '^tab/' "$VELMORANTH_WIDGET_MAP" || true) $(cat "$work/program.log")"
    }
  done
}
clamp_run
quit_program
"$tool" x-labels "$layout" 1 10 10e6 || fail "the diode clamp's AC graph has wrong x labels"
"$tool" x-labels "$layout" 3 0 20e-6 || fail "the diode clamp's transient graph has wrong x labels"
clamp_run
click_mapped "tab/${layout##*/}_-_AC_Analysis"
sleep 1
"$tool" screenshot "$artifacts/velmoranth_restored_graphs.png" || echo "end to end: no screenshot of the restored graphs" >&2
quit_program
sizes=$("$tool" graph-sizes "$layout") || fail "the restored layout holds no graph"
echo "$sizes" | awk 'NF == 3 && ($2 < 400 || $3 < 200) { bad = 1 } END { exit bad }' ||
  fail "a restored graph is not drawn at the window's size (see velmoranth_restored_graphs.png): $sizes"

echo "end to end: passed"
