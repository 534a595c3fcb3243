# shellcheck shell=bash
# Shared by the scripts that measure the game in its window (sourced, not run): a private X display,
# data folders holding a full board, starting and stopping the game, and reading its log and its CPU.
#
# The caller sets `me` (its name for messages) and `work` (a fresh private folder, made with ws_make_work)
# and calls ws_cleanup from its EXIT trap. Everything started here is recorded and stopped there.

ws_xvfb_pid=""
ws_game_pid=""
ws_display=""
ws_sleep_pid=""

ws_fail() {
  echo "$me: $*" >&2
  exit 1
}

# A mistake on the command line: status 2.
ws_usage_error() {
  echo "$me: $*" >&2
  exit 2
}

# Checks that option $1 has a value after it.
ws_value() {
  [ $# -ge 2 ] || ws_usage_error "$1 needs a value"
}

# The options both measures take, at their defaults; the caller's `root` is the checkout.
ws_default_options() {
  bin="$root/build/bin"
  screen=1920x1080x24
  renderers=default,software
  keep=""
}

# Takes one of the shared options from "$@" (--bin, --screen, --renderers, --keep); sets ws_taken to the
# number of words it used, 0 when $1 is none of them.
ws_take_option() {
  ws_taken=2
  case "$1" in
    --bin) ws_value "$@"; bin="$2" ;;
    --screen) ws_value "$@"; screen="$2" ;;
    --renderers) ws_value "$@"; renderers="$2" ;;
    --keep) keep=keep; ws_taken=1 ;;
    *) ws_taken=0 ;;
  esac
}

# Checks the shared options and splits the renderers into renderer_list.
ws_check_options() {
  [[ "$screen" =~ ^[0-9]+x[0-9]+x[0-9]+$ ]] || ws_usage_error "--screen takes WxHxDEPTH"
  [[ "$renderers" =~ ^[a-z0-9_-]+(,[a-z0-9_-]+)*$ ]] || ws_usage_error "--renderers takes names and commas"
  IFS=, read -r -a renderer_list <<<"$renderers"
}

# The --help lines of the shared options.
ws_options_help() {
  cat <<'EOF'
  --bin DIR          the folder of quorvane and quorvane-save (default: build/bin of this checkout)
  --screen WxHxD     the X screen (default 1920x1080x24); the game fits its window to it
  --renderers LIST   comma-separated: "default" (SDL's choice), SDL render driver names, and
                     "software-shm" (the software renderer presenting through X shared memory rather
                     than through SDL's GL-backed window surface) (default: default,software)
  --keep             keep the work folder (data folders, logs) and print where it is
EOF
}

# Sets a measure up: checks the tools, notes the load average (`load`: other work on the machine moves
# the figures), arms the clean-up, and makes the work folder, the X server and the record of a full
# board in $work/full-board.json.
ws_begin() {
  ws_check_tools "$bin"
  read -r load _ </proc/loadavg
  trap 'ws_cleanup "$keep"' EXIT
  trap 'exit 130' INT TERM
  ws_make_work
  ws_start_xvfb "$screen"
  ws_make_full_board "$bin" "$work/full-board.json"
}

# Makes the private work folder (mode 0700, a name nobody can predict) and sets `work`.
ws_make_work() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-$me.XXXXXXXX")"
  chmod 700 "$work"
}

# Checks the programs and tools a measure needs; $1 is the folder of the game's executables.
ws_check_tools() {
  local bin="$1" tool
  [ -x "$bin/quorvane" ] || ws_fail "no game program at $bin/quorvane (build it first, or give --bin DIR)"
  [ -x "$bin/quorvane-save" ] || ws_fail "no save tool at $bin/quorvane-save (build the quorvane-save target)"
  for tool in Xvfb xauth mcookie jq; do
    command -v "$tool" >/dev/null 2>&1 || ws_fail "$tool is missing (scripts/install-deps installs it)"
  done
}

# Seconds since some fixed moment, with microseconds.
ws_now() {
  echo "${EPOCHREALTIME/,/.}"
}

# Sleeps $1 seconds in a way a signal interrupts at once (a signal's trap waits for a foreground sleep).
ws_sleep() {
  sleep "$1" &
  ws_sleep_pid=$!
  wait "$ws_sleep_pid"
  ws_sleep_pid=""
}

# Starts Xvfb on a free display with a screen of $1 (WxHxDEPTH) that only holders of a fresh cookie may
# use; sets DISPLAY and XAUTHORITY for what runs next.
ws_start_xvfb() {
  local screen="$1" deadline
  export XAUTHORITY="$work/Xauthority"
  : >"$XAUTHORITY"
  local cookie
  cookie="$(mcookie)"
  # The server takes every cookie of the file whatever display it names; the client's entry for the
  # display actually chosen is added once the server has said which one.
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$XAUTHORITY" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  ws_xvfb_pid=$!
  deadline=$(($(date +%s) + 15))
  until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
    kill -0 "$ws_xvfb_pid" 2>/dev/null || { tail -n 5 "$work/xvfb.log" >&2; ws_fail "Xvfb did not start"; }
    [ "$(date +%s)" -lt "$deadline" ] || ws_fail "Xvfb gave no display within 15 s"
    sleep 0.05
  done
  ws_display=":$(cat "$work/display")"
  xauth -q -f "$XAUTHORITY" add "$ws_display" . "$cookie"
  export DISPLAY="$ws_display"
}

# Writes to $2 the record of a full board, made from a new game's record so that every field the save
# holds is there: twelve pieces of different tiers (no pair to hint at), four of them special, both
# income boosts running, the tutorial done. $1 is the folder of the executables.
ws_make_full_board() {
  local bin="$1" out="$2" seedDir="$work/new-game"
  mkdir -m 700 "$seedDir"
  printf 'start\nwait 0.5\nquit\n' >"$work/new-game.qs"
  SDL_VIDEODRIVER=dummy timeout 60 "$bin/quorvane" --headless --script "$work/new-game.qs" \
    --data-dir "$seedDir" >"$work/new-game.out" 2>&1 ||
    { tail -n 5 "$work/new-game.out" >&2; ws_fail "the headless run that makes a new game failed"; }
  "$bin/quorvane-save" show --data-dir "$seedDir" | jq '
    .tiersOwned = [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]
    | .specialsOwned = [false, true, false, false, true, false, false, true, false, false, true, false]
    | .boxesOnBoard = [range(12) | -1]
    | .goldenBoxesOnBoard = [range(12) | -1]
    | .highestTier = 14
    | .coins = 250000000
    | .gems = 500
    | .earnings = 900000000
    | .tiersBought = [.tiersBought | to_entries[] | if .key <= 14 then 20 - .key else 0 end]
    | .doubleRewardDuration = 1800
    | .quintupleRewardDuration = 1800
    | .tutorialStage = 3' >"$out" ||
    ws_fail "cannot make the full board from a new game's record"
}

# Makes the data folder $3 (mode 0700) holding the record $2, stamped now so that the game finds no
# time away and no reward of the day left to claim. $1 is the folder of the executables.
ws_prepare_data() {
  local bin="$1" record="$2" dir="$3" stamp
  mkdir -m 700 "$dir"
  stamp="$(date '+%d/%m/%Y %H:%M:%S')"
  jq --arg now "$stamp" '.lastOnline = $now | .lastDailyRewardRedeemed = $now
    | .lastSpinRedeemed = $now | .lastPremiumRedeemed = $now' "$record" |
    "$bin/quorvane-save" import --data-dir "$dir" >"$dir.import.out" 2>&1 ||
    { cat "$dir.import.out" >&2; ws_fail "cannot store the full board in $dir"; }
}

# Starts the game in the window on the data folder $2 with the renderer $3; $1 is the folder of the
# executables. Sets ws_game_pid. Renderers: "default" (SDL's choice), "software-shm" (SDL's software
# renderer presenting through X shared memory instead of SDL's own GL-backed window surface), else an
# SDL render driver name.
ws_start_game() {
  local bin="$1" dir="$2" renderer="$3"
  local -a driver=(-u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION)
  case "$renderer" in
    default) ;;
    software-shm) driver+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    *) driver+=("SDL_RENDER_DRIVER=$renderer") ;;
  esac
  env "${driver[@]}" SDL_VIDEODRIVER=x11 "$bin/quorvane" --data-dir "$dir" >"$dir.out" 2>&1 &
  ws_game_pid=$!
}

