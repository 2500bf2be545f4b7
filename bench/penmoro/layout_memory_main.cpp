// What a window's layout holds beside the document it shows: reads a Word document, then
// prints the heap the model holds and the heap its layout at the window's 100 % scale holds,
// whole and kept around the first two pages as the window keeps it (`layout::keep_near`).
// Usage: penmoro_layout_memory IN.docx
#include <malloc.h>

#include <cstdio>

#include "penmoro/doc/files.h"
#include "layout/page.h"
#include "layout/shapes.h"

namespace {

double heap_mb() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s IN.docx\n", argv[0]);
    return 2;
  }
  plattform::text::FontLibrary library;
  layout::FontSet set = layout::FontSet::load();
  set.install(library);
  layout::FontContext context(library);
  {
    // Fonts and shaping tables loaded before counting.
    penmoro::doc::Doc warm;
    (void)layout::layout_with(context, set, warm, penmoro::doc::Story::Body, 0, 4.0f / 3.0f);
  }
  const double start = heap_mb();
  auto d = penmoro::doc::open(argv[1]);
  if (!d) {
    std::fprintf(stderr, "%s: %s\n", argv[1], d.error().message.c_str());
    return 1;
  }
  const double model = heap_mb() - start;
  layout::Layout l = layout::layout_with(context, set, *d, penmoro::doc::Story::Body, 0, 4.0f / 3.0f);
  const double whole = heap_mb() - start - model;
  layout::keep_near(l, context, 0, 1);
  const double kept = heap_mb() - start - model;
  std::size_t sections = 0, rows = 0, chars = 0, decor_sections = 0;
  for (const layout::ParaBox& b : l.boxes) {
    sections += b.text->job.sections.size();
    rows += b.text->rows.size();
    chars += b.text->outlined ? b.text->outlined->chars.size() : b.text->glyphs.size();
  }
  for (const layout::Decor& dc : l.decors) decor_sections += dc.text->job.sections.size();
  std::fprintf(stderr, "boxes %zu sections %zu rows %zu bytes %zu decors %zu decor sections %zu cells %zu marks %zu sizeof box %zu text %zu section %zu\n",
               l.boxes.size(), sections, rows, chars, l.decors.size(), decor_sections, l.cells.size(), l.marks.size(),
               sizeof(layout::ParaBox), sizeof(layout::Text), sizeof(layout::Section));
  std::printf("pages %llu model_mb %.1f layout_whole_mb %.1f layout_kept_mb %.1f\n",
              static_cast<unsigned long long>(l.page_count), model, whole, kept);
  return 0;
}
