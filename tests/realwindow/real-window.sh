#!/usr/bin/env bash
# Starts the real program on a virtual X server, bare or under openbox, and checks from outside
# that its window is titled, fills the screen, shows the menu bar and a drawn board (and, in
# window-manager.sh, its icon and a restore from maximised).
# Usage: real-window.sh PROGRAM bare|openbox OUTPUT_FOLDER [FURTHER_CHECKS]
# FURTHER_CHECKS, a script sourced once the window has passed, plays on in it.
set -u
# However the X tools behave, the test ends well inside its time limit and cleans up.
if [ -z "${QV_REAL_WINDOW_TIMED:-}" ]; then
    QV_REAL_WINDOW_TIMED=1 exec timeout -k 30 150 bash "$0" "$@"
fi
program=$1
mode=$2
out=$3
screen_width=1280
screen_height=800

log() { echo "real-window ($mode): $*"; }
fail() {
    echo "real-window ($mode): FAILED: $*" >&2
    exit 1
}

pids=()
cleanup() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT
trap 'fail "interrupted or out of time"' INT TERM
# An X client that hangs on a stuck server must not hang the test.
xclient() { timeout 20 "$@"; }

for tool in Xvfb xdotool xwininfo xprop import convert timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ "$mode" = bare ] || [ "$mode" = openbox ] || fail "mode must be bare or openbox"
[ "$mode" = bare ] || command -v openbox >/dev/null || fail "openbox is not installed"
[ -x "$program" ] || fail "no program at $program"

rm -rf "$out"
mkdir -p "$out/home"
exec > >(tee "$out/test.log") 2>&1
# Nothing that runs here writes into the user's own folders.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$out/home/.cache"
export XDG_RUNTIME_DIR="$out/home/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER

# A display number nobody uses, away from the low ones that people and tools pick by hand; a
# server started at the same moment by someone else only costs another try. Xvfb writes the
# number out once it accepts connections.
display=""
for _ in $(seq 20); do
    n=$((RANDOM % 800 + 200))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$out/display"
    Xvfb ":$n" -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
        -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        grep -q '^[0-9]' "$out/display" && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q '^[0-9]' "$out/display"; then
        pids+=("$xvfb")
        display=":$n"
        break
    fi
    kill -KILL "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
done
[ -n "$display" ] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=$display
log "display $DISPLAY"

if [ "$mode" = openbox ]; then
    openbox --sm-disable >"$out/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xclient xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xclient xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
    log "openbox runs"
fi

# Qt keeps allocations alive at exit, which the leak checker would report against the program.
QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" >"$out/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=""
for _ in $(seq 300); do
    window=$(xclient xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$out/program.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no window named Quorvane appeared"
log "window $window"

# The colours of one pixel column of a picture, one "y #RRGGBB" line per row.
column() {
    convert "$1" -crop "1x${screen_height}+$2+0" +repage txt:- |
        sed -n 's/^0,\([0-9]*\): .* \(#[0-9A-F]\{6\}\).*/\1 \2/p'
}
count_colour() {
    convert "$1" -format %c histogram:info:- | grep -i " $2 " | awk -F: '{s += $1} END {print s + 0}'
}

# The board is drawn at the first activation; give it time to get there, then let it settle.
shot="$out/window.png"
for _ in $(seq 60); do
    xclient import -window root "$shot" 2>/dev/null
    water=$(count_colour "$shot" '#00FFFF')
    land=$(count_colour "$shot" '#008000')
    [ "$water" -gt 0 ] && [ "$land" -gt 0 ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$out/program.log")"
    sleep 0.5
done
sleep 1
xclient import -window root "$shot"
water=$(count_colour "$shot" '#00FFFF')
land=$(count_colour "$shot" '#008000')
log "water pixels $water, neutral land pixels $land"
[ "$water" -gt 1000 ] || fail "no water drawn on the screen"
[ "$land" -gt 1000 ] || fail "no neutral land drawn on the screen"

name=$(xclient xdotool getwindowname "$window")
[ "$name" = Quorvane ] || fail "the window is titled '$name'"

info=$(xclient xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
# The window manager's frame around the client: left, right, top, bottom.
read -r fl fr ft fb < <(xclient xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
fl=${fl:-0} fr=${fr:-0} ft=${ft:-0} fb=${fb:-0}
log "client ${w}x${h} at $x,$y; frame $fl $fr $ft $fb"
[ $((x - fl)) -eq 0 ] && [ $((y - ft)) -eq 0 ] || fail "the window does not start at the corner"
[ $((w + fl + fr)) -eq "$screen_width" ] && [ $((h + ft + fb)) -eq "$screen_height" ] ||
    fail "the window does not fill the screen"
if [ "$mode" = openbox ]; then
    xclient xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "not maximised"
fi

# Down the middle of cell (0, 0): the menu bar, the label row of 24 pixels, then the board,
# whose first row is the cell's border.
column "$shot" $((x + 15)) >"$out/column.txt"
board_fill=$(awk -v top="$y" '$1 >= top && ($2 == "#00FFFF" || $2 == "#008000") {print $1; exit}' \
    "$out/column.txt")
[ -n "$board_fill" ] || fail "no cell in the board's first column"
menu_height=$((board_fill - 1 - 24 - y))
log "board starts at row $((board_fill - 1)); menu bar $menu_height pixels high"
[ "$menu_height" -ge 15 ] && [ "$menu_height" -le 40 ] || fail "no menu bar above the label"
menu_text=$(convert "$shot" -crop "200x${menu_height}+${x}+${y}" +repage -threshold 50% \
    -format %c histogram:info:- | awk -F: '/#000000/ {print $1 + 0}')
[ "${menu_text:-0}" -gt 20 ] || fail "the menu bar shows no captions"

# The File menu opens under its caption, over the board.
xclient xdotool mousemove --sync $((x + 15)) $((y + menu_height / 2)) click 1
covered=0
for _ in $(seq 20); do
    sleep 0.5
    xclient import -window root "$out/file-menu.png"
    column "$out/file-menu.png" $((x + 15)) >"$out/column-menu.txt"
    covered=$(awk -v top="$board_fill" 'NR == FNR {before[$1] = $2; next}
        $1 >= top && $1 < top + 60 && (before[$1] == "#00FFFF" || before[$1] == "#008000") &&
        $2 != before[$1] {n++} END {print n + 0}' "$out/column.txt" "$out/column-menu.txt")
    [ "$covered" -gt 20 ] && break
done
log "board rows covered by the File menu: $covered"
[ "$covered" -gt 20 ] || fail "the File menu did not open"
xclient xdotool key Escape
sleep 0.3

if [ -n "${4:-}" ]; then
    source "$4"
fi
# The icon, and a restore from maximised, as the window manager shows them; last, as the
# restore changes the window's geometry.
. "$(dirname "${BASH_SOURCE[0]}")/window-manager.sh"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$out/program.log")"
log "ok"
