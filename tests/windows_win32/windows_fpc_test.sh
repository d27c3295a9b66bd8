#!/usr/bin/env bash
# windows_fpc_test.sh <Windows Free Pascal tree> <wine loader>
# The tree made by tools/windows_fpc.sh works wherever it is copied: from two
# folders, one with a blank and Polish letters in its path, its fpc.exe builds a
# program that uses crt, sysutils, classes and math, and the program runs. Wine
# runs as a Polish Windows (pl_PL.UTF-8, ANSI code page 1250) in a prefix of its own.
set -euo pipefail
tree=$1
loader=$2
folder=$(mktemp -d)
wine_server() {
    if [ -x /usr/lib/wine/wineserver64 ]; then /usr/lib/wine/wineserver64 "$@"; else wineserver "$@"; fi
}
export WINEPREFIX=$folder/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
finish() {
    wine_server -k 2>/dev/null || true
    rm -rf "$folder"
}
trap finish EXIT
unset DISPLAY WAYLAND_DISPLAY
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
    mkdir -p "$folder/locale"
    localedef -i pl_PL -f UTF-8 "$folder/locale/pl_PL.UTF-8"
    export LOCPATH=$folder/locale
fi
# Through env: bash itself would try the locale, which it cannot find under LOCPATH.
wine() {
    env LC_ALL=pl_PL.UTF-8 "$loader" "$@"
}
wine wineboot --init >"$folder/wineboot.log" 2>&1

drive=$WINEPREFIX/drive_c
cat >"$folder/uzycie.pas" <<'EOF'
program uzycie;
uses crt, sysutils, classes, math;
var lines: TStringList;
begin
  Delay(1);
  lines := TStringList.Create;
  lines.Add(IntToStr(Max(3, 7)) + ' ' + FloatToStr(Power(2, 10)));
  lines.SaveToFile('wynik.txt');
  lines.Free;
end.
EOF

failures=0
for place in 'Durvan\fpc' 'Program Files\Zażółć gęślą\fpc'; do
    unix_place=$drive/${place//\\//}
    mkdir -p "$(dirname "$unix_place")" "$drive/praca"
    cp -r "$tree" "$unix_place"
    rm -f "$drive"/praca/*
    cp "$folder/uzycie.pas" "$drive/praca/"
    if ! (cd "$drive/praca" && wine "C:\\$place\\bin\\x86_64-win64\\fpc.exe" uzycie.pas >"$folder/log" 2>&1 &&
          wine uzycie.exe >>"$folder/log" 2>&1); then
        echo "C:\\$place: the compile or the program failed:" >&2
        iconv -f cp1250 -t utf-8 "$folder/log" >&2
        failures=$((failures + 1))
        continue
    fi
    written=$(tr -d '\r' <"$drive/praca/wynik.txt")
    if [ "$written" != "7 1024" ]; then
        echo "C:\\$place: the program wrote \"$written\", not \"7 1024\"" >&2
        failures=$((failures + 1))
    fi
    rm -rf "$unix_place"
done
[ "$failures" -eq 0 ]
