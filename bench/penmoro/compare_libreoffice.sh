#!/usr/bin/env bash
# The report of about 100 pages exported to PDF by Penmoro and, as DOCX, by LibreOffice: whole
# processes, side by side in one run. Usage: compare_libreoffice.sh BUILD_DIR [SECTIONS]
set -euo pipefail
build=${1:?build folder with bench_penmoro_export}
sections=${2:-160}  # about 100 pages
work=$(mktemp -d "${XDG_RUNTIME_DIR:-/tmp}/penmoro-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/bench/penmoro/bench_penmoro_export"
"$exe" "$sections" "$work/warmup.pdf" "$work/report.json"
/usr/bin/python3 "$here/docx_from_json.py" "$work/report.json" "$work/report.docx"
ns() { date +%s%N; }
t0=$(ns); "$exe" "$sections" "$work/penmoro.pdf"; t1=$(ns)
soffice -env:UserInstallation="file://$work/lo-profile" --headless --convert-to pdf --outdir "$work/lo" "$work/report.docx" >/dev/null 2>&1
t2=$(ns)
ours=$(( (t1 - t0) / 1000000 )); theirs=$(( (t2 - t1) / 1000000 ))
pages_ours=$(qpdf --show-npages "$work/penmoro.pdf"); pages_lo=$(qpdf --show-npages "$work/lo/report.pdf")
echo "penmoro:     ${ours} ms, ${pages_ours} pages"
echo "libreoffice: ${theirs} ms, ${pages_lo} pages (first run of a fresh profile)"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: %.1fx\n", b / (a > 0 ? a : 1) }'