# Waits up to $3 seconds for a line of the game's log in data folder $1 that matches the extended
# regular expression $2; prints the first such line. Fails when the game ends or the time runs out.
ws_wait_log() {
  local dir="$1" pattern="$2" limit="$3" start line
  start="$(ws_now)"
  while :; do
    line="$(grep -E -m 1 -- "$pattern" "$dir/quorvane.log" 2>/dev/null || true)"
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    if ! ws_alive "$ws_game_pid"; then
      tail -n 5 "$dir.out" >&2 || true
      ws_fail "the game ended before its log said: $pattern"
    fi
    awk -v s="$start" -v n="$(ws_now)" -v l="$limit" 'BEGIN { exit !(n - s > l) }' &&
      ws_fail "no log line matching \"$pattern\" within $limit s"
    sleep 0.02
  done
}

# Whether process $1 runs: it exists and has not ended (a child that ended stays a zombie until it is
# waited for).
ws_alive() {
  local state
  state="$(sed -E 's/^.*\) ([A-Za-z]).*/\1/' "/proc/$1/stat" 2>/dev/null)" || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Stops process $1 (the game's quit notice comes with TERM), with KILL after 5 s; waits for it.
ws_stop() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

ws_stop_game() {
  ws_stop "$ws_game_pid"
  ws_game_pid=""
}

# CPU time of process $1 so far (user + system), in clock ticks: "ALL MAIN GL" for all its threads, its
# main thread, and Mesa's llvmpipe threads (the GL drawing done on the CPU). One read of every file, so
# that the three figures belong to the same moment.
ws_cpu_ticks() {
  local pid="$1"
  # The program name in parentheses may hold blanks: the fields are counted after its closing one.
  awk -v whole="/proc/$pid/stat" -v main="/proc/$pid/task/$pid/stat" '
    {
      from = index($0, "(")
      for (to = length($0); to > from && substr($0, to, 1) != ")"; to--) {}
      name = substr($0, from + 1, to - from - 1)
      split(substr($0, to + 2), f, " "); t = f[12] + f[13]
      if (FILENAME == whole) all = t
      else if (FILENAME == main) first = t
      if (FILENAME != whole && name ~ /^llvmpipe-/) gl += t
    }
    END { if (all == "") exit 1; printf "%d %d %d\n", all, first, gl }' \
    "/proc/$pid/stat" "/proc/$pid"/task/*/stat 2>/dev/null
}

# For the EXIT trap: stops the game and Xvfb, and removes the work folder unless $1 is "keep".
ws_cleanup() {
  [ -z "$ws_sleep_pid" ] || kill "$ws_sleep_pid" 2>/dev/null || true
  ws_stop_game
  ws_stop "$ws_xvfb_pid"
  ws_xvfb_pid=""
  if [ -n "${work:-}" ] && [ -d "$work" ]; then
    if [ "${1:-}" = keep ]; then
      echo "$me: kept $work" >&2
    else
      rm -rf "$work"
    fi
  fi
}
