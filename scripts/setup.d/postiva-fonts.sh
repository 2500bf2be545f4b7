#!/usr/bin/env bash
# Hanken Grotesk (regular, semibold, bold, extrabold) and Space Mono for Postiva, taken from
# the npm registry's static TrueType packages and cut down with fontTools to the Latin and
# Latin Extended letters the four interface languages need, into the folder Postiva's build
# compiles them in from. Idempotent: nothing is fetched when every subset is present. Without
# the registry the build and the program still work: the theme falls back to Debian's fonts.
set -euo pipefail
dest=${POSTIVA_FONT_DIR:-/usr/local/share/tarvolo/postiva}
# subset name, package folder and file
fonts=(
  "hanken-regular hanken-grotesk/400Regular/HankenGrotesk_400Regular.ttf"
  "hanken-semibold hanken-grotesk/600SemiBold/HankenGrotesk_600SemiBold.ttf"
  "hanken-bold hanken-grotesk/700Bold/HankenGrotesk_700Bold.ttf"
  "hanken-extrabold hanken-grotesk/800ExtraBold/HankenGrotesk_800ExtraBold.ttf"
  "space-mono space-mono/400Regular/SpaceMono_400Regular.ttf"
)
# Latin: ASCII, Latin-1, the accents and punctuation of the four languages; Latin Extended:
# the Turkish and Polish letters and the rest of Extended-A, B and Additional the fonts draw.
latin="U+0020-007E,U+00A0-00FF,U+0102,U+0131,U+0152-0153,U+02C6,U+02DA,U+02DC,U+0300-0301,U+0303-0304,U+0308-0309,U+0323,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+2039-203A,U+2044,U+20AC,U+2122,U+2212,U+2215"
extended="U+0100-0130,U+0132-0151,U+0154-017F,U+0180-024F,U+1E00-1EFF"
mono_extra="U+2032-2033,U+2191,U+2193"

missing=0
for f in "${fonts[@]}"; do
  set -- $f
  [ -s "$dest/$1.ttf" ] || missing=1
done
if [ "$missing" = 0 ]; then
  exit 0
fi
# Debian's interpreter, which python3-fonttools is installed for.
if ! /usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null; then
  echo "postiva-fonts: python3-fonttools is missing; Postiva falls back to the Debian fonts" >&2
  exit 0
fi
. "$(dirname "$0")/../lib/npm-fonts.sh"
npm_fonts_fetch postiva-fonts Postiva @expo-google-fonts/hanken-grotesk@0.4.3 @expo-google-fonts/space-mono@0.4.2 || exit 0
work=$npm_fonts_work
mkdir -p "$dest"
for f in "${fonts[@]}"; do
  set -- $f
  unicodes="$latin,$extended"
  case "$1" in space-mono) unicodes="$unicodes,$mono_extra" ;; esac
  /usr/bin/python3 -m fontTools.subset "$npm_fonts_dir/$2" --unicodes="$unicodes" \
    --layout-features='*' --name-IDs='*' --notdef-outline --output-file="$work/$1.ttf"
  install -m 0644 "$work/$1.ttf" "$dest/$1.ttf"
done
echo "postiva-fonts: installed the Hanken Grotesk and Space Mono subsets into $dest"
