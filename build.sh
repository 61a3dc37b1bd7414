#!/usr/bin/env bash
# Installs what is missing, builds, then starts the IDE ("run") or runs every test and runs each
# benchmark once ("test").
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
          qt6-pdf-dev libqt6svg6 libpcre2-dev libgtest-dev libgmock-dev libbenchmark-dev adwaita-icon-theme
          qt6-image-formats-plugins srecord xvfb xauth
          # The faces the program names come from fontconfig's stand-ins: DejaVu Sans for the
          # window's own text ("Tahoma"; without it a bare system draws menus and messages in a
          # monospace face), Liberation Mono for "Courier New", Noto Sans Mono for "Consolas".
          fonts-dejavu-core fonts-liberation2 fonts-noto-mono
          # writes icon theme caches as desktop installations do, for the icon tests
          gtk-update-icon-cache
          # opens web links and the help file with the desktop's handler
          xdg-utils
          # converts DOC and DOCX (Writer) and WMF and EMF (Draw) documents to PDF for their pages
          libreoffice-writer-nogui libreoffice-draw-nogui)
# What the start-up yardstick starts and watches, and the window manager it runs them under.
BENCH_PACKAGES=(geany x11-utils bc openbox)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build build --parallel "$(nproc)"
}

# Each benchmark once, briefly, and one start of the IDE: a crash, a broken benchmark or a start
# that never shows the main window fails the run. The figures are not judged here.
run_benchmarks_once() {
    local home status=0
    home=$(mktemp -d)
    for bench in build/bench/*Bench; do
        if HOME="$home" XDG_CONFIG_HOME="$home/config" WINEPREFIX="$home/wine" QT_QPA_PLATFORM=offscreen \
            "$bench" --benchmark_min_time=0.01 >"$home/bench.log" 2>&1; then
            echo "benchmark ran: ${bench##*/}"
        else
            cat "$home/bench.log"
            echo "benchmark failed: ${bench##*/}" >&2
            status=1
        fi
    done
    rm -rf "$home"
    bench/startup.sh 1 || status=1
    return $status
}

case "${1:-}" in
    run)
        install_missing "${PACKAGES[@]}"
        build -DTAVRIN_TESTS=OFF -DTAVRIN_BENCH=OFF
        exec ./build/src/app/tavrin-studio
        ;;
    test)
        install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
        build -DTAVRIN_TESTS=ON -DTAVRIN_BENCH=ON
        benchmarks=0
        run_benchmarks_once || benchmarks=1
        (cd build && ctest --output-on-failure --parallel "$(nproc)")
        [ "$benchmarks" -eq 0 ] || { echo "a benchmark or the start-up yardstick failed (see above)" >&2; exit 1; }
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
