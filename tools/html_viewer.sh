# Finds the program that shows the Free Pascal HTML documents as pages, not as
# text. Sourced by durvan.sh; its own test runs it on scratch folders.
#   html_viewer    prints the viewer's full path; fails when there is none

# The light browser installed when the machine has none.
html_viewer_package=netsurf-gtk

# Folders of desktop entries, the user's first.
html_viewer_entry_folders() {
    local folder
    printf '%s\n' "${XDG_DATA_HOME:-${HOME:-}/.local/share}/applications"
    local IFS=:
    for folder in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}; do
        printf '%s\n' "$folder/applications"
    done
}

# The full path of the program a desktop entry starts, when the entry is a web
# browser's; "Exec=env NAME=value browser %u" names the browser after env.
html_viewer_browser_of_entry() {
    local entry=$1 word program=
    grep -q '^Categories=.*WebBrowser' "$entry" 2>/dev/null || return 1
    for word in $(grep -m 1 '^Exec=' "$entry" | sed 's/^Exec=//'); do
        case "$word" in
            env | *=*) continue ;;
        esac
        program=$word
        break
    done
    [ -n "$program" ] && command -v "$program"
}

# The desktop entry of that name in the first folder holding one.
html_viewer_entry_named() {
    local folder
    while read -r folder; do
        [ -f "$folder/$1" ] && { printf '%s\n' "$folder/$1"; return 0; }
    done < <(html_viewer_entry_folders)
    return 1
}

html_viewer() {
    local chosen entry folder
    # The program registered for text/html, when it is a browser: editors
    # such as geany register for it too, and would show the page's source.
    chosen=$(xdg-mime query default text/html 2>/dev/null || true)
    if [ -n "$chosen" ] && entry=$(html_viewer_entry_named "$chosen") && html_viewer_browser_of_entry "$entry"; then
        return 0
    fi
    # Debian's choice of browser, where one is installed.
    if chosen=$(command -v x-www-browser); then
        readlink -f "$chosen"
        return 0
    fi
    # Any browser that says it shows HTML.
    while read -r folder; do
        for entry in "$folder"/*.desktop; do
            [ -f "$entry" ] && grep -q '^MimeType=.*text/html' "$entry" &&
                html_viewer_browser_of_entry "$entry" && return 0
        done
    done < <(html_viewer_entry_folders)
    return 1
}
