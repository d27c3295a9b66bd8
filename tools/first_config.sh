#!/bin/sh
# Writes a first Durvan.par from what this machine has: six lines with CR LF,
# in the file's order: editor, compiler, library, language and compiler
# descriptions, help reader. A path not found leaves its line empty.
#   first_config.sh FILE           write FILE
#   first_config.sh --editors      print the editors looked for, in order
#   first_config.sh --html-viewer  print the program that shows the HTML
#                                  documents as pages; fail when there is none
# The run command uses it for the build folder; the Debian package's postinst
# for the installed program's folder.
set -eu

editors="mousepad gedit kate geany xed pluma"

first_on_path() {
    for name in "$@"; do
        command -v "$name" 2>/dev/null && return 0
    done
    return 1
}

# Folders of desktop entries, the user's first.
entry_folders() (
    printf '%s\n' "${XDG_DATA_HOME:-${HOME:-}/.local/share}/applications"
    IFS=:
    for folder in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}; do
        printf '%s\n' "$folder/applications"
    done
)

# The full path of the program a desktop entry starts, when the entry is a web
# browser's; "Exec=env NAME=value browser %u" names the browser after env.
browser_of_entry() (
    set -f
    grep -q '^Categories=.*WebBrowser' "$1" 2>/dev/null || exit 1
    for word in $(grep -m 1 '^Exec=' "$1" | sed 's/^Exec=//'); do
        case "$word" in
            env | *=*) continue ;;
        esac
        command -v "$word" || exit 1
        exit 0
    done
    exit 1
)

html_viewer() {
    # The program registered for text/html, when it is a browser: editors
    # such as geany register for it too, and would show the page's source.
    registered=$(xdg-mime query default text/html 2>/dev/null || true)
    if [ -n "$registered" ]; then
        viewer=$(entry_folders | while read -r folder; do
            if [ -f "$folder/$registered" ]; then
                browser_of_entry "$folder/$registered" || true
                break
            fi
        done)
        [ -n "$viewer" ] && { echo "$viewer"; return 0; }
    fi
    # Debian's choice of browser, where one is installed.
    if viewer=$(command -v x-www-browser); then
        readlink -f "$viewer"
        return 0
    fi
    # Any browser that says it shows HTML.
    viewer=$(entry_folders | while read -r folder; do
        for entry in "$folder"/*.desktop; do
            if [ -f "$entry" ] && grep -q '^MimeType=.*text/html' "$entry" && browser_of_entry "$entry"; then
                exit 0
            fi
        done
    done)
    [ -n "$viewer" ] && echo "$viewer"
}

case "${1:-}" in
    --editors)
        echo "$editors"
        exit 0
        ;;
    --html-viewer)
        html_viewer
        exit
        ;;
    ""|-*)
        echo "użycie: $0 PLIK|--editors" >&2
        exit 2
        ;;
esac

docs=$(ls -d /usr/share/doc/fp-docs/*/ 2>/dev/null | sort -V | tail -n 1)
docs=${docs%/}
# shellcheck disable=SC2086
editor=$(first_on_path $editors || true)
printf '%s\r\n' "$editor" "$(command -v fpc || true)" \
    "${docs:+$docs/rtl/index.html}" "${docs:+$docs/ref/ref.html}" "${docs:+$docs/user/user.html}" \
    "$(html_viewer || command -v xdg-open || true)" > "$1"
