// Page setup: every change records its step, writes one document field and closes the edit.
#include "editor/page_setup.h"
#include "editor/ids.h"

namespace editor {

namespace {

struct Preset {
  std::string_view id;
  Margins margins;
  std::array<float, 4> points;
};

constexpr Preset PRESETS[] = {
    {command::MARGINS_NORMAL, Margins::Normal, {70.86614f, 70.86614f, 56.69291f, 70.86614f}},
    {command::MARGINS_NARROW, Margins::Narrow, {36, 36, 36, 36}},
    {command::MARGINS_MODERATE, Margins::Moderate, {72, 54.14173f, 72, 54.14173f}},
    {command::MARGINS_WIDE, Margins::Wide, {72, 144, 72, 144}},
};

}  // namespace

std::array<float, 4> margin_preset(Margins m) {
  for (const Preset& p : PRESETS)
    if (p.margins == m) return p.points;
  return PRESETS[0].points;
}

std::optional<Margins> margins_from_id(std::string_view id) {
  for (const Preset& p : PRESETS)
    if (p.id == id) return p.margins;
  return std::nullopt;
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

}  // namespace editor
