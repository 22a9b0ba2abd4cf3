#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a display of its own, as a desktop user would meet the
# program: an Xvfb screen of the given size whose windows openbox manages.
# Several can run at once; each takes a free display number.
# Usage: under_openbox.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 WIDTHxHEIGHT COMMAND [ARGUMENT...]" >&2 && exit 2; }
size="$1"
shift
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null ||
        { echo "under_openbox.sh: $tool is missing (scripts/install-deps installs it)" >&2 && exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the number of the display it took once it is ready.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "under_openbox.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# openbox manages the screen once it names itself on the root window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { cat "$work/openbox.log" >&2; echo "under_openbox.sh: openbox did not start" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
