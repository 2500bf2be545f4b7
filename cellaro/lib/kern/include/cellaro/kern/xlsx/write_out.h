// The pieces of the workbook writer: its state for one call and the writers of the style
// sheet, the worksheets and the per-sheet parts. Only the writer and its tests use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cellaro/kern/eval.h"
#include "plattform/utf8.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/rels.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern::xlsx {

// One package part; an empty type means no content-type override (relationship parts).
struct Part {
  Part(std::string n, std::string t, std::string d, std::optional<plattform::zip::Packer> p = std::nullopt)
      : name(std::move(n)), type(std::move(t)), data(std::move(d)), packed(std::move(p)) {}

  std::string name;
  std::string type;
  std::string data;
  std::optional<plattform::zip::Packer> packed;  // the bytes, already compressing, instead of data
};

// Column names of the header cells of exported tables, by position.
using HeaderNames = std::map<Pos, Text>;

// The writer's state for one call.
struct Out {
  Out(const Workbook& b, const Calc& c);

  const Workbook& book;
  const Calc& calc;
  std::vector<Part> files;
  std::vector<Style> styles;       // index = a cell's s; 0 the plain style
  std::vector<std::string> dxfs;   // differential formats of conditional rules
  std::vector<Text> strings;       // the shared-string table
  std::uint64_t string_uses = 0;
  std::vector<std::string> taken;  // lower-cased defined and table names
  bool dynamic = false;            // a spilled formula was written
  std::vector<std::string> sheet_names;  // as written: valid, unique
  // Sheets whose name had to change, as (name in the model, name in the file).
  std::vector<std::pair<std::string, std::string>> renames;
  unsigned charts = 0;  // workbook-wide counters of parts
  unsigned tables = 0;
  // The table part of the sheet being written that carries the sheet's filter, and the
  // area its filter covers: other programs take no sheet filter over a table.
  std::optional<std::size_t> filter_part;
  Area filter_ref{};

  // The s value of a cell's style, appending it when new.
  std::uint32_t style_index(CellStyle s);
  // The position of a text in the shared-string table, counting one use.
  std::uint32_t string_index(const Text& t);
  // A formula as stored in the file: renamed sheets followed, prefixes added, no "=".
  std::string formula(const Expr& e) const;
  std::string formula(const Formula& f) const;
  // A reference or formula text (with or without "=") with renamed sheets followed.
  std::string renamed_text(std::string_view text) const;
  // "Sheet1!$A$1"-style internal link target with renamed sheets followed.
  std::string renamed_location(std::string_view location) const;

  // The worksheet part of sheet `index` (Part of the writer's step per sheet), compressed
  // as it is written.
  plattform::zip::Packer sheet_xml(std::size_t index, const std::vector<Area>& spills,
                        const HeaderNames& headers, Rels& rels, const std::string& tail);

 private:
  std::unordered_map<std::string_view, std::uint32_t> string_index_;
  std::vector<Text> string_keys_;  // keeps the bytes the index's views point into
  // The kept texts by where their bytes lie: cells sharing one text (a shared string in every
  // cell of a sheet) find it without hashing it once a cell.
  std::unordered_map<const char*, std::pair<std::size_t, std::uint32_t>> string_at_;
  // Styles by the address of their entry in the table of distinct styles, which never
  // moves: one lookup a cell, however many styles the workbook has.
  std::unordered_map<const Style*, std::uint32_t> style_at_;
};

// The XML declaration every XML part of the package starts with.
inline constexpr std::string_view kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// ---- Shared routines ----
// The A1 form of an area: "B3" for one cell, else "A1:C7".
std::string sq(const Area& a);
void sq(std::string& out, const Area& a);
// Position of the first equal text, appending it when absent.
std::size_t intern(std::vector<std::string>& list, std::string_view s);
// esc and esc_text of the repaired text.
std::string x(std::string_view s);
std::string xt(std::string_view s);
// "FF" and the colour in upper-case hexadecimal.
std::string argb(const Rgb& c);
// A size rounded to 4 decimals (halves away from zero) and printed as formulas print it.
std::string dec4(float v);

// ---- Sheet names ----
// The names the sheets get in the file: characters a sheet name cannot hold become '_',
// at most 31 UTF-16 units, no apostrophe at either end, never empty, unique ignoring case.
std::vector<std::string> file_sheet_names(const std::vector<Sheet>& sheets);

// ---- Style sheet ----
std::string font_xml(const Style& s);
std::string border_xml(const Borders& b);
std::string dxf_xml(const Look& l);
std::string styles_xml(const Out& out);

// ---- Per-sheet parts (drawings, comments, tables) ----
// Each appends its parts to out.files, its relationships to the worksheet's list and its
// element to the worksheet's tail.
void write_charts(Out& out, std::size_t sheet, Rels& rels, std::string& tail);
void write_comments(Out& out, std::size_t sheet, Rels& rels, std::string& tail);
void write_tables(Out& out, std::size_t sheet, const std::vector<Area>& spills, Rels& rels,
                  std::string& tail, HeaderNames& headers);
// The name a table gets in the file; joins out.taken.
std::string table_name(Out& out, std::string_view name);

// ---- Own layout part ----
// The JSON of "cellaro/layout.json" for the workbook.
std::string layout_json(const Workbook& book);
// Whether the list validation can stand in the worksheet: no allowed text holds a comma
// and the list is not empty and at most 255 characters. The others travel in the layout
// part only.
bool list_fits(const Validation& v);

}  // namespace cellaro::kern::xlsx
