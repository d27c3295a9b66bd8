#!/bin/sh
# Writes a first Durvan.par from what this machine has: six lines with CR LF,
# in the file's order: editor, compiler, library, language and compiler
# descriptions, help reader. A path not found leaves its line empty.
#   first_config.sh FILE      write FILE
#   first_config.sh --editors print the editors looked for, in order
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

case "${1:-}" in
    --editors)
        echo "$editors"
        exit 0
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
    "$(command -v xdg-open || true)" > "$1"
