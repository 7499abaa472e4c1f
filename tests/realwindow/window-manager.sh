# The window as the window manager shows it: the game's icon, and a restore from maximised that
# leaves the whole window, title bar and all, on the screen.
# Sourced by real-window.sh once the window is up; uses its window, mode, out, log, fail, xclient.

# The icon's images as the title bar and the task switcher read them: "WxH colours" per image,
# where colours counts the icon's own water, land, yellow and red (a window manager's stand-in
# icon has none of them).
icon_images() {
    xclient xprop -id "$window" -notype 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p' |
        tr -d ' ' | tr ',' '\n' | awk '
        BEGIN { own["4278255615"]; own["4278222848"]; own["4294967040"]; own["4294901760"] }
        { v[NR] = $1 }
        END {
            for (i = 1; i + 1 <= NR; i += 2 + v[i] * v[i + 1]) {
                n = 0
                for (j = i + 2; j < i + 2 + v[i] * v[i + 1]; j++) {
                    n += (v[j] in own)
                }
                print v[i] "x" v[i + 1], n
            }
        }'
}
images=$(icon_images)
log "icon images: $(echo "$images" | tr '\n' ' ')"
echo "$images" | awk '$1 == "32x32" && $2 > 200 {ok = 1} END {exit !ok}' ||
    fail "the window has no 32 x 32 icon in the game's colours"

if [ "$wm" = openbox ]; then
    # Client position and size, and the frame around it: "x y w h left right top bottom".
    geometry() {
        local info frame
        info=$(xclient xwininfo -id "$window")
        frame=$(xclient xprop -id "$window" _NET_FRAME_EXTENTS |
            sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
        echo "$(awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
            /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}' <<<"$info") \
${frame:-0 0 0 0}"
    }
    maximised() { xclient xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
    # A double click on the middle of the title bar, which toggles maximised in openbox.
    toggle_maximised() {
        local x y w h fl fr ft fb
        read -r x y w h fl fr ft fb < <(geometry)
        xclient xdotool mousemove --sync $((x + w / 2)) $((y - ft / 2)) click --repeat 2 \
            --delay 80 1
    }
    # Polls until the check passes, reading the geometry into x y w h fl fr ft fb each time; the
    # deadline is one that only a fault reaches.
    wait_until() {
        local what=$1 end=$((SECONDS + 60))
        shift
        while :; do
            read -r x y w h fl fr ft fb < <(geometry)
            "$@" && return 0
            [ "$SECONDS" -lt "$end" ] || break
            sleep 0.1
        done
        fail "$what: client ${w}x${h} at $x,$y; frame $fl $fr $ft $fb"
    }
    filling() { maximised && [ $((y - ft)) -eq "$area_y" ] && [ $((h + ft + fb)) -eq "$area_h" ]; }
    inside() {
        [ $((x - fl)) -ge "$area_x" ] && [ $((y - ft)) -ge "$area_y" ] &&
            [ $((x + w + fr)) -le $((area_x + area_w)) ] &&
            [ $((y + h + fb)) -le $((area_y + area_h)) ]
    }
    restored() {
        ! maximised && inside && [ $((w + fl + fr)) -lt "$area_w" ] &&
            [ $((h + ft + fb)) -lt "$area_h" ]
    }
    sized() { ! maximised && [ "$w" -eq 700 ] && [ "$h" -eq 500 ]; }
    read -r area_x area_y area_w area_h < <(xclient xprop -root _NET_WORKAREA |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')

    wait_until "the window does not fill the work area ${area_w}x${area_h} at $area_x,$area_y" filling
    toggle_maximised
    wait_until "the restored window is not inside the work area and smaller than it" restored
    xclient import -window root "$out/restored.png"
    log "restored: client ${w}x${h} at $x,$y; frame $fl $fr $ft $fb; work area" \
        "${area_w}x${area_h} at $area_x,$area_y"

    # A size the user gives the window is the one it comes back to after the next maximise.
    xclient xdotool windowsize --sync "$window" 700 500
    wait_until "the window does not take a size given by hand" sized
    toggle_maximised
    wait_until "the window is not maximised again" filling
    toggle_maximised
    wait_until "the size given by hand is not restored" sized
    log "resized by hand, maximised and restored: client ${w}x${h} at $x,$y"
fi
