# Sourced by the font steps of scripts/setup.d: fetches pinned npm font packages into a
# temporary folder. Install scripts of the packages are never run (a font package needs none),
# so fetching them runs no downloaded code.
#
#   npm_fonts_fetch NAME PROGRAM PACKAGE@VERSION...   sets $npm_fonts_dir, or returns 1 with
#                                                     a line saying PROGRAM uses Debian's fonts
npm_fonts_fetch() {
  local name=$1 program=$2
  shift 2
  if ! command -v npm >/dev/null; then
    echo "$name: npm is missing; $program falls back to the Debian fonts" >&2
    return 1
  fi
  npm_fonts_work=$(mktemp -d)
  trap 'rm -rf "$npm_fonts_work"' EXIT
  if ! npm install --silent --ignore-scripts --no-save --no-audit --no-fund --prefix "$npm_fonts_work" \
      "$@" >"$npm_fonts_work/npm.log" 2>&1; then
    echo "$name: the npm registry is unreachable; $program falls back to the Debian fonts" >&2
    return 1
  fi
  npm_fonts_dir=$npm_fonts_work/node_modules/@expo-google-fonts
}
