#!/usr/bin/env bash
# Start-up yardstick: starts Tavrin Studio and Geany alternately under Xvfb with a window manager,
# each from a fresh home folder, and reports for each the median time until its main window is
# mapped and its resident memory three seconds later.
#
# Tavrin Studio starts as a returning user's does: stored settings (welcome page on) and a compiler
# folder with about 1,000 device description files and an 8-bit device list of 1,000 devices. The
# second pair of rows reopens a 100,000-line source at start-up (the reopen list of the settings),
# beside Geany opening the same file.
#
# usage: bench/startup.sh [runs] [path to tavrin-studio]
#        bench/startup.sh prepare FOLDER   (only writes the two homes, FOLDER/home and
#        FOLDER/home-reopen, for profiling a start by hand; see the lines it prints)
# Needs Xvfb, xwininfo (x11-utils) and a window manager (openbox); Geany is Debian's package
# "geany" (only a yardstick).
set -euo pipefail
cd "$(dirname "$0")/.."

PREPARE=
if [ "${1:-}" = prepare ]; then
    PREPARE=$(realpath -m "${2:?usage: $0 prepare FOLDER}")
    set -- 1
fi
RUNS=${1:-11}
IDE=${2:-build/src/app/tavrin-studio}
SETTLE=3
DEVICES=1000
SOURCE_LINES=100000
[ -x "$IDE" ] || { echo "no program at $IDE (build first)" >&2; exit 2; }
for tool in geany:geany xwininfo:x11-utils Xvfb:xvfb openbox:openbox; do
    command -v "${tool%%:*}" >/dev/null || { echo "${tool%%:*} is not installed (apt-get install ${tool#*:})" >&2; exit 2; }
done
IDE=$(realpath "$IDE")
FIXTURES=$PWD/tests/fixtures

if [ -n "$PREPARE" ]; then
    mkdir -p "$PREPARE"
    WORK=$PREPARE
else
    WORK=$(mktemp -d)
fi
# ---- The compiler installation a returning user has ----------------------------------------------
# $WORK/TavrinIDE/QMX: the stand-in installation of the tests, plus the generated device files.
INSTALL=$WORK/TavrinIDE
mkdir -p "$INSTALL"
cp -r "$FIXTURES/compiler" "$INSTALL/QMX"
cp "$FIXTURES/database.mcd" "$FIXTURES/programmer.ini" "$INSTALL/"

# Device names: 16F and 18F parts (8-bit: a description file each and a record in the device
# list) and 24FJ parts (16-bit: a description file each), made from the test installation's files.
PPI=$INSTALL/QMX/Includes/PPI
LIST=$INSTALL/QMX/Includes/8bit_device.info
awk -v devices="$DEVICES" -v ppi="$PPI" -v list="$LIST" -v fixture="$FIXTURES/compiler/Includes/8bit_device.info" '
    function slurp(file,   line, text) {
        while ((getline line < file) > 0) text = text line "\n"
        close(file)
        return text
    }
    BEGIN {
        # The description files without their first line, and the device records of the test
        # list by device name, without their device line.
        split("P16F877 P18F452 P24FJ64GA002", names, " ")
        for (k in names) { text = slurp(ppi "/" names[k] ".ppi"); tail[names[k]] = substr(text, index(text, "\n") + 1) }
        while ((getline line < fixture) > 0) {
            if (line ~ /^<PA><DEVICE-RECORD/) { split(line, f, "><"); current = f[3]; continue }
            if (current != "") body[current] = body[current] line "\n"
        }
        files = 4; eight = 0
        for (i = 1; files < devices || eight < devices; i++) {
            kind = i % 4
            if (kind == 3) { name = "24FJ" i "GA" (i % 7 + 1) "02"; template = "P24FJ64GA002" }
            else if (kind == 2) { name = "18F" (2000 + i); template = "P18F452" }
            else { name = "16F" (1000 + i); template = "P16F877" }
            if (files < devices) { printf ";PIC%s device description\n%s", name, tail[template] > (ppi "/P" name ".ppi"); close(ppi "/P" name ".ppi"); files++ }
            if (kind != 3 && eight < devices) { device[++eight] = name; record[eight] = (kind == 2) ? "PIC18F452" : "PIC16F877" }
        }
        print "8BIT DEVICE INFO FILE VERSION 1" > list
        for (n = 1; n <= eight; n++) printf "<PA><INDEX><PIC%s>\n", device[n] > list
        for (n = 1; n <= eight; n++)
            printf "<PA><DEVICE-RECORD-%03d><PIC%s><0><0><0><0><0><5F><PIC%s generated device>\n%s", n, device[n], device[n], body[record[n]] > list
    }'

