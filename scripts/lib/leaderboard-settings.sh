# shellcheck shell=bash
# The private settings of a local leaderboard service, shared by scripts/play and scripts/web-play (sourced,
# not run). On first use it writes a secret and a suffix for the request key into the data folder (mode
# 0600) and a settings file that names them. The caller passes its arguments on; afterwards `data`,
# `conf`, `secret_file` and `suffix_file` name them, and `args` holds the arguments left over.
# Arguments: [--data-dir DIR] ...   (DIR defaults as the game's own: QUORVANE_DATA_DIR, XDG_DATA_HOME)

args=("$@")
data=""
if [ "${1:-}" = "--data-dir" ] && [ -n "${2:-}" ]; then
  data="$2"
  args=("${@:3}")
elif [ -n "${QUORVANE_DATA_DIR:-}" ]; then
  data="$QUORVANE_DATA_DIR"
elif [ -n "${XDG_DATA_HOME:-}" ] && [ "${XDG_DATA_HOME:0:1}" = "/" ]; then
  data="$XDG_DATA_HOME/quorvane"
else
  data="${HOME:?HOME is not set; pass --data-dir DIR}/.local/share/quorvane"
fi
mkdir -p "$data"
chmod 700 "$data"
data="$(cd "$data" && pwd)"

conf="$data/leaderboard.conf"
secret_file="$data/leaderboard.secret"
suffix_file="$data/leaderboard.suffix"

# Made once, readable by the player alone; the secret is never printed.
umask 077
if [ ! -s "$secret_file" ]; then
  # 63 printable ASCII characters without spaces, from the kernel's random source (a bounded read, so
  # that no pipe is cut short).
  chars="$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc '!-~')"
  printf '%s' "${chars:0:63}" > "$secret_file.new"
  mv "$secret_file.new" "$secret_file"
  unset chars
fi
if [ ! -s "$suffix_file" ]; then
  chars="$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'a-z')"
  printf '%s' "${chars:0:4}" > "$suffix_file.new"
  mv "$suffix_file.new" "$suffix_file"
  unset chars
fi
if [ ! -e "$conf" ]; then
  printf 'QUORVANE_LEADERBOARD_SECRET_FILE=%s\nQUORVANE_LEADERBOARD_SUFFIX_FILE=%s\n' "$secret_file" "$suffix_file" \
    > "$conf"
fi

