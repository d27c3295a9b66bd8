#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine.
#   tools/durvan.sh run    install what is missing, build, write a first Durvan.par, start Durvan
#   tools/durvan.sh test   install what is missing, build, run every test suite
#   tools/durvan.sh test-windows   the part of test that cross-builds for Windows and runs under Wine
#   tools/durvan.sh package        build the Debian package build-package/durvan_<version>_<arch>.deb
#   tools/durvan.sh windows        cross-build build-windows/Durvan.exe, Durvan-windows.zip and Durvan.msi
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
# DURVAN_JOBS caps the parallel jobs on a shared machine.
jobs=${DURVAN_JOBS:-$(nproc 2>/dev/null || echo 2)}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
    done
}

install_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Instalowanie pakietów: $missing"
    if [ -z "${apt_updated:-}" ]; then
        as_root apt-get update -qq
        apt_updated=1
    fi
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

build_packages=(g++ cmake ninja-build pkg-config libgl-dev qt6-base-dev qt6-svg-dev qt6-translations-l10n
                libqt6svg6 fp-compiler fp-units-rtl)
test_packages=(libgtest-dev clang libclang-rt-14-dev xvfb openbox libx11-dev xdotool libxtst-dev libxdamage-dev dpkg-dev file)
# The run terminal's test: the real xterm with a face that has Polish letters.
test_packages+=(xterm fonts-dejavu-core)
# x11-utils: the front-end test's display waits for openbox with a probe window (xev, xwininfo).
windows_test_packages=(cmake ninja-build libgtest-dev googletest g++-mingw-w64-x86-64-posix wine64 wine xvfb openbox
                       x11-utils librsvg2-bin imagemagick)
# A Free Pascal for Windows, cross-built from Debian's source by tools/windows_fpc.sh;
# locales: the Polish Windows of the tests is a Wine run under pl_PL.UTF-8.
windows_fpc_packages=(fpc-source-3.2.2 fp-compiler-3.2.2 fp-units-rtl-3.2.2)
windows_test_packages+=("${windows_fpc_packages[@]}" locales)
terminals=(x-terminal-emulator xdg-terminal-exec gnome-terminal konsole xfce4-terminal xterm)
read -r -a editors <<< "$(sh "$here/tools/first_config.sh" --editors)"
# wixl makes Durvan.msi; fp-docs-3.2.2: the descriptions bundled with the compiler.
windows_packages=(g++-mingw-w64-x86-64-posix cmake ninja-build librsvg2-bin imagemagick zip "${windows_fpc_packages[@]}"
                  wixl fp-docs-3.2.2)
# The package test reads the installer's tables (msitools), unpacks the zip and
# makes Program Files unwritable, for the superuser too (e2fsprogs: chattr).
windows_test_packages+=("${windows_packages[@]}" msitools unzip e2fsprogs)

first_on_path() {
    local name
    for name in "$@"; do
        command -v "$name" 2>/dev/null && return 0
    done
    return 1
}

configure_and_build() {
    local folder=$1
    shift
    cmake -S "$here" -B "$folder" -G Ninja "$@" >/dev/null
    cmake --build "$folder" -j "$jobs"
}

write_first_config() {
    local config="$build/Durvan.par"
    [ -e "$config" ] && return 0
    sh "$here/tools/first_config.sh" "$config"
    echo "Zapisano pierwszą konfigurację: $config (zmienisz ją w menu \"Konfiguracja\")."
}

run() {
    install_packages "${build_packages[@]}" fp-docs xdg-utils fonts-liberation
    first_on_path "${terminals[@]}" >/dev/null || install_packages xterm
    # xterm is started with the "Monospace" face, which must have Polish letters.
    install_packages fonts-dejavu-core
    first_on_path "${editors[@]}" >/dev/null || install_packages mousepad
    # The documents are HTML: without a browser they would open as text.
    sh "$here/tools/first_config.sh" --html-viewer >/dev/null || install_packages netsurf-gtk
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_TESTS=OFF
    write_first_config
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "Durvan jest zbudowany ($build/Durvan), ale nie ma tu ekranu graficznego:" \
             "uruchom to polecenie w sesji graficznej." >&2
        exit 1
    fi
    exec "$build/Durvan"
}

