#!/usr/bin/env bash
# windows_fpc.sh: a Free Pascal for 64-bit Windows, cross-built by the Linux fpc
# from Debian's own source package, and cached outside the build tree. The last
# line of standard output is the absolute path of the finished tree:
#   <root>/bin/x86_64-win64/fpc.exe, ppcx64.exe, fpc.cfg
#   <root>/units/x86_64-win64/rtl/    every unit, in one flat folder
#   <root>/msg/*.msg                  the compiler's message files
# The compiler, found as <root>\bin\x86_64-win64\ppcx64.exe, searches
# <root>\units\x86_64-win64\rtl by itself, so the tree works from any folder it
# is copied to and fpc.cfg holds no path.
# Win64 has an internal assembler and linker: no MinGW binutils are needed.
set -euo pipefail

source_package=fpc-source-3.2.2
fpc_version=3.2.2
source=/usr/share/fpcsrc/$fpc_version
linux_lib=/usr/lib/x86_64-linux-gnu/fpc/$fpc_version
linux_compiler=$linux_lib/ppcx64
recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")

fail() {
    echo "windows_fpc.sh: $*" >&2
    exit 1
}

package_version=$(dpkg-query -W -f='${Version}' "$source_package" 2>/dev/null) ||
    fail "brak pakietu $source_package (apt install $source_package fp-compiler-$fpc_version fp-units-rtl-$fpc_version)"
[ -d "$source/rtl/win64" ] || fail "brak źródeł w $source"
[ -x "$linux_compiler" ] || fail "brak kompilatora $linux_compiler (pakiet fp-compiler-$fpc_version)"
[ -d "$linux_lib/msg" ] || fail "brak plików komunikatów w $linux_lib/msg"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/durvan
root=$cache/fpc-win64-$package_version
# The stamp beside the tree names the recipe that built it: a changed script builds anew.
stamp=$root.stamp
recipe_sum=$(sha256sum "$recipe" | cut -d ' ' -f 1)
mkdir -p "$cache"

