#!/usr/bin/env bash
# polish_locale.sh <folder> <command> [arguments]
# Runs the command under pl_PL.UTF-8, so that Wine under it is a Polish Windows
# (ANSI code page 1250). Where the system has no such locale it is made from
# the locales package's sources into the folder.
set -euo pipefail
folder=$1
shift
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
    if [ ! -d "$folder/pl_PL.UTF-8" ]; then
        mkdir -p "$folder"
        localedef -i pl_PL -f UTF-8 "$folder/pl_PL.UTF-8"
    fi
    export LOCPATH=$folder
fi
exec env LC_ALL=pl_PL.UTF-8 "$@"
