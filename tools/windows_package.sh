#!/usr/bin/env bash
# windows_package.sh <Durvan.exe> <Free Pascal tree> <output folder>
# The two forms a school gets: <output>/Durvan-windows.zip, one folder that runs
# wherever it is unpacked, and <output>/Durvan.msi (wixl), a per-machine
# installation into Program Files\Durvan with a Start-menu shortcut. Both hold
#   Durvan.exe, Czytaj.txt
#   fpc\...    the Free Pascal for Windows of tools/windows_fpc.sh
#   docs\...   the HTML descriptions of fp-docs: library (rtl), language (ref),
#              compiler (user) and the pages they share
# which a first start finds beside Durvan.exe.
set -euo pipefail

exe=$1
fpc_tree=$2
out=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "windows_package.sh: $*" >&2
    exit 1
}

[ -f "$exe" ] || fail "brak $exe"
[ -x "$fpc_tree/bin/x86_64-win64/fpc.exe" ] || [ -f "$fpc_tree/bin/x86_64-win64/fpc.exe" ] ||
    fail "brak kompilatora w $fpc_tree"
docs=$(dpkg -L fp-docs-3.2.2 2>/dev/null | sed -n 's|/rtl/index\.html$||p' | head -n 1)
[ -n "$docs" ] && [ -d "$docs" ] || fail "brak opisów fp-docs (apt install fp-docs-3.2.2)"
version=$(sed -n 's/^project(Durvan VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
[ -n "$version" ] || fail "brak wersji w CMakeLists.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Durvan
mkdir -p "$folder/fpc" "$folder/docs"
cp "$exe" "$folder/Durvan.exe"
# A byte-order mark and CR LF: every Notepad, the oldest too, shows the Polish letters.
{ printf '\357\273\277'; sed 's/$/\r/' "$here/resources/windows/Czytaj.txt"; } > "$folder/Czytaj.txt"
# Debian links identical pages to one another; Windows gets each as a file.
cp -rL "$fpc_tree/." "$folder/fpc/"
# The three descriptions and what their pages link to; the component library's
# descriptions (fcl, fclres: two thirds of the size) stay out.
for part in rtl ref user prog buttons pics chart fpdoc fpctoc.html; do
    [ -e "$docs/$part" ] && cp -rL "$docs/$part" "$folder/docs/"
done
find "$folder" -type d -exec chmod 755 {} + && find "$folder" -type f -exec chmod 644 {} +

mkdir -p "$out"
rm -f "$out/Durvan-windows.zip" "$out/Durvan.msi"
# Files at the top of the zip, as Windows' own "Extract all" makes a folder for them.
(cd "$folder" && zip -q -X -r "$work/Durvan-windows.zip" .)

# One component per file, its GUID made by wixl from its path.
(cd "$folder" && find ./fpc ./docs -type f | sort |
    wixl-heat -p ./ --component-group BundledFiles --var var.SourceDir --directory-ref INSTALLDIR --win64) \
    > "$work/bundled.wxs"
sed -e "s|@VERSION@|$version|g" "$here/packaging/windows/durvan.wxs" > "$work/durvan.wxs"
# wixl takes sources relative to the folder it runs in.
(cd "$work" && wixl -a x64 -D Win64=yes -D SourceDir=Durvan -o Durvan.msi durvan.wxs bundled.wxs)
mv "$work/Durvan-windows.zip" "$work/Durvan.msi" "$out/"
