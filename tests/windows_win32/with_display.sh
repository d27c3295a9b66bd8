#!/usr/bin/env bash
# with_display.sh <wine prefix> <wine loader> <test program> [arguments]
# Runs a Windows test program under Wine with an X server of its own (Xvfb on a
# free display), a window manager (without one Wine waits two seconds for each
# window it hides) and a fresh prefix booted on that display, since Wine's
# desktop takes the display it was booted with. All of them end with the program.
set -euo pipefail
prefix=$1
shift
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
server=$!
manager=
probe=
wine_server() {
    if [ -x /usr/lib/wine/wineserver64 ]; then /usr/lib/wine/wineserver64 "$@"; else wineserver "$@"; fi
}
finish() {
    wine_server -k 2>/dev/null || true
    if [ -n "$probe" ]; then kill "$probe" 2>/dev/null || true; fi
    if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$folder"
}
trap finish EXIT
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$folder/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$folder/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$folder/display")
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# openbox announces itself before it takes windows in, and a window mapped in
# between is never framed: it is ready once it has framed a probe window,
# which is made anew until it has (at most 20 probes of half a second).
probe_name=with-display-probe
probe_framed() {
    local tree
    tree=$(xwininfo -name "$probe_name" -tree 2>/dev/null) || return 1
    grep -q '^ *Parent window id: ' <<<"$tree" && ! grep -q '^ *Parent window id: .*(the root window)' <<<"$tree"
}
framed=
for _ in $(seq 20); do
    kill -0 "$manager" 2>/dev/null || break
    xev -name "$probe_name" >/dev/null 2>&1 &
    probe=$!
    for _ in 1 2 3 4 5; do
        sleep 0.1
        if probe_framed; then framed=1; break; fi
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    probe=
    [ -n "$framed" ] && break
done
[ -n "$framed" ] || { echo "openbox frames no windows on $DISPLAY (is it installed?)" >&2; exit 1; }
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
# The loader boots the prefix; the command may be a script that runs it itself.
"${WITH_DISPLAY_WINE:-$1}" wineboot --init >/dev/null 2>&1
"$@"
