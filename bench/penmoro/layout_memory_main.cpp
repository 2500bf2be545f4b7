// What a window's layout holds beside the document it shows: reads a Word document, then
// prints the heap the model holds and the heap its layout at the window's 100 % scale holds,
// whole and kept around the first two pages as the window keeps it (`penmoro::layout::KeepShaped`),
// and the process's anonymous memory with the kept one.
// Usage: penmoro_layout_memory IN.docx
#include <cstdio>

#include "../heap.h"

#include "penmoro/doc/files.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/shapes.h"

namespace {

// Anonymous memory of the process: what the heap holds and what it could not give back.
double anon_mb() {
  std::FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "Anonymous: %lf kB", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s IN.docx\n", argv[0]);
    return 2;
  }
  plattform::text::FontLibrary library;
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  set.install(library);
  penmoro::layout::FontContext context(library);
  {
    // Fonts and shaping tables loaded before counting.
    penmoro::doc::Doc warm;
    (void)penmoro::layout::layout_with(context, set, warm, penmoro::doc::Story::Body, 0, 4.0f / 3.0f);
  }
  const double start = heap_mb();
  auto d = penmoro::doc::open(argv[1]);
  if (!d) {
    std::fprintf(stderr, "%s: %s\n", argv[1], d.error().message.c_str());
    return 1;
  }
  const double model = heap_mb() - start;
  // As the window lays out: texts let go as the flow leaves the first pages behind.
  double kept = 0, anon = 0;
  std::uint64_t pages = 0;
  {
    const penmoro::layout::Layout l = penmoro::layout::layout_with(context, set, *d, penmoro::doc::Story::Body, 0, 4.0f / 3.0f, nullptr,
                                                 penmoro::layout::KeepShaped{0, 1});
    kept = heap_mb() - start - model;
    anon = anon_mb();
    pages = l.page_count;
  }
  double whole = 0;
  {
    const penmoro::layout::Layout l = penmoro::layout::layout_with(context, set, *d, penmoro::doc::Story::Body, 0, 4.0f / 3.0f);
    whole = heap_mb() - start - model;
  }
  std::printf("pages %llu model_mb %.1f layout_whole_mb %.1f layout_kept_mb %.1f anon_kept_mb %.1f\n",
              static_cast<unsigned long long>(pages), model, whole, kept, anon);
  return 0;
}