# ---- The 100,000-line source ----------------------------------------------------------------------
# Mostly statements and comments, with declarations of every kind spread through them.
SOURCE=$WORK/sources/big.bas
mkdir -p "$WORK/sources"
awk -v lines="$SOURCE_LINES" 'BEGIN {
    srand(1)
    split("    bIndex = bIndex + 1|    HRSOut \"Value: \", Dec wCount, 13|    If bIndex > 10 Then GoTo Loop1|" \
          "    DelayMS 100|'"'"' ---- comment about the next block ----|    Toggle LED|EndProc|    Next|" \
          "    For bIndex = 0 To 15|    abBuffer[bIndex] = ADIn 0||    Select wCount|    EndSelect|" \
          "    Case 1 : High PORTB.1|    wCount = ReadSensor(0, 4) '"'"' read it", statement, "|")
    split("Dim bVar%d As Byte|Dim wVar%d As Word|Dim abArr%d[16] As Byte|Dim Pin%d As PORTB.1|" \
          "Dim tTable%d As Code|Symbol cConst%d = 5|Proc Proc%d(pA As Byte, pB As Word), Byte|Label%d:|" \
          "Sub Sub%d|$define FLAG%d|Declare Option%d = 1", declaration, "|")
    printf "Device = 18F452\r\nDeclare Xtal = 20\r\n"
    for (n = 2; n < lines; n++) {
        r = int(rand() * 100)
        if (r < 12) printf declaration[int(rand() * 11) + 1] "\r\n", n
        else printf "%s\r\n", statement[int(rand() * 15) + 1]
    }
}' >"$SOURCE"

# A returning user's home: the stored settings of an earlier run (welcome page on, the compiler
# folder above), with the source in the reopen list when one is given.
tavrin_home() {
    local home=$1 reopen=${2:-}
    mkdir -p "$home/config/TavrinStudio" "$home/wine/drive_c/Program Files (x86)" "$home/home/QMX/Includes" \
        "$home/wine/drive_c/users/tester/QMX/My Sources"
    ln -s "$INSTALL" "$home/wine/drive_c/Program Files (x86)/TavrinIDE"
    sed "s|@ROOT@|$home|g" "$FIXTURES/settings/first-save.reg" >"$home/config/TavrinStudio/user.reg"
    if [ -n "$reopen" ]; then
        awk -v file="$reopen" '{ print } /FileItems\]$/ { printf "\"F0\"=\"%s\"\n\"LastFile\"=\"%s\"\n", file, file }' \
            "$home/config/TavrinStudio/user.reg" >"$home/user.reg" && mv "$home/user.reg" "$home/config/TavrinStudio/user.reg"
    fi
}

if [ -n "$PREPARE" ]; then
    tavrin_home "$WORK/home"
    tavrin_home "$WORK/home-reopen" "$SOURCE"
    for home in home home-reopen; do
        echo "HOME=$WORK/$home XDG_CONFIG_HOME=$WORK/$home/config WINEPREFIX=$WORK/$home/wine $IDE"
    done
    exit 0
fi

