#!/usr/bin/env bash
# Installs what is missing, builds, then starts the IDE ("run") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
          qt6-pdf-dev libqt6svg6 libpcre2-dev libgtest-dev libgmock-dev libbenchmark-dev adwaita-icon-theme
          qt6-image-formats-plugins srecord xvfb xauth
          # a desktop's monospace faces: there "Courier New" and the fixed font are not DejaVu
          fonts-liberation2 fonts-noto-mono)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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

case "${1:-}" in
    run)
        install_missing
        build -DTAVRIN_TESTS=OFF
        exec ./build/src/app/tavrin-studio
        ;;
    test)
        install_missing
        build -DTAVRIN_TESTS=ON
        cd build && ctest --output-on-failure --parallel "$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
