#!/usr/bin/env bash
# Opening a .pptx and exporting it as PDF, whole processes: slidora_pptx_to_pdf (median of
# three) against LibreOffice Impress (one run, after one that makes its profile), on the text
# decks of make_deck.py (20 and 200 slides) and the decks of compare_libreoffice.sh around a
# JPEG photo and a PNG screenshot (20 and 200 slides). Prints bytes and milliseconds of both.
# Usage: compare_sizes.sh BUILD_DIR [OUT_DIR]   (OUT_DIR keeps the PDFs for qpdf, pdfimages)
set -euo pipefail
build=${1:?build folder with bin/slidora_pptx_to_pdf}
work=$(mktemp -d "${XDG_RUNTIME_DIR:-/tmp}/slidora-sizes-XXXXXX")
trap 'rm -rf "$work"' EXIT
out=${2:-$work/out}
mkdir -p "$out" "$work/lo"
here=$(cd "$(dirname "$0")" && pwd)
convert="$build/bin/slidora_pptx_to_pdf"
deck="$build/bench/slidora_pdf/bench_slidora_pdf_export"
template="$here/../../tests/corpus/pptx/python-pptx/src_pptx_templates_default.pptx"
decks=()
for n in 20 200; do
  /usr/bin/python3 "$here/../slidora_pptx/make_deck.py" "$template" "$work/text$n.pptx" "$n"
  decks+=("text$n")
done
for spec in "photo 20 jpg" "shot 20 png" "shot 200 png"; do
  set -- $spec
  "$deck" "$2" "$work/warmup.pdf" "$work/picture.$3" "$work/$1$2.json"
  /usr/bin/python3 "$here/pptx_from_json.py" "$work/$1$2.json" "$work/$1$2.pptx"
  decks+=("$1$2")
done
lo() { soffice -env:UserInstallation="file://$work/lo-profile" --headless --convert-to pdf --outdir "$work/lo" "$1" >/dev/null 2>&1; }
lo "$work/text20.pptx"  # the profile is made once, outside the timing
ms() { local t0; t0=$(date +%s%N); "$@" >/dev/null; echo $(( ($(date +%s%N) - t0) / 1000000 )); }
printf '%-9s %12s %9s %12s %9s\n' deck "ours bytes" "ours ms" "LO bytes" "LO ms"
for d in "${decks[@]}"; do
  times=()
  for _ in 1 2 3; do times+=("$(ms "$convert" "$work/$d.pptx" "$out/$d.pdf")"); done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
  theirs=$(ms lo "$work/$d.pptx")
  cp "$work/lo/$d.pdf" "$out/$d-libreoffice.pdf"
  printf '%-9s %12s %9s %12s %9s\n' "$d" "$(stat -c %s "$out/$d.pdf")" "$median" "$(stat -c %s "$out/$d-libreoffice.pdf")" "$theirs"
done
