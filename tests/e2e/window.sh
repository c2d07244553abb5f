# SPDX-License-Identifier: MIT
# Driving the real program's windows under Xvfb with xdotool, for the
# end-to-end scripts that source this file.

# The id of the first window whose title matches, waiting up to five seconds.
wait_window() {  # title-pattern
  local wid=""
  for _ in $(seq 50); do
    wid="$(xdotool search --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  echo "$wid"
}

# Waits until the files exist (each may be missing for good: five seconds at most).
wait_files() {  # file...
  for _ in $(seq 50); do
    local all=1
    for f in "$@"; do [ -e "$f" ] || all=0; done
    [ "$all" -eq 1 ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program, waits for its main window and leaves through File > Exit.
start_and_exit() {  # program [wait-for-file...]
  local program="$1"
  shift
  "$program" &
  local pid=$!
  local wid
  wid="$(wait_window 'Vorb - ')"
  [ -n "$wid" ] || { echo "no window"; kill $pid; return 1; }
  [ $# -eq 0 ] || wait_files "$@" || true
  sleep 0.5
  # Without a window manager the focus can be late, so try again.
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key x
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null || break
    xdotool key Escape
  done
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "the window did not close"
    return 1
  fi
  # What the program left is what these scripts check, not its exit code: a
  # sanitized build ends in LeakSanitizer's code for a system library's leak.
  wait $pid || true
}

# Runs "vorb /UNINSTALL" and answers Yes to its question, then OK to its result.
uninstall() {  # program
  "$1" /UNINSTALL &
  local pid=$! wid
  for answer in Return Return; do
    wid="$(wait_window 'Uninstall of Vorb')"
    [ -n "$wid" ] || { echo "no uninstall box"; kill $pid; return 1; }
    sleep 0.3
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key "$answer"
    sleep 0.5
  done
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "the uninstall did not end"
    return 1
  fi
  wait $pid || true
}
