// Page setup: every change records its step, writes one document field and closes the edit.
#include "penmoro/editor/page_setup.h"

namespace penmoro::editor {

namespace {

struct Preset {
  Margins margins;
  std::array<float, 4> points;
};

constexpr Preset PRESETS[] = {
    {Margins::Normal, {70.86614f, 70.86614f, 56.69291f, 70.86614f}},
    {Margins::Narrow, {36, 36, 36, 36}},
    {Margins::Moderate, {72, 54.14173f, 72, 54.14173f}},
    {Margins::Wide, {72, 144, 72, 144}},
};

}  // namespace

std::array<float, 4> margin_preset(Margins m) {
  for (const Preset& p : PRESETS)
    if (p.margins == m) return p.points;
  return PRESETS[0].points;
}

void set_margins(penmoro::doc::Editor& e, Margins m) {
  e.record_other();
  const float before = e.doc.text_width();
  e.doc.margins = margin_preset(m);
  e.doc.fit_tables(before);
  e.edited();
}

void set_page_color(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color) {
  e.record_other();
  e.doc.page_color = color;
  e.edited();
}

void toggle_page_border(penmoro::doc::Editor& e) {
  e.record_other();
  e.doc.page_border = !e.doc.page_border;
  e.edited();
}

}  // namespace penmoro::editor