# ---- Our own X server ------------------------------------------------------------------------------
# A display number another X server holds (another yardstick, a test run, a build root beside
# ours: the sockets of the X servers are shared by all of them) would make our Xvfb fail while the
# programs connect to the other server, and fail to start at all once that one ends. So Xvfb tells
# through a pipe when it accepts connections on the number asked for; a number taken ends it, and
# the next is tried.
XVFB_PID=
WM_PID=
cleanup() {
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
start_x_server() {
    local ready=$WORK/x-ready number shown
    for number in $(shuf -i 90-189); do
        rm -f "$ready"
        mkfifo "$ready"
        Xvfb ":$number" -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
        XVFB_PID=$!
        shown=
        read -r -t 60 shown <"$ready" || true
        if [ "$shown" = "$number" ]; then
            DISPLAY_NO=:$number
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    done
    return 1
}
start_x_server || { echo "Xvfb found no free display from :90 to :189" >&2; exit 2; }
export DISPLAY=$DISPLAY_NO
HOME="$WORK" openbox >/dev/null 2>&1 &
WM_PID=$!

# ---- One start ------------------------------------------------------------------------------------
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits until a viewable window whose name matches the pattern exists; prints its id. Fails at
# once when the program has ended.
wait_for_window() {
    local pattern=$1 pid=$2 deadline=$(( $(now_ms) + 30000 )) id
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || return 1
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
    case $name in
    tavrin) tavrin_home "$home" ;;
    tavrin-reopen) tavrin_home "$home" "$SOURCE" ;;
    esac
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "$name: our X server $DISPLAY_NO has ended" >&2; return 1; }
    local start pid shown rss status=0
    start=$(now_ms)
    HOME="$home" XDG_CONFIG_HOME="$home/config" WINEPREFIX="$home/wine" "$@" >/dev/null 2>"$home/stderr.txt" &
    pid=$!
    if ! wait_for_window "$pattern" "$pid" >/dev/null; then
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            echo "$name: no window within 30 s" >&2
        else
            wait "$pid" 2>/dev/null || status=$?
            echo "$name: ended with status $status before its window showed" >&2
        fi
        tail -n 5 "$home/stderr.txt" | sed "s/^/    /" >&2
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

CASES=(tavrin geany tavrin-reopen geany-open)
for name in "${CASES[@]}"; do : >"$WORK/$name.txt"; done
for i in $(seq "$RUNS"); do
    measure tavrin '"Tavrin Studio - ' "$IDE" >>"$WORK/tavrin.txt"
    measure geany 'Geany"' geany -i -c "$WORK/geany-config-$i" >>"$WORK/geany.txt"
    measure tavrin-reopen '"Tavrin Studio - big' "$IDE" >>"$WORK/tavrin-reopen.txt"
    measure geany-open 'big.bas - .*Geany"' geany -i -c "$WORK/geany-open-config-$i" "$SOURCE" >>"$WORK/geany-open.txt"
done

declare -A MS KB
for name in "${CASES[@]}"; do
    MS[$name]=$(cut -d' ' -f1 "$WORK/$name.txt" | median)
    KB[$name]=$(cut -d' ' -f2 "$WORK/$name.txt" | median)
done
mb() { echo "scale=1; $1 / 1024" | bc -l; }
ratio() { echo "scale=2; $1 / $2" | bc -l; }

printf "median of %d alternating starts, Xvfb 1600x1000 with openbox; %d device files, %d-line source\n\n" \
    "$RUNS" "$(ls "$PPI" | wc -l)" "$SOURCE_LINES"
printf "%-38s %14s %14s\n" "" "to window (ms)" "resident (MB)"
printf "%-38s %14d %14s\n" "Tavrin Studio" "${MS[tavrin]}" "$(mb "${KB[tavrin]}")"
printf "%-38s %14d %14s\n" "Geany" "${MS[geany]}" "$(mb "${KB[geany]}")"
printf "%-38s %14d %14s\n" "Tavrin Studio reopening the source" "${MS[tavrin-reopen]}" "$(mb "${KB[tavrin-reopen]}")"
printf "%-38s %14d %14s\n" "Geany opening the source" "${MS[geany-open]}" "$(mb "${KB[geany-open]}")"
echo
printf "start-up:  %s x Geany's time (goal at most 0.50), %s MB (goal at most 45)\n" \
    "$(ratio "${MS[tavrin]}" "${MS[geany]}")" "$(mb "${KB[tavrin]}")"
printf "reopening: %s x Geany's time (goal at most 0.70), %s MB (goal at most 70)\n" \
    "$(ratio "${MS[tavrin-reopen]}" "${MS[geany-open]}")" "$(mb "${KB[tavrin-reopen]}")"
