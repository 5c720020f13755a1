#!/bin/sh
# SPDX-License-Identifier: MIT
# The X display the Windows build's window tests share under Wine: one
# Xvfb for the whole test run, started before the first of them and ended
# after the last (CTest fixtures), with the Wine prefix those tests use.
#   wine-display.sh start|stop <state folder> <wine prefix>
set -u
state=$2
prefix=$3
stop() {
  [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null
  rm -f "$state/xvfb.pid" "$state/display"
  # The prefix's Wine processes end with it: its desktop belongs to this
  # display and must not outlive it.
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  return 0
}
case $1 in
  start)
    # What an interrupted run may have left.
    stop
    mkdir -p "$state" || exit 1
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
    stop
    ;;
esac
