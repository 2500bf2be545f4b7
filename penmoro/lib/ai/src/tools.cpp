#include "penmoro/ai/tools.h"
#include "penmoro/editor/ids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

#include "penmoro/ai/text_rows.h"
#include "penmoro/doc/text.h"
#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/para_format.h"
#include "plattform/chars.h"
#include "plattform/catalogue.h"

namespace penmoro::ai {
namespace {

using json = nlohmann::json;

constexpr std::string_view MARKDOWN_HELP =
    "Markdown: # Überschrift 1, ## Überschrift 2, ### Überschrift 3, - Aufzählung, 1. Nummerierung, **fett**, "
    "*kursiv*, > Zitat. Jede Zeile wird ein Absatz.";
constexpr std::string_view PLACE_HELP =
    "cursor = an der Einfügemarke (ersetzt eine Markierung), anfang, ende, nach_absatz = nach dem Absatz mit der "
    "Nummer `absatz`";

// The font dialog's size range.
constexpr float MIN_SIZE = 1, MAX_SIZE = 1638;

json type(std::string_view t) { return json{{"type", t}}; }
json choice(std::initializer_list<std::string_view> values) {
  json j = type("string");
  j["enum"] = json::array();
  for (auto v : values) j["enum"].push_back(v);
  return j;
}

json tool(std::string_view name, std::string description, json properties, std::initializer_list<std::string_view> required) {
  json req = json::array();
  for (auto r : required) req.push_back(r);
  return json{{"name", name},
              {"description", std::move(description)},
              {"inputSchema", json{{"type", "object"}, {"properties", std::move(properties)}, {"required", std::move(req)}}}};
}

// ---- Arguments ----

std::optional<std::string> text_arg(const json& a, const char* key) {
  if (!a.is_object()) return std::nullopt;
  auto it = a.find(key);
  if (it == a.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Non-negative integers written without fraction or exponent.
std::optional<std::size_t> index_arg(const json& a, const char* key) {
  if (!a.is_object()) return std::nullopt;
  auto it = a.find(key);
  if (it == a.end()) return std::nullopt;
  if (it->is_number_unsigned()) return static_cast<std::size_t>(it->get<std::uint64_t>());
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return static_cast<std::size_t>(it->get<std::int64_t>());
  return std::nullopt;
}

std::optional<bool> flag_arg(const json& a, const char* key) {
  if (!a.is_object()) return std::nullopt;
  auto it = a.find(key);
  if (it == a.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<double> number_arg(const json& a, const char* key) {
  if (!a.is_object()) return std::nullopt;
  auto it = a.find(key);
  if (it == a.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

Outcome fail(std::string text) { return {false, std::move(text), std::nullopt}; }
Outcome done(std::string text) { return {true, std::move(text), std::nullopt}; }

std::optional<Outcome> check_para(const penmoro::doc::Doc& d, std::size_t n) {
  if (n < d.body.size()) return std::nullopt;
  return fail(fmt::format("Absatz {} gibt es nicht (0 bis {}).", n, d.body.size() - 1));
}

void undo_step(penmoro::doc::Editor& e) {
  e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Other);
  e.history.clear_last_time();
}

bool has_text(const penmoro::doc::Para& p) {
  return std::any_of(p.runs.begin(), p.runs.end(), [](const penmoro::doc::Run& r) { return !r.text.empty(); });
}

penmoro::doc::Pos place(penmoro::doc::Editor& e, const std::optional<std::string>& wo, std::optional<std::size_t> absatz) {
  penmoro::doc::Doc& d = e.doc;
  const std::size_t last = d.body.size() - 1;
  if (wo == "anfang") return {0, 0};
  if (wo == "ende") {
    if (has_text(d.body[last])) return d.split(last, d.body[last].len());
    return {last, 0};
  }
  if (wo == "nach_absatz") {
    const std::size_t p = std::min(absatz.value_or(e.sel.caret.para), last);
    return d.split(p, d.body[p].len());
  }
  return d.delete_range(e.sel.start(), e.sel.end());
}

penmoro::doc::Pos insert_markdown(penmoro::doc::Doc& d, penmoro::doc::Pos at, std::string_view markdown) {
  penmoro::doc::Doc frag = penmoro::doc::text::read_markdown(markdown);
  if (frag.body.size() > 1)
    std::erase_if(frag.body, [](const penmoro::doc::Para& p) { return !has_text(p) && !p.cell; });
  for (penmoro::doc::Para& p : frag.body)
    for (penmoro::doc::Run& r : p.runs)
      if (r.format.font && *r.format.font == "Courier New") r.format.font.reset();
  if (frag.body.empty()) return at;
  penmoro::doc::Para& target = d.body[at.para];
  if (!has_text(target) && !target.cell) {
    target.list = frag.body.front().list;
    target.align = frag.body.front().align;
    target.style = frag.body.front().style;
  }
  return d.paste(at.para, at.offset, frag);
}

std::string_view style_english(penmoro::doc::Style s) {
  switch (s) {
    case penmoro::doc::Style::Normal: return "Normal";
    case penmoro::doc::Style::Title: return "Title";
    case penmoro::doc::Style::Subtitle: return "Subtitle";
    case penmoro::doc::Style::Heading1: return "Heading 1";
    case penmoro::doc::Style::Heading2: return "Heading 2";
    case penmoro::doc::Style::Heading3: return "Heading 3";
    case penmoro::doc::Style::Quote: return "Quote";
    case penmoro::doc::Style::Code: return "Code";
    case penmoro::doc::Style::Toc1: return "TOC 1";
    case penmoro::doc::Style::Toc2: return "TOC 2";
    case penmoro::doc::Style::Toc3: return "TOC 3";
  }
  return "Normal";
}

// The style's name in the interface language.
std::string_view style_name(penmoro::doc::Style s) { return text_of(style_english(s)); }

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lo = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lo(a[i]) != lo(b[i])) return false;
  }
  return true;
}

std::optional<penmoro::doc::Style> style_value(std::string_view v) {
  struct Row {
    penmoro::doc::Style style;
    std::string_view word;
  };
  static constexpr std::array<Row, 8> rows{{{penmoro::doc::Style::Normal, "Normal"}, {penmoro::doc::Style::Title, "Title"},
                                            {penmoro::doc::Style::Subtitle, "Subtitle"}, {penmoro::doc::Style::Heading1, "heading 1"},
                                            {penmoro::doc::Style::Heading2, "heading 2"}, {penmoro::doc::Style::Heading3, "heading 3"},
                                            {penmoro::doc::Style::Quote, "Quote"}, {penmoro::doc::Style::Code, "HTML Preformatted"}}};
  for (const Row& r : rows)
    if (ascii_iequal(style_name(r.style), v) || ascii_iequal(r.word, v)) return r.style;
  return penmoro::doc::style_from_name(v);
}

penmoro::doc::Align para_align(std::string_view v) {
  if (v == "mitte" || v == "center" || v == "zentriert") return penmoro::doc::Align::Center;
  if (v == "right" || v == "rechts") return penmoro::doc::Align::Right;
  if (v == "justify" || v == "blocksatz") return penmoro::doc::Align::Justify;
  return penmoro::doc::Align::Left;
}

std::optional<penmoro::doc::List> list_value(std::string_view v) {
  if (v == "bullets" || v == "aufzaehlung" || v == "aufzählung") return penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
  if (v == "numbers" || v == "nummerierung") return penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
  return std::nullopt;
}

std::string para_line(const penmoro::doc::Para& p, std::size_t i, const penmoro::doc::Doc& d) {
  std::string line = fmt::format("[{}] ({}", i, style_name(p.style));
  if (p.list)
    line += fmt::format(", {} {}", p.list->kind == penmoro::doc::ListKind::Bullet ? "Aufzählung" : "Nummerierung", p.list->level + 1);
  if (p.cell) line += fmt::format(", Tabelle {} Zeile {} Spalte {}", p.cell->table, p.cell->row + 1, p.cell->col + 1);
  line += ") ";
  (void)d;
  std::string text = p.text();
  std::size_t at = 0;
  while ((at = text.find(penmoro::doc::OBJECT_CHAR, at)) != std::string::npos) {
    text.replace(at, penmoro::doc::OBJECT_CHAR.size(), "[Bild]");
    at += 6;
  }
  return line + text;
}

// ---- The tools ----

Outcome lesen(penmoro::doc::Editor& e, const json& a) {
  const std::size_t n = e.doc.body.size();
  const std::size_t from = std::min(index_arg(a, "von").value_or(0), n - 1);
  const std::size_t to = std::min(index_arg(a, "bis").value_or(n - 1), n - 1);
  std::vector<std::string> lines;
  for (std::size_t i = from; i <= to; ++i) lines.push_back(para_line(e.doc.body[i], i, e.doc));
  auto join = [](const std::vector<std::string>& v, std::string_view sep) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? std::string(sep) : "") + v[i];
    return s;
  };
  std::string text = join(lines, "\n");
  if (text.size() > 20000) {
    lines.resize(lines.size() / 2);
    text = join(lines, "\n") + "\n… (gekürzt: mit von/bis weiterlesen)";
  }
  std::vector<std::string> ids;
  for (std::string_view id : penmoro::editor::fixed_ids())
    if (allowed(id)) ids.emplace_back(id);
  return done(text + "\n\nbefehle: " + join(ids, ", "));
}

Outcome einfuegen(penmoro::doc::Editor& e, const json& a) {
  const auto md = text_arg(a, "markdown");
  if (!md) return fail("markdown fehlt");
  undo_step(e);
  const penmoro::doc::Pos at = place(e, text_arg(a, "wo"), index_arg(a, "absatz"));
  const penmoro::doc::Pos end = insert_markdown(e.doc, at, *md);
  e.finish_edit(end.para, end.offset);
  return done("Eingefügt.");
}

std::optional<Outcome> bounds(const penmoro::doc::Doc& d, std::size_t first, std::optional<std::size_t> end, std::size_t& last) {
  if (auto bad = check_para(d, first)) return bad;
  last = std::max(end.value_or(first), first);
  return check_para(d, last);
}

Outcome ersetzen(penmoro::doc::Editor& e, const json& a) {
  const auto p = index_arg(a, "absatz");
  if (!p) return fail("absatz fehlt");
  std::size_t last = 0;
  if (auto bad = bounds(e.doc, *p, index_arg(a, "bis_absatz"), last)) return *bad;
  const auto md = text_arg(a, "markdown");
  if (!md) return fail("markdown fehlt");
  undo_step(e);
  const penmoro::doc::Pos at = e.doc.delete_range({*p, 0}, {last, e.doc.body[last].len()});
  const penmoro::doc::Pos end = insert_markdown(e.doc, at, *md);
  e.finish_edit(end.para, end.offset);
  return done(fmt::format("Absatz {} ersetzt.", *p));
}

Outcome loeschen(penmoro::doc::Editor& e, const json& a) {
  const auto from = index_arg(a, "von");
  if (!from) return fail("von fehlt");
  std::size_t last = 0;
  if (auto bad = bounds(e.doc, *from, index_arg(a, "bis"), last)) return *bad;
  undo_step(e);
  const penmoro::doc::Pos to = last + 1 < e.doc.body.size() ? penmoro::doc::Pos{last + 1, 0} : penmoro::doc::Pos{last, e.doc.body[last].len()};
  const penmoro::doc::Pos at = e.doc.delete_range({*from, 0}, to);
  e.finish_edit(at.para, at.offset);
  return done(fmt::format("Absätze {} bis {} gelöscht.", *from, last));
}

Outcome formatieren(penmoro::doc::Editor& e, const json& a) {
  const auto first = index_arg(a, "absatz");
  if (!first) return fail("absatz fehlt");
  std::size_t last = 0;
  if (auto bad = bounds(e.doc, *first, index_arg(a, "bis_absatz"), last)) return *bad;
  undo_step(e);
  std::vector<std::pair<penmoro::doc::Pos, penmoro::doc::Pos>> ranges;
  const auto needle = text_arg(a, "text");
  if (needle && !needle->empty()) {
    for (const auto& m : e.doc.find_all(*needle, true))
      if (m.first.para >= *first && m.first.para <= last) ranges.push_back(m);
    if (ranges.empty()) return fail(fmt::format("\"{}\" steht nicht in Absatz {} bis {}.", *needle, *first, last));
  } else {
    ranges.emplace_back(penmoro::doc::Pos{*first, 0}, penmoro::doc::Pos{last, e.doc.body[last].len()});
  }
  const auto bold = flag_arg(a, "fett"), italic = flag_arg(a, "kursiv"), under = flag_arg(a, "unterstrichen"),
             strike = flag_arg(a, "durchgestrichen");
  std::optional<penmoro::doc::Rgb> color, highlight;
  if (auto c = text_arg(a, "farbe")) color = penmoro::doc::Rgb::from_hex(*c);
  if (auto c = text_arg(a, "hervorhebung")) highlight = penmoro::doc::Rgb::from_hex(*c);
  std::optional<float> size;
  // Sizes stay within the font dialog's range; a value that is no finite number is ignored.
  if (auto s = number_arg(a, "groesse"); s && std::isfinite(*s))
    size = static_cast<float>(std::clamp(*s, static_cast<double>(MIN_SIZE), static_cast<double>(MAX_SIZE)));
  const auto font = text_arg(a, "schrift");
  const bool any_char = bold || italic || under || strike || color || highlight || size || font;
  if (any_char) {
    for (const auto& [from, to] : ranges)
      penmoro::editor::format_range(e.doc, from, to, [&](penmoro::doc::CharFormat& f) {
        if (bold) f.bold = *bold;
        if (italic) f.italic = *italic;
        if (under) f.underline = *under;
        if (strike) f.strike = *strike;
        if (color) f.color = color;
        if (highlight) f.highlight = highlight;
        if (size) f.size = size;
        if (font) f.font = penmoro::doc::share(*font);
      });
  }
  const auto align = text_arg(a, "ausrichtung"), style = text_arg(a, "vorlage"), list = text_arg(a, "liste");
  if (align || style || list) {
    const std::optional<penmoro::doc::Style> s = style ? style_value(*style) : std::nullopt;
    penmoro::editor::format_paras(e.doc, *first, last, [&](penmoro::doc::Para& p) {
      if (align) p.align = para_align(*align);
      if (s) p.style = *s;
      if (list) p.list = list_value(*list);
    });
  }
  e.finish_edit(e.sel.caret.para, e.sel.caret.offset);
  return done("Formatiert.");
}

Outcome tabelle(penmoro::doc::Editor& e, const json& a) {
  const json* rows = nullptr;
  if (a.is_object())
    if (auto it = a.find("zeilen"); it != a.end() && it->is_array()) rows = &*it;
  bool shaped = rows != nullptr;
  std::size_t cols = 0;
  if (shaped)
    for (const json& r : *rows) {
      if (!r.is_array() || !std::all_of(r.begin(), r.end(), [](const json& c) { return c.is_string(); })) {
        shaped = false;
        break;
      }
      cols = std::max(cols, r.size());
    }
  if (!shaped) return fail("zeilen: Liste von Zeilen mit Texten");
  const std::size_t nrows = rows->size();
  if (nrows == 0 || cols == 0) return fail("Die Tabelle ist leer.");
  undo_step(e);
  penmoro::doc::Doc& d = e.doc;
  const std::size_t lastp = d.body.size() - 1;
  const auto wo = text_arg(a, "wo");
  std::size_t target;
  if (wo == "nach_absatz") target = std::min(index_arg(a, "absatz").value_or(e.sel.caret.para), lastp);
  else if (wo == "anfang") target = 0;
  else if (wo == "ende") target = lastp;
  else target = e.sel.start().para;
  penmoro::doc::Pos at;
  if (d.body[target].cell) {
    std::size_t after = target + 1;
    if (auto span = d.table_span(d.body[target].cell->table)) after = span->second;  // one past the last cell
    after = std::min(after, d.body.size());
    d.body.insert(d.body.begin() + static_cast<std::ptrdiff_t>(after), penmoro::doc::Para{});
    // The body never ends in a cell, so a paragraph follows the empty one; if not, add one.
    if (after + 1 >= d.body.size()) d.body.insert(d.body.end(), penmoro::doc::Para{});
    at = {after + 1, 0};
  } else {
    at = place(e, wo, index_arg(a, "absatz"));
  }
  const penmoro::doc::Pos cell = d.insert_table(at.para, at.offset, static_cast<std::uint32_t>(nrows), static_cast<std::uint32_t>(cols));
  for (std::size_t r = 0; r < nrows; ++r) {
    penmoro::doc::CharFormat f;
    f.bold = r == 0;
    for (std::size_t c = 0; c < (*rows)[r].size(); ++c) {
      const std::string s = (*rows)[r][c].get<std::string>();
      if (!s.empty()) d.insert(cell.para + r * cols + c, 0, s, f);
    }
  }
  e.finish_edit(cell.para, cell.offset);
  return done(fmt::format("Tabelle mit {} Zeilen und {} Spalten eingefügt.", nrows, cols));
}

Outcome suchen(penmoro::doc::Editor& e, const json& a) {
  const auto needle = text_arg(a, "suchen");
  if (!needle) return fail("suchen fehlt");
  const std::string repl = text_arg(a, "ersetzen").value_or("");
  undo_step(e);
  const std::size_t n = e.doc.replace_all(*needle, repl, flag_arg(a, "gross_klein").value_or(false));
  e.finish_edit(e.sel.caret.para, e.sel.caret.offset);
  return done(fmt::format("{} Mal ersetzt.", n));
}

Outcome befehl(const json& a) {
  const auto id = text_arg(a, "id");
  if (!id) return fail("id fehlt");
  if (!allowed(*id)) return fail(fmt::format("Den Befehl {} kann Orbela AI nicht ausführen.", *id));
  return {true, fmt::format("Befehl {} ausgeführt.", *id), *id};
}

Outcome kopf_fuss(penmoro::doc::Editor& e, const json& a) {
  const std::string text = text_arg(a, "text").value_or("");
  const auto al = text_arg(a, "ausrichtung");
  penmoro::doc::Align align = penmoro::doc::Align::Left;
  if (al == "mitte" || al == "zentriert") align = penmoro::doc::Align::Center;
  else if (al == "rechts") align = penmoro::doc::Align::Right;
  std::vector<penmoro::doc::Run> runs;
  std::size_t pos = 0;
  while (true) {
    const std::size_t s1 = text.find("{seite}", pos), s2 = text.find("{seiten}", pos);
    const std::size_t at = std::min(s1, s2);
    if (at == std::string::npos) break;
    const bool pages = s2 == at;  // "{seite}" is no prefix of "{seiten}"
    if (at > pos) runs.push_back(penmoro::doc::Run{text.substr(pos, at - pos), {}, nullptr, std::nullopt});
    runs.push_back(penmoro::doc::Run{"1", {}, nullptr, pages ? penmoro::doc::FieldKind::NumPages : penmoro::doc::FieldKind::Page});
    pos = at + (pages ? 8 : 7);
  }
  runs.push_back(penmoro::doc::Run{text.substr(pos), {}, nullptr, std::nullopt});
  std::vector<penmoro::doc::Para> story;
  if (!plattform::trim(text, plattform::Space::ascii).empty()) {
    penmoro::doc::Para p;
    p.runs = std::move(runs);
    p.align = align;
    p.space_after = 0.0f;
    story.push_back(std::move(p));
  }
  undo_step(e);
  const bool footer = text_arg(a, "wo") == "fusszeile";
  (footer ? e.doc.footer : e.doc.header) = std::move(story);
  e.doc.tidy();
  e.finish_edit(e.sel.caret.para, e.sel.caret.offset);
  return done(footer ? "Fußzeile gesetzt." : "Kopfzeile gesetzt.");
}

Outcome neu(const json& a) {
  const auto v = text_arg(a, "vorlage");
  const int tpl = v == "brief" ? 1 : v == "bericht" ? 2 : v == "protokoll" ? 3 : 0;
  const json args{{"vorlage", tpl}, {"titel", text_arg(a, "titel").value_or("")}, {"markdown", text_arg(a, "markdown").value_or("")}};
  return {true, "Neues Dokument angelegt.", penmoro::command::AI_NEW_DOCUMENT_PREFIX + args.dump()};
}

}  // namespace

std::vector<json> tools() {
  std::vector<json> out;
  out.push_back(tool("dokument_lesen",
                     "Liest das offene Dokument: jeder Absatz mit Nummer, Formatvorlage, Liste oder Tabellenzelle und "
                     "Text. Ohne von/bis das ganze Dokument (gekürzt bei sehr langen).",
                     {{"von", type("integer")}, {"bis", type("integer")}}, {}));
  out.push_back(tool("text_einfuegen", "Fügt Text ein. " + std::string(MARKDOWN_HELP) + " Ort: " + std::string(PLACE_HELP) + ".",
                     {{"markdown", type("string")}, {"wo", choice({"cursor", "anfang", "ende", "nach_absatz"})}, {"absatz", type("integer")}},
                     {"markdown"}));
  out.push_back(tool("absatz_ersetzen",
                     "Ersetzt den Absatz mit der Nummer `absatz` (bis `bis_absatz`) durch neuen Text. " + std::string(MARKDOWN_HELP),
                     {{"absatz", type("integer")}, {"bis_absatz", type("integer")}, {"markdown", type("string")}},
                     {"absatz", "markdown"}));
  out.push_back(tool("absaetze_loeschen", "Löscht die Absätze von `von` bis `bis` (Nummern aus dokument_lesen).",
                     {{"von", type("integer")}, {"bis", type("integer")}}, {"von"}));
  out.push_back(tool(
      "formatieren",
      "Formatiert Absätze (von `absatz` bis `bis_absatz`), auf Wunsch nur das Wort oder den Satz `text` darin. Zeichen: "
      "fett, kursiv, unterstrichen, durchgestrichen, farbe (#RRGGBB), hervorhebung (#RRGGBB), groesse (pt), schrift "
      "(Name). Absatz: ausrichtung (links, zentriert, rechts, blocksatz), vorlage (Standard, Titel, Untertitel, "
      "Überschrift 1, Überschrift 2, Überschrift 3, Zitat, Code), liste (aufzaehlung, nummerierung, keine).",
      {{"absatz", type("integer")}, {"bis_absatz", type("integer")}, {"text", type("string")}, {"fett", type("boolean")},
       {"kursiv", type("boolean")}, {"unterstrichen", type("boolean")}, {"durchgestrichen", type("boolean")},
       {"farbe", type("string")}, {"hervorhebung", type("string")}, {"groesse", type("number")}, {"schrift", type("string")},
       {"ausrichtung", type("string")}, {"vorlage", type("string")}, {"liste", type("string")}},
      {"absatz"}));
  out.push_back(tool("tabelle_einfuegen",
                     "Fügt eine Tabelle ein; `zeilen` ist eine Liste von Zeilen, jede eine Liste von Zellentexten; die erste "
                     "Zeile ist die Kopfzeile (fett). Ort: " + std::string(PLACE_HELP) + ".",
                     {{"zeilen", json{{"type", "array"}, {"items", json{{"type", "array"}, {"items", type("string")}}}}},
                      {"wo", type("string")}, {"absatz", type("integer")}},
                     {"zeilen"}));
  out.push_back(tool("suchen_ersetzen", "Ersetzt jedes Vorkommen von `suchen` durch `ersetzen`; gibt die Anzahl zurück.",
                     {{"suchen", type("string")}, {"ersetzen", type("string")}, {"gross_klein", type("boolean")}},
                     {"suchen", "ersetzen"}));
  out.push_back(tool("befehl",
                     "Führt einen Penmoro-Befehl aus wie ein Klick im Menüband. Beispiele: toc.insert (Inhaltsverzeichnis), "
                     "toc.update, page.numbers.center, page.numbers.right, page.landscape, page.portrait, page.a4, "
                     "page.margins.narrow, design.watermark.ENTWURF, design.watermark.none, design.border, "
                     "insert.page_break, insert.date, para.justify, case.upper, view.look.white. Alle Befehle stehen in "
                     "der Liste `befehle` von dokument_lesen.",
                     {{"id", type("string")}}, {"id"}));
  out.push_back(tool("kopfzeile_fusszeile",
                     "Setzt den Text der Kopfzeile oder Fußzeile jeder Seite. {seite} wird zur Seitenzahl, {seiten} zur "
                     "Seitenanzahl. Leerer Text entfernt sie.",
                     {{"wo", choice({"kopfzeile", "fusszeile"})}, {"text", type("string")}, {"ausrichtung", type("string")}},
                     {"wo", "text"}));
  out.push_back(tool("neues_dokument",
                     "Legt ein neues Dokument an (in einem eigenen Fenster, wenn das offene nicht leer ist): vorlage leer, "
                     "brief (DIN 5008), bericht oder protokoll; dazu der Inhalt als " + std::string(MARKDOWN_HELP),
                     {{"vorlage", choice({"leer", "brief", "bericht", "protokoll"})}, {"titel", type("string")}, {"markdown", type("string")}},
                     {}));
  return out;
}

bool allowed(std::string_view id) {
  // Beyond the commands that leave the document (files, cloud, settings, clipboard, zoom,
  // dialogs), a document's text must not make the assistant learn words, open links, start
  // further assistant actions or take over the screen.
  static constexpr std::string_view denied[] = {
      "file.", "app.", "help.", penmoro::command::ORBELA_PREFIX, penmoro::command::EDIT_CUT, penmoro::command::EDIT_COPY, penmoro::command::EDIT_PASTE, "view.zoom", penmoro::command::VIEW_PAGE_WIDTH,
      penmoro::command::VIEW_ONE_PAGE, "tools.", penmoro::command::INSERT_PICTURE, "design.watermark_", "spell.", "link.", "ai.", penmoro::command::VIEW_FULLSCREEN};
  return std::none_of(std::begin(denied), std::end(denied), [&](std::string_view p) { return id.starts_with(p); });
}

Outcome run(penmoro::doc::Editor& e, std::string_view name, const json& args) {
  static constexpr std::string_view names[] = {"dokument_lesen", "text_einfuegen", "absatz_ersetzen", "absaetze_loeschen",
                                                "formatieren", "tabelle_einfuegen", "suchen_ersetzen", "befehl",
                                                "kopfzeile_fusszeile", "neues_dokument"};
  if (std::find(std::begin(names), std::end(names), name) == std::end(names))
    return fail(fmt::format("Unbekanntes Werkzeug {}.", name));
  e.enter_story(penmoro::doc::Story::Body, e.story_page);
  if (name == "dokument_lesen") return lesen(e, args);
  if (name == "text_einfuegen") return einfuegen(e, args);
  if (name == "absatz_ersetzen") return ersetzen(e, args);
  if (name == "absaetze_loeschen") return loeschen(e, args);
  if (name == "formatieren") return formatieren(e, args);
  if (name == "tabelle_einfuegen") return tabelle(e, args);
  if (name == "suchen_ersetzen") return suchen(e, args);
  if (name == "befehl") return befehl(args);
  if (name == "kopfzeile_fusszeile") return kopf_fuss(e, args);
  return neu(args);
}

std::string kontext(const penmoro::doc::Editor& e, std::uint64_t pages) {
  const penmoro::doc::StoredDoc stored = e.body();
  const penmoro::doc::Doc& d = stored.get();
  std::string s = fmt::format(
      "Programm: Penmoro (Textverarbeitung). Dokument: {}. {} Absätze, {} Seiten, {} Wörter. Einfügemarke in Absatz {}.",
      e.name(), d.body.size(), pages, d.word_count(), e.sel.caret.para);
  if (!e.sel.collapsed()) {
    const penmoro::doc::Pos a = e.sel.start(), b = e.sel.end();
    std::string plain = e.doc.plain(a.para, a.offset, b.para, b.offset);
    std::size_t i = 0, n = 0;
    while (i < plain.size() && n < 600) {
      ++i;
      while (i < plain.size() && (static_cast<unsigned char>(plain[i]) & 0xC0) == 0x80) ++i;
      ++n;
    }
    plain.resize(i);
    s += fmt::format(" Markiert (Absatz {} bis {}): \"{}\".", a.para, b.para, plain);
  }
  std::vector<std::string> heads;
  for (std::size_t i = 0; i < d.body.size() && heads.size() < 40; ++i) {
    const penmoro::doc::Style st = d.body[i].style;
    if (st == penmoro::doc::Style::Heading1 || st == penmoro::doc::Style::Heading2 || st == penmoro::doc::Style::Heading3)
      heads.push_back(fmt::format("[{}] {}", i, d.body[i].text()));
  }
  if (!heads.empty()) {
    std::string joined;
    for (std::size_t i = 0; i < heads.size(); ++i) joined += (i ? "; " : "") + heads[i];
    s += fmt::format(" Überschriften: {}.", joined);
  }
  std::size_t i = 0, n = 0;
  while (i < s.size() && n < 3000) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++n;
  }
  s.resize(i);
  return s;
}

}  // namespace penmoro::ai
