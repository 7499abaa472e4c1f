#!/usr/bin/env bash
# Starts the real program on a virtual X server, bare or under openbox, and checks from outside
# that its window is titled, fills the screen, shows the menu bar and a drawn board (and, in
# window-manager.sh, its icon and a restore from maximised). In the mode together, openbox starts
# at the same moment as the program, as at the start of a desktop session.
# Usage: real-window.sh PROGRAM bare|openbox|together OUTPUT_FOLDER [FURTHER_CHECKS]
# FURTHER_CHECKS, a script sourced once the window has passed, plays on in it.
set -u
# However the X tools behave, the test ends well inside its time limit and cleans up.
if [ -z "${QV_REAL_WINDOW_TIMED:-}" ]; then
    QV_REAL_WINDOW_TIMED=1 exec timeout -k 30 240 bash "$0" "$@"
fi
program=$1
mode=$2
wm=$mode
[ "$mode" = together ] && wm=openbox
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
# Usage: wait_for SECONDS COMMAND...: polls until COMMAND succeeds. The deadline is far beyond
# what a busy machine needs, so reaching it means a fault; returns 1 then.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

for tool in Xvfb xdotool xwininfo xprop import convert timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ "$wm" = bare ] || [ "$wm" = openbox ] || fail "mode must be bare, openbox or together"
[ "$mode" = bare ] || command -v openbox >/dev/null || fail "openbox is not installed"
[ -x "$program" ] || fail "no program at $program"

rm -rf "$out"
mkdir -p "$out/home"
exec > >(tee "$out/test.log") 2>&1
# Nothing that runs here writes into the user's own folders.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$out/home/.cache"
export XDG_RUNTIME_DIR="$out/home/runtime"
# The measurements below take the board to span the window: the move list beside it stays hidden.
mkdir -p "$XDG_CONFIG_HOME/Quorvane"
printf '[General]\nmoveList=false\n' >"$XDG_CONFIG_HOME/Quorvane/Quorvane.conf"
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
    # Listening, or ended: another server took the number.
    wait_for 30 eval 'grep -q "^[0-9]" "$out/display" || ! kill -0 "$xvfb" 2>/dev/null'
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

wm_runs() { xclient xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$out/openbox.log" 2>&1 &
    pids+=($!)
    if [ "$mode" = openbox ]; then
        wait_for 30 wm_runs || fail "openbox did not start"
        log "openbox runs"
    fi
fi

# Qt keeps allocations alive at exit, which the leak checker would report against the program.
QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" >"$out/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
if [ "$mode" = together ]; then
    wait_for 30 wm_runs || fail "openbox did not start"
    log "openbox runs, started with the program"
fi

alive() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$out/program.log")"
}
window=""
window_shown() {
    alive
    window=$(xclient xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1)
    [ -n "$window" ]
}
wait_for 60 window_shown || fail "no window named Quorvane appeared"
log "window $window"

# The colours of one pixel column of a picture, one "y #RRGGBB" line per row.
column() {
    convert "$1" -crop "1x${screen_height}+$2+0" +repage txt:- |
        sed -n 's/^0,\([0-9]*\): .* \(#[0-9A-F]\{6\}\).*/\1 \2/p'
}
count_colour() {
    convert "$1" -format %c histogram:info:- | grep -i " $2 " | awk -F: '{s += $1} END {print s + 0}'
}

# The window's place and size, and the window manager's frame around it: left, right, top,
# bottom.
geometry() {
    local info
    info=$(xclient xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    read -r fl fr ft fb < <(xclient xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    fl=${fl:-0} fr=${fr:-0} ft=${ft:-0} fb=${fb:-0}
}
fills_screen() {
    [ $((x - fl)) -eq 0 ] && [ $((y - ft)) -eq 0 ] && [ $((w + fl + fr)) -eq "$screen_width" ] &&
        [ $((h + ft + fb)) -eq "$screen_height" ]
}

# The board is drawn at the first activation, and the window system may still move and size
# the window: wait until it fills the screen, the board shows, and two pictures in a row agree
# below the label row (whose edit box blinks its caret).
shot="$out/window.png"
previous=""
settled() {
    alive
    geometry
    xclient import -window root "$shot" 2>/dev/null || return 1
    water=$(count_colour "$shot" '#00FFFF')
    land=$(count_colour "$shot" '#008000')
    local now
    now=$(convert "$shot" -crop "${screen_width}x$((screen_height - 100))+0+100" rgb:- | cksum)
    [ "$now" = "$previous" ] && fills_screen && [ "$water" -gt 1000 ] && [ "$land" -gt 1000 ] &&
        return 0
    previous=$now
    return 1
}
wait_for 60 settled
log "water pixels $water, neutral land pixels $land"
[ "$water" -gt 1000 ] || fail "no water drawn on the screen"
[ "$land" -gt 1000 ] || fail "no neutral land drawn on the screen"

name=$(xclient xdotool getwindowname "$window")
[ "$name" = Quorvane ] || fail "the window is titled '$name'"

log "client ${w}x${h} at $x,$y; frame $fl $fr $ft $fb"
[ $((x - fl)) -eq 0 ] && [ $((y - ft)) -eq 0 ] || fail "the window does not start at the corner"
fills_screen || fail "the window does not fill the screen"
if [ "$wm" = openbox ]; then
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

# The File menu opens under its caption, over the board, and Escape closes it.
covered=0
# Usage: board_covered NAME: takes the picture NAME.png and counts how many of the board's
# first rows in that column no longer show the board.
board_covered() {
    alive
    xclient import -window root "$out/$1.png" 2>/dev/null || return 1
    column "$out/$1.png" $((x + 15)) >"$out/column-$1.txt"
    covered=$(awk -v top="$board_fill" 'NR == FNR {before[$1] = $2; next}
        $1 >= top && $1 < top + 60 && (before[$1] == "#00FFFF" || before[$1] == "#008000") &&
        $2 != before[$1] {n++} END {print n + 0}' "$out/column.txt" "$out/column-$1.txt")
}
menu_open() { board_covered file-menu && [ "$covered" -gt 20 ]; }
menu_closed() { board_covered menu-closed && [ "$covered" -eq 0 ]; }
xclient xdotool mousemove --sync $((x + 15)) $((y + menu_height / 2)) click 1
wait_for 30 menu_open
log "board rows covered by the File menu: $covered"
[ "$covered" -gt 20 ] || fail "the File menu did not open"
xclient xdotool key Escape
wait_for 30 menu_closed || fail "Escape did not close the File menu ($covered rows still covered)"

if [ -n "${4:-}" ]; then
    source "$4"
fi
# The icon, and a restore from maximised, as the window manager shows them; last, as the
# restore changes the window's geometry.
. "$(dirname "${BASH_SOURCE[0]}")/window-manager.sh"

alive
log "ok"
