#!/bin/sh
# The X display the Windows build's window tests share under Wine: one
# Xvfb for the whole test run, started before the first of them and ended
# after the last (CTest fixtures), with the Wine prefix those tests use.
#   wine-display.sh start <state folder>
#   wine-display.sh stop <state folder> <wine prefix>
set -u
state=$2
case $1 in
  start)
    mkdir -p "$state" || exit 1
    rm -f "$state/display"
    # -displayfd picks a free display; Xvfb must not keep CTest's output
    # open, or CTest would wait for it.
    exec 3>"$state/display.new"
    setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 </dev/null >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    exec 3>&-
    i=0
    while [ ! -s "$state/display.new" ]; do
      i=$((i + 1))
      [ $i -gt 200 ] && { echo "wine-display: Xvfb did not start" >&2; exit 1; }
      sleep 0.05
    done
    mv "$state/display.new" "$state/display"
    ;;
  stop)
    [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid" "$state/display"
    # The prefix's Wine processes (its desktop among them) end with it.
    WINEPREFIX=$3 wineserver -k 2>/dev/null
    exit 0
    ;;
esac