cached() {
    [ -d "$root" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe_sum" ]
}

if cached; then
    echo "$root"
    exit 0
fi

# Two builds at once (two test runs) would race for the same folder.
exec 9>"$cache/fpc-win64.lock"
flock 9
if cached; then
    echo "$root"
    exit 0
fi

echo "Budowanie Free Pascala dla Windows ($package_version) w $root" >&2
work=$(mktemp -d "$cache/fpc-win64-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
units=$tree/units/x86_64-win64/rtl
bin=$tree/bin/x86_64-win64
mkdir -p "$units" "$bin" "$tree/msg" "$work/compiler-units" "$work/tools"

# -n: no fpc.cfg of the Linux compiler's, whose paths hold Linux units.
cross=(-Twin64 -Px86_64 -n -O2 -Xs -ve "-FU$units" "-Fu$units")

# The compiler writes its warnings even with -ve; only a failure matters here.
compile() {
    local log=$work/compile.log
    if ! "$linux_compiler" "$@" >"$log" 2>&1; then
        grep -E 'Error|Fatal' "$log" >&2 || cat "$log" >&2
        fail "kompilacja nie powiodła się: $*"
    fi
}

build_rtl() {
    local rtl=$source/rtl
    local common=(-Ur "${cross[@]}" "-Fi$rtl/inc" "-Fi$rtl/x86_64" "-Fu$rtl/inc" "-Fu$rtl/x86_64" "-Fu$rtl/win")
    cd "$rtl/win64"
    compile "${common[@]}" -Us -Sg "-Fi$rtl/win" system.pp
    compile "${common[@]}" "$rtl/inc/uuchar.pp"
    compile "${common[@]}" "-Fi$rtl/objpas" "$rtl/objpas/objpas.pp"
    compile "${common[@]}" "-Fi$rtl/objpas/sysutils" "-Fi$rtl/objpas/classes" "-Fi$rtl/win" "-Fi$rtl/objpas" \
        "-Fi$rtl/win/wininc" "-Fu$rtl/win/wininc" "-Fu$rtl/objpas" buildrtl.pp
    compile "${common[@]}" "$rtl/inc/macpas.pp"
    compile "${common[@]}" "-Fi$rtl/charmaps" "$rtl/charmaps/cpall.pas"
    compile "${common[@]}" "$rtl/inc/iso7185.pp"
    compile "${common[@]}" "$rtl/inc/lineinfo.pp"
    compile "${common[@]}" "$rtl/inc/lnfodwrf.pp"
}

# build_package <package> <source folders, first found wins> -- <units>
build_package() {
    local folder=$source/packages/$1 paths=() dirs=() name dir extension file
    shift
    while [ "$1" != -- ]; do
        dirs+=("$folder/$1")
        paths+=("-Fu$folder/$1" "-Fi$folder/$1")
        shift
    done
    shift
    cd "$folder"
    for name in "$@"; do
        file=
        for dir in "${dirs[@]}"; do
            for extension in pp pas; do
                if [ -z "$file" ] && [ -f "$dir/$name.$extension" ]; then file=$dir/$name.$extension; fi
            done
        done
        [ -n "$file" ] || fail "brak modułu $name w $folder"
        compile -Ur "${cross[@]}" "${paths[@]}" "$file"
    done
}

# The units of the packages a console program uses, as their fpmake.pp lists
# them for win64. eventlog is left out: its resource fclel.res is not in the
# source package, and linking a resource needs fpcres, which is not either.
build_packages() {
    build_package rtl-console src/win64 src/win src/inc -- winevent keyboard mouse video crt
    build_package rtl-objpas src/win64 src/win src/inc src/x86_64 -- system.uitypes strutils widestrutils varutils \
        convutils dateutils stdconvs fmtbcd variants nullable rtti
    build_package rtl-extra src/win64 src/win src/inc -- real48utils ucomplex objects printer matrix winsock winsock2 \
        serial sockets
    build_package fcl-base src/win64 src/win src src/dummy -- ascii85 avl_tree base64 pascodegen fpobserver blowfish \
        bufstream cachecls contnrs singleinstance custapp fptimer gettext idea inicol inifiles iostream nullstream \
        maskutils pooledmm rtfpars rttiutils streamcoll streamex streamio fptemplate syncobjs uriparser wformat whtml \
        wtex fpexprpars csvreadwrite csvdocument advancedipc advancedsingleinstance
}

# The source package has no compiler/msg: the message files come from the Linux
# compiler's package, and msg2inc makes the compiler's built-in English texts.
build_compiler() {
    local compiler=$work/compiler
    cp -r "$source/compiler" "$compiler"
    mkdir -p "$compiler/msg"
    cp "$linux_lib"/msg/*.msg "$compiler/msg/"
    cp "$linux_lib"/msg/*.msg "$tree/msg/"
    cd "$compiler"
    compile -n -O2 -ve "-FU$work/tools" "-FE$work/tools" "-Fu$linux_lib/units/x86_64-linux/rtl" utils/msg2inc.pp
    "$work/tools/msg2inc" msg/errore.msg msg msg >"$work/msg2inc.log" 2>&1 ||
        { cat "$work/msg2inc.log" >&2; fail "msg2inc nie powiódł się"; }
    compile "${cross[@]}" "-FU$work/compiler-units" "-FE$bin" -Sg -dx86_64 -dRELEASE -Fu. -Fi. \
        -Fux86_64 -Fix86_64 -Fux86 -Fix86 -Fusystems -oppcx64.exe pp.pas
    compile "${cross[@]}" "-FU$work/compiler-units" "-FE$bin" -dx86_64 -Fu. -Fi. -ofpc.exe utils/fpc.pp
}

# The switches Debian's fpc.cfg gives the Linux compiler, so that both write
# the same messages for the same program; no paths.
write_config() {
    printf '%s\r\n' \
        "# Free Pascal $fpc_version for Windows (x86_64-win64)." \
        "# The units are in ..\\..\\units\\x86_64-win64\\rtl, which the compiler searches itself." \
        "-Sgic" \
        "-Xs" \
        "-l" \
        "-viwn" >"$bin/fpc.cfg"
}

build_rtl
build_packages
build_compiler
write_config

rm -rf "$root" "$stamp"
mv "$tree" "$root"
echo "$recipe_sum" >"$stamp"
echo "Gotowe: $(du -sh "$root" | cut -f 1)" >&2
echo "$root"
