#!/usr/bin/env bash
# The run command's search for an HTML viewer, on scratch folders: PATH holds
# only the stand-in programs and the few tools the search uses.
#   html_viewer_test.sh <tools/first_config.sh>
set -u
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A fresh machine: bin/ for programs, share/applications for desktop entries.
fresh_machine() {
    rm -rf "$scratch/machine"
    mkdir -p "$scratch/machine/bin" "$scratch/machine/tools" "$scratch/machine/share/applications" \
             "$scratch/machine/home/.local/share/applications"
    local tool
    for tool in grep sed readlink ls sort tail; do
        ln -s "$(command -v "$tool")" "$scratch/machine/tools/$tool"
    done
    # xdg-mime answers with what the case registered for text/html, using the
    # shell's own commands only.
    printf '#!/bin/sh\n[ "$1 $2 $3" = "query default text/html" ] && read -r e < "%s" && echo "$e"\n' \
        "$scratch/machine/registered" > "$scratch/machine/bin/xdg-mime"
    chmod +x "$scratch/machine/bin/xdg-mime"
}

program() { printf '#!/bin/sh\n' > "$scratch/machine/bin/$1"; chmod +x "$scratch/machine/bin/$1"; }
# entry FILE CATEGORIES MIMETYPES EXEC [FOLDER]
entry() {
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nCategories=%s\nMimeType=%s\n' \
        "$1" "$4" "$2" "$3" > "${5:-$scratch/machine/share/applications}/$1"
}
register() { printf '%s\n' "$1" > "$scratch/machine/registered"; }

# expect NAME WANTED: WANTED is a file under bin/, or "" for no viewer at all.
expect() {
    local name=$1 wanted=${2:+$scratch/machine/bin/$2} found status
    found=$(env -i HOME="$scratch/machine/home" XDG_DATA_DIRS="$scratch/machine/share" \
                PATH="$scratch/machine/bin:$scratch/machine/tools" \
                /bin/sh "$script" --html-viewer)
    status=$?
    if [ -z "$wanted" ] && [ $status -ne 0 ] && [ -z "$found" ]; then
        echo "ok: $name"
    elif [ -n "$wanted" ] && [ $status -eq 0 ] && [ "$found" = "$wanted" ]; then
        echo "ok: $name"
    else
        echo "FAILED: $name: wanted '${wanted:-no viewer}', got '$found' (status $status)"
        failures=$((failures + 1))
    fi
}

editor_entries() {
    program geany
    entry geany.desktop 'GTK;Development;IDE;TextEditor;' 'text/plain;text/html;' 'geany %F'
    register geany.desktop
}

fresh_machine
editor_entries
expect "an editor registered for text/html and no browser anywhere" ""

fresh_machine
editor_entries
program netsurf-gtk
entry netsurf-gtk.desktop 'Network;WebBrowser;' 'text/html;text/xml;' 'netsurf-gtk %u'
expect "an editor registered for text/html, a browser installed beside it" netsurf-gtk

fresh_machine
editor_entries
program chromium
ln -s "$scratch/machine/bin/chromium" "$scratch/machine/bin/x-www-browser"
program netsurf-gtk
entry netsurf-gtk.desktop 'Network;WebBrowser;' 'text/html;' 'netsurf-gtk %u'
expect "Debian's x-www-browser before any other browser, as the file it leads to" chromium

fresh_machine
program firefox-esr
program chromium
ln -s "$scratch/machine/bin/chromium" "$scratch/machine/bin/x-www-browser"
entry firefox-esr.desktop 'Network;WebBrowser;' 'text/html;' 'env MOZ_ENABLE_WAYLAND=0 firefox-esr %u'
register firefox-esr.desktop
expect "the browser registered for text/html first, its program after env" firefox-esr

fresh_machine
program chromium
ln -s "$scratch/machine/bin/chromium" "$scratch/machine/bin/x-www-browser"
entry gone.desktop 'Network;WebBrowser;' 'text/html;' 'gone-browser %u'
register gone.desktop
expect "a registered browser whose program is gone" chromium

fresh_machine
program my-browser
entry my-browser.desktop 'Network;WebBrowser;' 'text/html;' 'my-browser %u' "$scratch/machine/home/.local/share/applications"
register my-browser.desktop
expect "the user's own browser entry" my-browser

fresh_machine
program feed-reader
entry feed-reader.desktop 'Network;WebBrowser;' 'application/rss+xml;' 'feed-reader %u'
program viewer
entry viewer.desktop 'Graphics;Viewer;' 'text/html;image/png;' 'viewer %f'
expect "neither a browser for other types nor a non-browser for text/html" ""

# The first Durvan.par names the viewer as its help reader (its sixth line),
# and falls back on xdg-open only when there is no browser at all.
# expect_help_reader NAME WANTED
expect_help_reader() {
    local name=$1 wanted=${2:+$scratch/machine/bin/$2} line
    env -i HOME="$scratch/machine/home" XDG_DATA_DIRS="$scratch/machine/share" \
        PATH="$scratch/machine/bin:$scratch/machine/tools" /bin/sh "$script" "$scratch/machine/Durvan.par"
    line=$(sed -n 6p "$scratch/machine/Durvan.par")
    if [ "$line" = "$wanted"$'\r' ]; then
        echo "ok: $name"
    else
        echo "FAILED: $name: wanted '${wanted}', got '$line'"
        failures=$((failures + 1))
    fi
}

fresh_machine
editor_entries
program xdg-open
program netsurf-gtk
entry netsurf-gtk.desktop 'Network;WebBrowser;' 'text/html;' 'netsurf-gtk %u'
expect_help_reader "first configuration: the browser, not xdg-open" netsurf-gtk

fresh_machine
editor_entries
program xdg-open
expect_help_reader "first configuration without any browser: xdg-open" xdg-open

exit $((failures > 0))
