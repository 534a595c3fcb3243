# Checks shared by check-install and check-package: each takes the root the files are under
# (a DESTDIR joined with the prefix, or / for a package installed into the system) and the prefix.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The files the install is to hold, one a line, relative to the prefix; with "package", as the Debian
# package lays them out (the game itself in games/, where Debian keeps a game's program).
expected_files() {
  local files
  files=$(grep -v '^#' "$here/expected-files" | sed '/^$/d')
  if [ "${1:-}" = package ]; then
    echo "$files" | sed 's|^bin/quorvane$|games/quorvane|'
  else
    echo "$files"
  fi
}

# Width and height of a PNG, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j0 -N24 "$1" | tr -s ' \n' ' ')
  set -- $bytes
  [ "$1 $2 $3 $4" = "137 80 78 71" ] || { echo "not-a-png"; return; }
  echo "$(( (${17} << 24) | (${18} << 16) | (${19} << 8) | ${20} ))x$(( (${21} << 24) | (${22} << 16) | (${23} << 8) | ${24} ))"
}

# Checks every installed file under ROOT (the prefix PREFIX inside it): present, of its kind, valid.
# A third argument "package" takes the package's layout (see expected_files).
check_files() {
  local root=$1 prefix=$2 layout=${3:-} rel file
  while read -r rel; do
    file=$root/$rel
    [ -f "$file" ] || fail "missing $prefix/$rel"
    case $rel in
      bin/* | games/*)
        [ -x "$file" ] || fail "$prefix/$rel is not executable"
        # Each program answers --help with its usage, and needs nothing from the build folder for it.
        timeout 20 "$file" --help 2>&1 | grep -q "usage: $(basename "$rel")" ||
          fail "$prefix/$rel --help does not print its usage" ;;
      *.png)
        local want
        want=$(echo "$rel" | sed -E 's|.*/([0-9]+x[0-9]+)/apps/.*|\1|')
        [ "$(png_size "$file")" = "$want" ] || fail "$prefix/$rel is $(png_size "$file"), not $want" ;;
      share/man/*)
        gzip -t "$file" 2>/dev/null || fail "$prefix/$rel is not gzip-compressed"
        zcat "$file" | grep -qE '@|\{\{' && fail "$prefix/$rel has a place left unfilled: $(zcat "$file" | grep -E '@|\{\{' | head -1)"
        local warnings
        warnings=$(zcat "$file" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff cannot read $prefix/$rel"
        [ -z "$warnings" ] || fail "groff warns about $prefix/$rel: $warnings" ;;
      share/doc/*/changelog.gz)
        gzip -t "$file" 2>/dev/null || fail "$prefix/$rel is not gzip-compressed"
        zcat "$file" | head -1 | grep -qE '^quorvane \([0-9.]+\) ' || fail "$prefix/$rel does not begin with a release line" ;;
      share/doc/*/copyright)
        head -1 "$file" | grep -q '^Format: ' || fail "$prefix/$rel is not in Debian's copyright format"
        grep -qE '@[A-Z_]+@' "$file" && fail "$prefix/$rel has a place left unfilled" ;;
      *.service)
        grep -qx "ExecStart=$prefix/bin/quorvane-leaderboard" "$file" ||
          fail "$prefix/$rel does not start $prefix/bin/quorvane-leaderboard: $(grep ExecStart "$file")" ;;
      *.desktop)
        desktop-file-validate "$file" || fail "desktop-file-validate rejects $prefix/$rel"
        grep -qx "Exec=quorvane" "$file" || fail "$prefix/$rel does not start quorvane"
        grep -qx "Icon=quorvane" "$file" || fail "$prefix/$rel does not show the quorvane icon" ;;
      *.metainfo.xml)
        appstreamcli validate --no-net "$file" || fail "appstreamcli rejects $prefix/$rel" ;;
    esac
  done < <(expected_files "$layout")
}
