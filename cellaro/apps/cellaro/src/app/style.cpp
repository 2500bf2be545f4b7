// Style commands: one edit per cell of the (clipped) selection, one undo step each.
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "cellaro/doc/changes.h"
#include "inspector/inspector.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/numfmt.h"

namespace app {

namespace {

cellaro::kern::Rgb hex(std::uint32_t v) {
  return cellaro::kern::Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v)};
}

bool& flag_of(cellaro::kern::Style& s, App::Flag f) {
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

void App::style(const cellaro::kern::Workbook::Change& change) {
  cellaro::kern::Area area = sel_used();
  doc.change(cellaro::doc::act::style({area}, change));
}

void App::toggle(Flag flag) {
  cellaro::kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  bool value = !flag_of(cursor, flag);
  style([flag, value](cellaro::kern::Style& s) { flag_of(s, flag) = value; });
}

void App::borders(std::string_view kind) {
  cellaro::kern::BorderLine line{0, hex(0x3A3A3C)};
  doc.change(cellaro::doc::act::borders(sel_used(), std::string(kind), line));
}

void App::named_style(std::string_view name) {
  if (name == "good")
    return style([](cellaro::kern::Style& s) { s.color = hex(0x006100); s.fill = hex(0xC6EFCE); });
  if (name == "bad")
    return style([](cellaro::kern::Style& s) { s.color = hex(0x9C0006); s.fill = hex(0xFFC7CE); });
  if (name == "neutral")
    return style([](cellaro::kern::Style& s) { s.color = hex(0x9C5700); s.fill = hex(0xFFEB9C); });
  if (name == "title") return style([](cellaro::kern::Style& s) { s.size = 18.0f; s.bold = true; });
  if (name == "heading")
    return style([](cellaro::kern::Style& s) {
      s.size = 13.0f;
      s.bold = true;
      s.borders.bottom = cellaro::kern::BorderLine{1, hex(0x2F7A4F)};
    });
  if (name == "total")
    return style([](cellaro::kern::Style& s) {
      s.bold = true;
      s.borders.bottom = cellaro::kern::BorderLine{3, hex(0x3A3A3C)};
    });
  // The plain style in every field but the number format, which stays: a date stays a date.
  style([](cellaro::kern::Style& s) {
    std::optional<cellaro::kern::Text> format = std::move(s.format);
    s = cellaro::kern::PLAIN;
    s.format = std::move(format);
  });
}

void App::number_format(std::optional<std::string> code) {
  style([code](cellaro::kern::Style& s) {
    if (code) s.format = cellaro::kern::Text(*code);
    else s.format.reset();
  });
}

void App::align(std::uint8_t a) {
  style([a](cellaro::kern::Style& s) { s.align = a; });
}

void App::step_decimals(int by) {
  const cellaro::kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  std::optional<std::string_view> code;
  if (cursor.format) code = cursor.format->view();
  std::int64_t d = cellaro::kern::numfmt::decimals(code) + by;
  const cellaro::kern::Pos at = doc.sel.cursor;
  const cellaro::kern::Value value = cellaro::kern::Calc::value(doc.calc, doc.book, doc.sheet, at.row, at.col);
  number_format(inspector::with_decimals(code, d, value));
}

void App::step_font(float by) {
  const cellaro::kern::Style cursor = doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col);
  float size = std::clamp(cursor.size.value_or(12.0f) + by, 6.0f, 96.0f);
  style([size](cellaro::kern::Style& s) { s.size = size; });
}

void App::toggle_painter() {
  if (painter) painter.reset();
  else painter = std::make_pair(doc.current().style(doc.sel.cursor.row, doc.sel.cursor.col), doc.sel);
}

}  // namespace app
