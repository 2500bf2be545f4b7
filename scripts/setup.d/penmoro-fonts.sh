#!/usr/bin/env bash
# Source Sans 3 and Source Serif 4 for Penmoro, taken from the npm registry's static TrueType
# packages into /usr/local/share/fonts/tarvolo, where the word processor looks first.
# Idempotent: nothing is fetched when every file is present. Without the registry the program
# still runs: its font set falls back to the Debian fonts.
set -euo pipefail
dest=${TARVOLO_FONT_DIR:-/usr/local/share/fonts/tarvolo}
files=(
  source-sans-3/400Regular/SourceSans3_400Regular.ttf
  source-sans-3/700Bold/SourceSans3_700Bold.ttf
  source-sans-3/400Regular_Italic/SourceSans3_400Regular_Italic.ttf
  source-serif-4/400Regular/SourceSerif4_400Regular.ttf
  source-serif-4/700Bold/SourceSerif4_700Bold.ttf
  source-serif-4/400Regular_Italic/SourceSerif4_400Regular_Italic.ttf
  source-serif-4/700Bold_Italic/SourceSerif4_700Bold_Italic.ttf
)
missing=0
for f in "${files[@]}"; do
  [ -s "$dest/$(basename "$f")" ] || missing=1
done
if [ "$missing" = 0 ]; then
  exit 0
fi
. "$(dirname "$0")/../lib/npm-fonts.sh"
npm_fonts_fetch penmoro-fonts Penmoro @expo-google-fonts/source-sans-3@0.4.1 @expo-google-fonts/source-serif-4@0.4.1 || exit 0
mkdir -p "$dest"
for f in "${files[@]}"; do
  install -m 0644 "$npm_fonts_dir/$f" "$dest/"
done
fc-cache -f "$dest" >/dev/null 2>&1 || true
echo "penmoro-fonts: installed Source Sans 3 and Source Serif 4 into $dest"
