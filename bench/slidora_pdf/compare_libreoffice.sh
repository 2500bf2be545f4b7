#!/usr/bin/env bash
# The benchmark deck of 100 slides exported to PDF by Slidora and, as PPTX, by LibreOffice
# Impress: whole processes, side by side in one run; then a few slides of both rendered with
# pdftoppm, one above the other, for a person to look at.
# Usage: compare_libreoffice.sh BUILD_DIR [SLIDES] [PICTURES_DIR]; PHOTO=png uses a 1920 × 1080
# PNG screenshot instead of the JPEG photo.
set -euo pipefail
build=${1:?build folder with bench_slidora_pdf_export}
slides=${2:-100}
pictures=${3:-}
work=$(mktemp -d "${XDG_RUNTIME_DIR:-/tmp}/slidora-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/bench/slidora_pdf/bench_slidora_pdf_export"
photo="$work/photo.${PHOTO:-jpg}"
"$exe" "$slides" "$work/warmup.pdf" "$photo" "$work/deck.json"
/usr/bin/python3 "$here/pptx_from_json.py" "$work/deck.json" "$work/deck.pptx"
lo() { soffice -env:UserInstallation="file://$work/lo-profile" --headless --convert-to pdf --outdir "$work/lo" "$work/deck.pptx" >/dev/null 2>&1; }
lo  # the profile is made once, outside the timing
ns() { date +%s%N; }
t0=$(ns); "$exe" "$slides" "$work/slidora.pdf" "$photo"; t1=$(ns)
lo
t2=$(ns)
ours=$(( (t1 - t0) / 1000000 )); theirs=$(( (t2 - t1) / 1000000 ))
pages_ours=$(qpdf --show-npages "$work/slidora.pdf"); pages_lo=$(qpdf --show-npages "$work/lo/deck.pdf")
echo "slidora:     ${ours} ms, ${pages_ours} pages, $(stat -c %s "$work/slidora.pdf") bytes"
echo "libreoffice: ${theirs} ms, ${pages_lo} pages, $(stat -c %s "$work/lo/deck.pdf") bytes"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: %.1fx\n", b / (a > 0 ? a : 1) }'
if [ -n "$pictures" ]; then
  mkdir -p "$pictures"
  for page in 1 4 37; do
    pdftoppm -r 72 -f $page -l $page -png -singlefile "$work/slidora.pdf" "$work/ours-$page"
    pdftoppm -r 72 -f $page -l $page -png -singlefile "$work/lo/deck.pdf" "$work/lo-$page"
    convert "$work/ours-$page.png" "$work/lo-$page.png" -append "$pictures/slide-$page.png"
  done
  echo "pictures (Slidora above, LibreOffice below): $pictures"
fi
