#!/usr/bin/env bash
# Start-up yardstick: starts Tavrin Studio and Geany alternately under Xvfb, each from a fresh
# home folder, and reports for each the median time until its main window is mapped and its
# resident memory three seconds later.
#
# usage: bench/startup.sh [runs] [path to tavrin-studio]
# Needs Xvfb and xwininfo; Geany is Debian's package "geany" (only a yardstick).
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-5}
IDE=${2:-build/src/app/tavrin-studio}
SETTLE=3
[ -x "$IDE" ] || { echo "no program at $IDE (build first)" >&2; exit 2; }
command -v geany >/dev/null || { echo "geany is not installed (apt-get install geany)" >&2; exit 2; }
command -v xwininfo >/dev/null || { echo "xwininfo is not installed (x11-utils)" >&2; exit 2; }

WORK=$(mktemp -d)
DISPLAY_NO=:$((90 + RANDOM % 9))
Xvfb "$DISPLAY_NO" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
cleanup() {
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export DISPLAY=$DISPLAY_NO
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits until a viewable window whose name matches the pattern exists; prints its id.
wait_for_window() {
    local pattern=$1 deadline=$(( $(now_ms) + 30000 )) id
    while [ "$(now_ms)" -lt "$deadline" ]; do
        for id in $(xwininfo -root -tree 2>/dev/null | grep -E "$pattern" | awk '{print $1}'); do
            if xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.005
    done
    return 1
}

# One start: prints "<ms to window> <resident kB>".
measure() {
    local name=$1 pattern=$2
    shift 2
    local home="$WORK/$name-$RANDOM"
    mkdir -p "$home/config" "$home/wine"
    if [ "$name" = tavrin ]; then
        # A returning user: the stored settings of an earlier run, welcome page on.
        mkdir -p "$home/config/TavrinStudio"
        sed "s|@ROOT@|$home|g" tests/fixtures/settings/first-save.reg >"$home/config/TavrinStudio/user.reg"
        # ... and the compiler installed where they point (without it a message box stops the start).
        mkdir -p "$home/wine/drive_c/Program Files (x86)/TavrinIDE"
        ln -s "$PWD/tests/fixtures/compiler" "$home/wine/drive_c/Program Files (x86)/TavrinIDE/QMX"
    fi
    local start pid shown rss
    start=$(now_ms)
    HOME="$home" XDG_CONFIG_HOME="$home/config" WINEPREFIX="$home/wine" "$@" >/dev/null 2>&1 &
    pid=$!
    if ! wait_for_window "$pattern" >/dev/null; then
        kill "$pid" 2>/dev/null || true
        echo "$name: no window within 30 s" >&2
        return 1
    fi
    shown=$(( $(now_ms) - start ))
    sleep "$SETTLE"
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$shown $rss"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : int((v[NR/2] + v[NR/2+1]) / 2)}'; }

: >"$WORK/tavrin.txt"
: >"$WORK/geany.txt"
for i in $(seq "$RUNS"); do
    measure tavrin '"Tavrin Studio - ' "$IDE" >>"$WORK/tavrin.txt"
    measure geany 'Geany"' geany -i -c "$WORK/geany-config-$i" >>"$WORK/geany.txt"
done

printf "%-15s %14s %16s   (median of %d starts, Xvfb 1600x1000)\n" program "to window (ms)" "resident (MB)" "$RUNS"
for name in tavrin geany; do
    ms=$(cut -d' ' -f1 "$WORK/$name.txt" | median)
    kb=$(cut -d' ' -f2 "$WORK/$name.txt" | median)
    label=$([ "$name" = tavrin ] && echo "Tavrin Studio" || echo "Geany")
    printf "%-15s %14d %16.1f\n" "$label" "$ms" "$(echo "$kb / 1024" | bc -l)"
done
