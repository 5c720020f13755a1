#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process measurements of the launcher against the floor our toolkit
# sets (bench/floor_window.cpp), side by side in one run under a private
# Xvfb with openbox. The launcher runs from a fresh copy of the app folder
# each time, with all 153 slots filled from files of this machine.
#
# Start-up, in rounds (--runs, default 9), the programs taking turns:
#   - exec to the first window mapped, from the X server's own MapNotify
#     event (an X client started before the program watches for it);
#   - exec to the first group's icons on the screen: the bar's slot area is
#     read back from the server until it shows what it shows 3 s later;
#   - resident memory (VmRSS) and private memory (RssAnon + RssShmem) 3 s
#     after the map.
#
# Cost, in rounds (--rounds, default 3) of --seconds each (default 60), the
# launcher and its floor taking turns, per case:
#   - bar hidden, pointer still (the bar has gone up; the pointer rests
#     away from every window) beside the bare floor window;
#   - bar hidden, the hand working in another program: 20 and 100 moves a
#     second through XTest well below the bar, beside the bare floor window
#     under the same moves;
#   - pointer resting on the lowered bar, the logo animating, beside the
#     floor window repainting a 64 x 32 logo every 100 ms (--logo);
#   - pointer moving over the lowered bar, 20 moves a second through XTest
#     along a few slots, beside the bare floor window and the one repainting
#     a logo under the same moves (the ratios are to the last floor of a
#     case);
#   - the pointer sweeping the whole bar, x 100 to 940 and back (about 26
#     slots each way), 20 moves a second, beside the bare floor window.
# Each row gives the median over the rounds of: on-CPU time (schedstat of
# every thread) in % of one core, wake-ups a second of all threads (their
# voluntary and involuntary context switches), and the X server's CPU and
# wake-ups in that time. The X server's own idle reading (no client of
# ours) is printed too.
#
# Memory in use: the launcher's resident and private memory at the start,
# after the first minute and at the end of a user at work (--use SECONDS in
# all, default 180; 0 skips): the hand sweeps the whole bar, rests on the
# logo until the menu opens, clicks the next group's row and brings the bar
# down again at the top edge, group after group, 20 moves a second.
#
# --use-rounds N repeats the user at work N times (default 1), the launchers
# taking turns, and prints medians. --smaps DIR keeps /proc/PID/smaps of each
# launcher at each memory reading in DIR, for bench/smaps_diff.py.
#
# A desktop session always has a D-Bus session bus, and Qt asks it at the
# first window shown whether an accessibility bus is there; the session
# here gets a private one (dbus-daemon) unless --no-session-bus.
#
#   bench/measure_process.sh [--runs N] [--rounds N] [--seconds S] [--use S]
#                            [--build DIR] [--baseline APP_DIR] [--no-session-bus]
#                            [--windows DIR] [--use-rounds N] [--smaps DIR]
#
# --baseline APP_DIR  also measures another app folder (an older build of
#                     the launcher) in the same rounds, for a before/after
#                     reading that the machine's load cannot skew; given
#                     again, several, each labelled by its folder's name.
# --cpu S             the same as --seconds S (older name).
# --windows DIR       then measures the Windows build in DIR (build-windows)
#                     under Wine beside a bare Win32 window, the bar hidden,
#                     the pointer still and the hand elsewhere at 20 and 100
#                     moves a second, with the wineserver's share
#                     (bench/measure_wine.py, --rounds rounds of --seconds).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build="$repo/build"
runs=9
rounds=3
seconds=60
use=180
use_rounds=1
smaps=""
baseline=""
windows=""
session_bus=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --seconds|--cpu) seconds=$2; shift 2 ;;
    --use) use=$2; shift 2 ;;
    --use-rounds) use_rounds=$2; shift 2 ;;
    --smaps) mkdir -p "$2"; smaps=$(cd "$2" && pwd); shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --baseline) baseline=${baseline:+$baseline:}$(cd "$2" && pwd); shift 2 ;;
    --no-session-bus) session_bus=0; shift ;;
    --windows) windows=$(cd "$2" && pwd); shift 2 ;;
    -h|--help) sed -n '2,60p' "$0"; exit 0 ;;
    *) echo "measure_process: unknown argument $1" >&2; exit 2 ;;
  esac
done

for program in "$build/app/mendle-launch" "$build/bench/floor-window" \
               $(for b in ${baseline//:/ }; do echo "$b/mendle-launch"; done); do
  if [ ! -x "$program" ]; then
    echo "measure_process: $program is not built; run cmake --build --preset default" >&2
    exit 1
  fi
done
tools=(Xvfb openbox xprop xdotool xte)
[ "$session_bus" = 1 ] && tools+=(dbus-daemon)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "measure_process: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done

export MENDLE_BUILD_DIR="$build" MENDLE_APP_DIR="$build/app" RUNS="$runs" ROUNDS="$rounds"
export SECONDS_PER_ROUND="$seconds" USE_SECONDS="$use" USE_ROUNDS="$use_rounds"
export MENDLE_SMAPS_DIR="$smaps"
export MENDLE_BASELINE_APP_DIR="$baseline" MENDLE_SESSION_BUS="$session_bus"
python3 "$here/measure_process.py" "$repo/tests/e2e"
if [ -n "$windows" ]; then
  echo
  python3 "$here/measure_wine.py" "$windows" --rounds "$rounds" --idle "$seconds"
fi
