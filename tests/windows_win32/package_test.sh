#!/usr/bin/env bash
# package_test.sh <folder of Durvan.msi and Durvan-windows.zip> <wine loader> <package_test.exe> <version>
# The two forms a school gets, tried as its IT teacher would on a Polish
# Windows (a Wine prefix of its own under pl_PL.UTF-8, ANSI code page 1250):
# the installer's tables read with msiinfo; a silent install with msiexec,
# Durvan.exe run from Program Files (made unwritable) by package_test.exe, and
# a silent uninstall that leaves none of the installed files; the zip's read-me,
# and the zip unpacked into a folder with blanks and Polish letters and run from
# there. Every check is made and every failure named before the end.
set -euo pipefail
packages=$(cd "$1" && pwd)
loader=$2
test_program=$3
version=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
msi=$packages/Durvan.msi
zip=$packages/Durvan-windows.zip
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# The second half runs on the display and prefix that with_display.sh made.
if [ "${PACKAGE_TEST_INSIDE:-}" = 1 ]; then
    drive=$WINEPREFIX/drive_c
    installed=$drive/Program\ Files/Durvan
    wine() { "$loader" "$@"; }

    if ! wine msiexec /i "$(windows_path "$msi")" /qn; then
        fail "msiexec /i ... /qn"
    fi
    for file in Durvan.exe Czytaj.txt fpc/bin/x86_64-win64/fpc.exe fpc/bin/x86_64-win64/ppcx64.exe \
                fpc/units/x86_64-win64/rtl/crt.ppu fpc/msg/errorpli.msg docs/rtl/index.html docs/ref/ref.html \
                docs/user/user.html; do
        [ -f "$installed/$file" ] || fail "not installed: Program Files\\Durvan\\$file"
    done
    shortcut=$(find "$drive" -path '*Start Menu/Programs/Durvan.lnk' | head -n 1)
    [ -n "$shortcut" ] || fail "no Start-menu shortcut Durvan.lnk"
    entry=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
            grep -A 30 'DisplayName *REG_SZ *Durvan$' || true)
    grep -q "DisplayVersion *REG_SZ *$version$" <<<"$entry" ||
        fail "no \"Programs and Features\" entry for Durvan $version"

    # As for a pupil's account: the program's folder refuses every write (the
    # superuser ignores rights, so it gets the folders made immutable).
    if [ "$(id -u)" -eq 0 ]; then
        find "$installed" -type d -exec chattr +i {} + 2>/dev/null || true
    else
        chmod -R a-w "$installed"
    fi
    if touch "$installed/.probe" 2>/dev/null; then
        rm -f "$installed/.probe"
        fail "Program Files\\Durvan could not be made unwritable"
    else
        DURVAN_UNDER_TEST='C:\Program Files\Durvan\Durvan.exe' wine "$test_program" \
            --gtest_filter='InstalledDurvan.*' || fail "Durvan.exe from Program Files (package_test.exe)"
    fi
    if [ "$(id -u)" -eq 0 ]; then
        find "$installed" -type d -exec chattr -i {} + 2>/dev/null || true
    else
        chmod -R u+w "$installed"
    fi

    wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x ... /qn"
    [ ! -e "$installed" ] || fail "left after msiexec /x: $(find "$installed" | head -n 5 | tr '\n' ' ')"
    [ -z "$shortcut" ] || [ ! -e "$shortcut" ] || fail "the shortcut is left after msiexec /x"

    portable=$drive/Szkoła\ Michała/Durvan\ przenośny
    mkdir -p "$portable"
    unzip -q "$zip" -d "$portable"
    DURVAN_UNDER_TEST='C:\Szkoła Michała\Durvan przenośny\Durvan.exe' wine "$test_program" \
        --gtest_filter='PortableDurvan.*' || fail "Durvan.exe unpacked from the zip (package_test.exe)"
    exit $((failures > 0))
fi

# The installer's tables, where Wine shows nothing of them.
table() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'; }
properties=$(table Property)
for pair in "ALLUSERS	1" "ProductName	Durvan" "ProductVersion	$version" "ARPPRODUCTICON	DurvanIcon.exe"; do
    grep -qxF "$pair" <<<"$properties" || fail "Property table: no \"${pair//	/ = }\""
done
grep -qxF "INSTALLDIR	ProgramFiles64Folder	Durvan" <<<"$(table Directory)" ||
    fail "Directory table: INSTALLDIR is not Program Files\\Durvan"
shortcut_row=$(table Shortcut)
awk -F '\t' '$2 == "ProgramMenuFolder" && $3 == "Durvan" && $5 == "[#DurvanExe]" && $9 == "DurvanIcon.exe"' \
    <<<"$shortcut_row" | grep -q . || fail "Shortcut table: no Start-menu shortcut to Durvan.exe with the icon: $shortcut_row"
msiinfo streams "$msi" | grep -qx 'Icon.DurvanIcon.exe' || fail "no icon in the installer"
msiinfo suminfo "$msi" | grep -q '^Template: x64;' || fail "the installer is not for 64-bit Windows"
files_in_zip=$(unzip -Z1 "$zip" | grep -vc '/$')
files_in_msi=$(table File | wc -l)
[ "$files_in_zip" -eq "$files_in_msi" ] ||
    fail "the installer holds $files_in_msi files, the zip $files_in_zip"

# The read-me as every Notepad shows it: a byte-order mark, then CR LF lines.
readme=$(mktemp)
unzip -p "$zip" Czytaj.txt >"$readme"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "Czytaj.txt has no byte-order mark"
if grep -q $'[^\r]$' "$readme" || [ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    fail "Czytaj.txt has a line that does not end in CR LF"
fi
rm -f "$readme"

# Wine as a Polish Windows: pl_PL.UTF-8, made where the system has none.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PACKAGE_TEST_INSIDE=1 WITH_DISPLAY_WINE=$loader \
    bash "$here/polish_locale.sh" "$scratch/locale" \
    bash "$here/with_display.sh" "$scratch/wine-prefix" bash "${BASH_SOURCE[0]}" "$packages" "$loader" "$test_program" \
    "$version" || failures=$((failures + 1))
exit $((failures > 0))
