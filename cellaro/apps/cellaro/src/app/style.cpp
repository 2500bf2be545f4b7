// Style commands: one edit per cell of the (clipped) selection, one undo step each.
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "cellaro/doc/changes.h"
#include "inspector/inspector.h"
#include "kern/eval.h"
#include "kern/numfmt.h"

namespace app {

namespace {

kern::Rgb hex(std::uint32_t v) {
  return kern::Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v)};
}

bool& flag_of(kern::Style& s, App::Flag f) {
  switch (f) {
    case App::Flag::Bold: return s.bold;
    case App::Flag::Italic: return s.italic;
    case App::Flag::Underline: return s.underline;
    case App::Flag::Strike: return s.strike;
    case App::Flag::Wrap: break;
  }
  return s.wrap;
}

}  // namespace

void App::style(const kern::Workbook::Change& change) {
  kern::Area area = sel_used();
  doc.change(cellaro::doc::act::style({area}, change));
}

void App::toggle(Flag flag) {
  kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  bool value = !flag_of(cursor, flag);
  style([flag, value](kern::Style& s) { flag_of(s, flag) = value; });
}

void App::borders(std::string_view kind) {
  kern::BorderLine line{0, hex(0x3A3A3C)};
  doc.change(cellaro::doc::act::borders(sel_used(), std::string(kind), line));
}

void App::named_style(std::string_view name) {
  if (name == "good")
    return style([](kern::Style& s) { s.color = hex(0x006100); s.fill = hex(0xC6EFCE); });
  if (name == "bad")
    return style([](kern::Style& s) { s.color = hex(0x9C0006); s.fill = hex(0xFFC7CE); });
  if (name == "neutral")
    return style([](kern::Style& s) { s.color = hex(0x9C5700); s.fill = hex(0xFFEB9C); });
  if (name == "title") return style([](kern::Style& s) { s.size = 18.0f; s.bold = true; });
  if (name == "heading")
    return style([](kern::Style& s) {
      s.size = 13.0f;
      s.bold = true;
      s.borders.bottom = kern::BorderLine{1, hex(0x2F7A4F)};
    });
  if (name == "total")
    return style([](kern::Style& s) {
      s.bold = true;
      s.borders.bottom = kern::BorderLine{3, hex(0x3A3A3C)};
    });
  style([](kern::Style& s) {
    s.size.reset();
    s.borders = kern::Borders{};
    s.format.reset();
    s.color.reset();
    s.fill.reset();
    s.bold = s.italic = s.underline = s.strike = s.wrap = false;
    s.valign = 0;
    s.align = 0;
  });
}

void App::number_format(std::optional<std::string> code) {
  style([code](kern::Style& s) {
    if (code) s.format = kern::Text(*code);
    else s.format.reset();
  });
}

void App::align(std::uint8_t a) {
  style([a](kern::Style& s) { s.align = a; });
}

void App::step_decimals(int by) {
  const kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  std::optional<std::string_view> code;
  if (cursor.format) code = cursor.format->view();
  std::int64_t d = kern::numfmt::decimals(code) + by;
  const kern::Pos at = doc.sel.cursor;
  const kern::Value value = kern::Calc::value(doc.calc, doc.book, doc.sheet, at.row, at.col);
  number_format(inspector::with_decimals(code, d, value));
}

void App::step_font(float by) {
  const kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  float size = std::clamp(cursor.size.value_or(12.0f) + by, 6.0f, 96.0f);
  style([size](kern::Style& s) { s.size = size; });
}

void App::toggle_painter() {
  if (painter) painter.reset();
  else painter = std::make_pair(doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col), doc.sel);
}

}  // namespace app