test_suites() {
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    # The benchmarks are built with the tests so that they keep building; only bench/run.sh runs them.
    configure_and_build "$here/build-test" -DCMAKE_BUILD_TYPE=Debug -DDURVAN_BUILD_TESTS=ON -DDURVAN_BUILD_BENCH=ON
    ctest --test-dir "$here/build-test" --output-on-failure -j "$jobs" --timeout 180

    echo "Testy z AddressSanitizer i UndefinedBehaviorSanitizer"
    configure_and_build "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DDURVAN_BUILD_TESTS=ON -DDURVAN_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs" --timeout 300

    echo "Fuzzing: każdy cel przez ${DURVAN_FUZZ_SECONDS:-60} s"
    bash "$here/fuzz/run.sh"

    test_windows
}

# Debian's wine64 keeps its loader and server out of PATH.
wine_loader() {
    if [ -x /usr/lib/wine/wine64 ]; then /usr/lib/wine/wine64 "$@"; else wine64 "$@"; fi
}

wine_server() {
    if [ -x /usr/lib/wine/wineserver64 ]; then /usr/lib/wine/wineserver64 "$@"; else wineserver "$@"; fi
}

# Cross-built with MinGW-w64, run through Wine in a prefix of the build folder's
# own: no display, no dialogs, and a server that ends with the tests.
test_windows() {
    local folder=$here/build-windows-test status=0 windows_fpc
    install_packages "${windows_test_packages[@]}"
    echo "Testy dla Windows (MinGW-w64 i Wine)"
    windows_fpc=$(bash "$here/tools/windows_fpc.sh" | tail -n 1)
    # What a school gets, built as the windows command builds it, is tested too.
    windows
    configure_and_build "$folder" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Debug -DDURVAN_BUILD_TESTS=ON -DDURVAN_WINDOWS_FPC="$windows_fpc" \
        -DDURVAN_WINDOWS_PACKAGE="$here/build-windows"
    export WINEPREFIX=$folder/wine-prefix WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    # Wine writes Windows names as the locale's bytes: without a UTF-8 one (a
    # bare machine may set none) the tests' Polish file names cannot be made.
    export LC_ALL=C.UTF-8
    rm -rf "$WINEPREFIX"
    trap 'wine_server -k 2>/dev/null || true' EXIT
    unset DISPLAY WAYLAND_DISPLAY
    if ! wine_loader wineboot --init >"$folder/wineboot.log" 2>&1; then
        echo "Wine nie przygotował swojego katalogu ($WINEPREFIX); zob. $folder/wineboot.log" >&2
        return 1
    fi
    # A loaded machine's Wine now and then fails a test that cannot fail
    # (a pure function's table); a test must fail twice to count.
    ctest --test-dir "$folder" --output-on-failure -j "$jobs" --timeout 120 --repeat until-pass:2 || status=$?
    wine_server -k 2>/dev/null || true
    trap - EXIT
    return "$status"
}

# One static Durvan.exe, and the two forms a school installs it in: the
# portable Durvan-windows.zip and Durvan.msi, each with the Windows Free Pascal
# and the documents beside the program.
windows() {
    local folder="$here/build-windows" windows_fpc
    install_packages "${windows_packages[@]}"
    configure_and_build "$folder" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_TESTS=OFF
    windows_fpc=$(bash "$here/tools/windows_fpc.sh" | tail -n 1)
    bash "$here/tools/windows_package.sh" "$folder/Durvan.exe" "$windows_fpc" "$folder"
    echo "Zbudowano $folder/Durvan.exe, $folder/Durvan-windows.zip i $folder/Durvan.msi"
}

# A Release build made into a Debian package by CPack; dpkg-dev works out its
# library dependencies, and CPack finds the binaries to ask about with file.
package() {
    local folder=$here/build-package
    install_packages "${build_packages[@]}" dpkg-dev file
    configure_and_build "$folder" -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_TESTS=OFF
    rm -f "$folder"/durvan_*.deb
    (cd "$folder" && cpack -G DEB >/dev/null)
    echo "Zbudowano pakiet: $(ls "$folder"/durvan_*.deb)"
    echo "Instalacja: sudo apt install $(ls "$folder"/durvan_*.deb)"
}

case "${1:-}" in
    run) run ;;
    test) test_suites ;;
    test-windows) test_windows ;;
    package) package ;;
    windows) windows ;;
    *) echo "użycie: $0 run|test|test-windows|package|windows" >&2; exit 2 ;;
esac
