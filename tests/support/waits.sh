# shellcheck shell=bash
# Waits for the real-program tests' scripts (sourced by run.sh, see
# program.h): each polls for the state a next step needs, rather than
# sleeping for a time that a slow or busy machine may overrun. A state that
# never comes ends the run with status 93, its name in failed.txt and on
# stderr. Deadlines are generous: they only bound a run that went wrong.

# shellcheck source=tests/support/window_picture.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_picture.sh"

# Ends the run, naming what never came.
fail() {
    echo "$*" | tee -a failed.txt >&2
    exit 93
}

# Whether process PID has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails
# naming WHAT if SECONDS pass first, and what the command SEEN names
# printed then, if SEEN is set.
wait_until() {
    local seconds=$1 what=$2 seen=${SEEN:-}
    shift 2
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] ||
            fail "never came within $seconds s: $what${seen:+ (seen: $($seen))}"
        sleep 0.1
    done
}

# Whether a window manager owns the screen: it names its own window on the
# root window.
manager_owns_screen() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox and waits until it owns the screen and has loaded its theme
# (_OB_THEME): it claims the screen first, and only then loads its fonts,
# which on a machine's first start builds the font caches and can take many
# seconds, during which it maps no window. If it ends instead, the run fails
# at once with its last words.
start_window_manager() {
    openbox > openbox.txt 2>&1 &
    manager=$!
    wait_until 180 "openbox owning the screen (_NET_SUPPORTING_WM_CHECK, _OB_THEME)" \
        manager_started
}

manager_started() {
    manager_owns_screen && xprop -root _OB_THEME 2>/dev/null | grep -q '= ' && return
    ended "$manager" && fail "openbox owning the screen (it ended: $(tail -n 3 openbox.txt))"
    return 1
}

# wait_for_window PID: sets W to the first window of process PID once it is
# shown.
wait_for_window() {
    W=$(timeout 120 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$W" ] || fail "the game's window shown"
}

# Whether $W has the keyboard, asking for it: from the window manager where
# one runs (it must make the window active), else from the X server.
window_has_keyboard() {
    if manager_owns_screen; then
        xdotool windowactivate "$W" 2>/dev/null
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$W" ] || return 1
    else
        xdotool windowfocus "$W" 2>/dev/null
    fi
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$W" ]
}

# Waits until $W has the keyboard.
focus_window() {
    wait_until 60 "the game's window focused" window_has_keyboard
}

# The size of $W, "WIDTHxHEIGHT".
window_size() {
    xdotool getwindowgeometry "$W" 2>/dev/null | sed -n 's/.*Geometry: //p'
}

size_is() { [ "$(window_size)" = "$1" ]; }

# wait_for_size WIDTHxHEIGHT: waits until $W has that size.
wait_for_size() {
    SEEN=window_size wait_until 60 "the window at $1" size_is "$1"
}

# window_pixels X1 Y1 [X2 Y2 ...]: prints the red, green and blue of each
# pixel of $W ("r g b"), a line each, all from one dump of the window.
window_pixels() {
    local format='' i channel
    for ((i = 1; i < $#; i += 2)); do
        for channel in r g b; do
            format+="%[fx:int(255 * p{${*:i:1},${*:i+1:1}}.$channel + 0.5)] "
        done
        format=${format% }'\n'
    done
    window_picture "$W" -format "$format" info:
}

# window_pixel X Y: prints the red, green and blue of one pixel of $W.
window_pixel() { window_pixels "$1" "$2"; }

# region_look X Y WIDTH HEIGHT: a digest of a rectangle of $W's pixels, the
# same exactly when the rectangle shows the same.
region_look() {
    window_picture "$W" -crop "${3}x${4}+${1}+${2}" +repage -depth 8 rgb:region.rgb || return 1
    md5sum < region.rgb | cut -c 1-32
}

# region_brightness X Y WIDTH HEIGHT: the mean of the red, green and blue
# of a rectangle of $W's pixels, 0 to 255.
region_brightness() {
    window_picture "$W" -crop "${3}x${4}+${1}+${2}" +repage -format '%[fx:int(255 * mean)]' info:
}

# Whether rectangle X Y WIDTH HEIGHT is darker than BRIGHTNESS by a fifth.
region_darker() {
    local now
    now=$(region_brightness "$1" "$2" "$3" "$4") && [ $((now * 5)) -lt $(($5 * 4)) ]
}

# Whether rectangle X Y WIDTH HEIGHT of $W no longer looks LOOK (a
# region_look); sets LOOK to how it looks now.
region_changed() {
    local old=$5
    LOOK=$(region_look "$1" "$2" "$3" "$4") && [ "$LOOK" != "$old" ]
}

# wait_for_change SECONDS WHAT X Y WIDTH HEIGHT LOOK: waits until the
# rectangle no longer looks LOOK, and sets LOOK to its new look.
wait_for_change() {
    local seconds=$1 what=$2
    shift 2
    wait_until "$seconds" "$what" region_changed "$@"
}

# Whether rectangle X Y WIDTH HEIGHT looks the same in two dumps a moment
# apart, and not LOOK; sets LOOK to that look.
region_still_and_not() {
    local first
    first=$(region_look "$1" "$2" "$3" "$4") || return 1
    sleep 0.3
    LOOK=$(region_look "$1" "$2" "$3" "$4") && [ "$LOOK" = "$first" ] && [ "$LOOK" != "$5" ]
}

# Whether the window manager's state of $W holds STATE (such as
# _NET_WM_STATE_FULLSCREEN), and whether it lacks it.
holds_state() { xprop -id "$W" _NET_WM_STATE 2>/dev/null | grep -q "$1"; }
lacks_state() { ! holds_state "$1"; }

# Whether the window manager has framed $W: it has taken the window over.
managed() { xprop -id "$W" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Whether pixels X1 Y1 X2 Y2 ... of $W are all lit, and the same in two
# dumps in a row: the picture there has come and is still.
pixels_lit_and_still() {
    local first second
    first=$(window_pixels "$@") || return 1
    sleep 0.2
    second=$(window_pixels "$@") || return 1
    [ -n "$first" ] && [ "$first" = "$second" ] && ! grep -qx '0 0 0' <<< "$first"
}

# wait_for_table EXIT_X EXIT_Y PIP_X PIP_Y: waits until the table shows, at
# rest: the label of the exit button at window pixel (EXIT_X, EXIT_Y) and
# the pip of the first stage at (PIP_X, PIP_Y).
wait_for_table() {
    wait_until 120 "the table shown (exit button at $1,$2, first pip at $3,$4)" \
        pixels_lit_and_still "$@"
}

# wait_for_end PID SECONDS: waits until the game ends; kills it and ends
# the run with status 91 if it is still running after SECONDS.
wait_for_end() {
    local end=$((SECONDS + $2))
    until ended "$1"; do
        if [ "$SECONDS" -ge "$end" ]; then
            kill -9 "$1"
            echo "never came within $2 s: the game's end" | tee -a failed.txt >&2
            exit 91
        fi
        sleep 0.1
    done
}
