// Paragraphs of a Word document: paragraph and run properties, the inline content of a
// paragraph with its fields, links, breaks and pictures.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "chars.h"
#include "plattform/chars.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_read.h"

namespace penmoro::doc::docx {

namespace {

// An absent element leaves the value; a present one is on unless its val says off.
void toggle(const Node* parent, std::string_view child, bool& flag) {
  Node* n = kid(parent, child);
  if (!n) return;
  const auto v = attr(n, "val");
  flag = !(v == "0" || v == "off" || v == "none" || v == "false");
}

std::optional<Rgb> highlight_colour(std::string_view name) {
  struct Entry {
    std::string_view name, hex;
  };
  static constexpr Entry table[] = {
      {"black", "000000"},     {"blue", "0000FF"},       {"cyan", "00FFFF"},
      {"green", "00FF00"},     {"magenta", "FF00FF"},    {"red", "FF0000"},
      {"yellow", "FFFF00"},    {"white", "FFFFFF"},      {"darkBlue", "000080"},
      {"darkCyan", "008080"},  {"darkGreen", "008000"},  {"darkMagenta", "800080"},
      {"darkRed", "800000"},   {"darkYellow", "808000"}, {"darkGray", "808080"},
      {"lightGray", "C0C0C0"},
  };
  for (const Entry& e : table)
    if (e.name == name) return Rgb::from_hex(e.hex);
  return std::nullopt;
}

std::optional<double> para_num_attr(const Node* n, std::string_view a) {
  auto v = attr(n, a);
  return v ? number(*v) : std::nullopt;
}

// The letters of the Symbol and Wingdings fonts that a w:sym names, as Unicode; 0 for one
// without a known counterpart.
char32_t symbol_letter(std::string_view font, std::uint32_t c) {
  static constexpr char32_t greek_upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                               0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                               0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
  static constexpr char32_t greek_lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                               0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                               0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
  static constexpr char32_t symbol_high[] = {  // 0xA1 to 0xDF
      0x3D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x192,  0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
      0x2192, 0x2193, 0xB0,  0xB1,   0x2033, 0x2265, 0xD7,   0x221D, 0x2202, 0x2022, 0xF7,   0x2260, 0x2261,
      0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
      0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0xAE,   0xA9,   0x2122,
      0x220F, 0x221A, 0x22C5, 0xAC,  0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3};
  std::string f(font);
  for (char& ch : f) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (f == "symbol") {
    if (c >= 'A' && c <= 'Z') return greek_upper[c - 'A'];
    if (c >= 'a' && c <= 'z') return greek_lower[c - 'a'];
    if (c >= 0xA1 && c <= 0xDF) return symbol_high[c - 0xA1];
    switch (c) {
      case 0x22: return 0x2200;
      case 0x24: return 0x2203;
      case 0x27: return 0x220B;
      case 0x2A: return 0x2217;
      case 0x2D: return 0x2212;
      case 0x40: return 0x2245;
      case 0x5C: return 0x2234;
      case 0x5E: return 0x22A5;
      case 0x7E: return 0x223C;
      case 0xE0: return 0x25CA;
      case 0xE5: return 0x2211;
      case 0xF2: return 0x222B;
      default: break;
    }
    return c >= 0x20 && c < 0x7F ? c : 0;
  }
  if (f == "wingdings") {
    switch (c) {
      case 0x4A: return 0x263A;
      case 0x4C: return 0x2639;
      case 0x6C: return 0x25CF;
      case 0x6E: return 0x25A0;
      case 0x6F: return 0x25A1;
      case 0x71: return 0x2751;
      case 0x75: return 0x25C6;
      case 0x76: return 0x2756;
      case 0x9F: return 0x2022;
      case 0xA1: return 0x25CB;
      case 0xA7: return 0x25AA;
      case 0xA8: return 0x25FB;
      case 0xD8: return 0x27A2;
      case 0xE8: return 0x2794;
      case 0xF0: return 0x21E8;
      case 0xFB: return 0x2717;
      case 0xFC: return 0x2713;
      case 0xFD: return 0x2612;
      case 0xFE: return 0x2611;
      default: break;
    }
  }
  return 0;
}

void append_utf8(std::string& s, char32_t c) {
  s += plattform::encode_utf8(std::u32string_view(&c, 1));
}

}  // namespace

CharFormat read_rpr(const Reader& r, const Node* rpr, CharFormat f) {
  if (!rpr) return f;
  if (auto st = val(rpr, "rStyle")) {
    if (auto it = r.char_styles.find(*st); it != r.char_styles.end()) {
      if (it->second == "strong" || it->second == "fett") f.bold = true;
      if (it->second == "emphasis" || it->second == "hervorhebung") f.italic = true;
    }
  }
  toggle(rpr, "b", f.bold);
  toggle(rpr, "i", f.italic);
  if (Node* u = kid(rpr, "u")) f.underline = attr(u, "val") != "none";
  toggle(rpr, "caps", f.caps);
  toggle(rpr, "smallCaps", f.small_caps);
  if (auto sp = para_num_attr(kid(rpr, "spacing"), "val")) f.spacing = static_cast<float>(*sp / 20);
  if (kid(rpr, "strike")) toggle(rpr, "strike", f.strike);
  else toggle(rpr, "dstrike", f.strike);
  if (Node* va = kid(rpr, "vertAlign")) {
    const auto v = attr(va, "val");
    f.vertical = v == "superscript" ? 1 : v == "subscript" ? 2 : 0;
  }
  if (Node* fonts = kid(rpr, "rFonts")) {
    auto face = attr(fonts, "ascii");
    if (!face) face = attr(fonts, "hAnsi");
    if (face) {
      f.font = share(*face);
    } else {
      auto theme = attr(fonts, "asciiTheme");
      if (!theme) theme = attr(fonts, "hAnsiTheme");
      if (theme) {
        const auto& tf = theme->size() >= 5 && theme->starts_with("major") ? r.major_font : r.minor_font;
        if (tf) f.font = share(*tf);
      }
    }
  }
  if (auto sz = para_num_attr(kid(rpr, "sz"), "val"))
    f.size = static_cast<float>(std::clamp(*sz * 0.5, 1.0, 1638.0));
  if (auto c = val(rpr, "color"))
    if (auto rgb = Rgb::from_hex(*c)) f.color = rgb;
  // A run in the document's own language keeps none of its own.
  if (auto tag = attr(kid(rpr, "lang"), "val"); tag && language_tag(*tag))
    f.lang = plattform::to_lower(*tag) == plattform::to_lower(r.doc.language) ? nullptr : share(*tag);
  if (Node* h = kid(rpr, "highlight")) {
    f.highlight = highlight_colour(attr(h, "val").value_or(""));
  } else if (auto fill = attr(kid(rpr, "shd"), "fill")) {
    auto rgb = Rgb::from_hex(*fill);
    if (rgb && !(*rgb == Rgb{255, 255, 255})) f.highlight = rgb;
  }
  return f;
}

std::optional<FieldKind> field_kind(std::string_view instruction) {
  std::string s = plattform::repair_utf8(plattform::trim(instruction));
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (s.starts_with("NUMPAGES")) return FieldKind::NumPages;
  if (s.starts_with("PAGE") && !s.starts_with("PAGEREF")) return FieldKind::Page;
  return std::nullopt;
}

std::optional<std::string> picture_rel_id(const Node* el) {
  // The first imagedata with an id or blip with an embed, in document order.
  for (Node* d = next_in(el, el); d; d = next_in(d, el)) {
    if (is(d, "imagedata")) {
      if (auto id = attr(d, "id")) return id;
    } else if (is(d, "blip")) {
      if (auto id = attr(d, "embed")) return id;
    }
  }
  return std::nullopt;
}

namespace {

enum class Phase : std::uint8_t { Outside, Instruction, Result };

struct Field {
  std::string instruction;
  Phase phase = Phase::Outside;
};

// One paragraph in the making, with the list it is finished into.
struct Build {
  Reader& r;
  Para& p;
  Field& field;
  std::vector<Para>& out;
};

bool para_has_text(const Para& p) {
  for (const Run& run : p.runs)
    if (!run.text.empty()) return true;
  return false;
}

void flush(Build& b, std::string& pending, const CharFormat& f) {
  if (pending.empty()) return;
  Run run;
  run.text = std::move(pending);
  run.format = f;
  b.p.runs.push_back(std::move(run));
  pending.clear();
}

void page_break(Build& b, std::string& pending, const CharFormat& f) {
  flush(b, pending, f);
  if (!para_has_text(b.p)) {
    b.p.page_break_before = true;
    return;
  }
  b.p.normalize();
  Para next = Para::shell(b.p);
  next.page_break_before = true;
  Run empty;
  empty.format = f;
  next.runs.push_back(std::move(empty));
  b.out.push_back(std::move(b.p));
  b.p = std::move(next);
}

bool is_picture_watermark(const Node* pict) {
  for (Node* d = next_in(pict, pict); d; d = next_in(d, pict))
    if (is(d, "shape") && attr(d, "id").value_or("").starts_with("WordPictureWatermark")) return true;
  return false;
}

void picture(Build& b, const Node* el, std::string& pending, const CharFormat& f) {
  flush(b, pending, f);
  auto id = picture_rel_id(el);
  auto lost = [&] {
    if (id && !is(el, "object")) b.r.note(Lost::Pictures);
  };
  if (!id) return lost();
  auto target = b.r.rels.find(*id);
  const std::string* bytes = target == b.r.rels.end() ? nullptr : b.r.part(target->second);
  if (!bytes) return lost();
  float w = 0, h = 0;
  if (Node* ext = find(el, "extent")) {
    auto cx = para_num_attr(ext, "cx"), cy = para_num_attr(ext, "cy");
    if (cx && cy && *cx > 0 && *cy > 0) {
      w = static_cast<float>(*cx / 12700);
      h = static_cast<float>(*cy / 12700);
    }
  }
  if (w <= 0 || h <= 0) {
    auto px = pixel_size(*bytes);
    if (!px) return lost();
    w = static_cast<float>(px->first * 0.75);
    h = static_cast<float>(px->second * 0.75);
  }
  if (!b.r.take_picture(bytes->size())) return lost();
  auto img = Image::create(*bytes, w, h);
  if (!img) return lost();
  Run run;
  run.text = std::string(OBJECT_CHAR);
  run.format = f;
  run.image = std::move(img);
  b.p.runs.push_back(std::move(run));
}

void read_inline(Build& b, const Node* el, const Shared& link, int depth);

// The content other programs show of a markup-compatibility block: its first choice, which
// the scan for unkept features looks into too, else its fallback.
const Node* alternative(const Node* alternate) {
  const Node* pick = kid(alternate, "Choice");
  return pick ? pick : kid(alternate, "Fallback");
}

void read_run(Build& b, const Node* r_el, const Shared& link) {
  CharFormat f = read_rpr(b.r, kid(r_el, "rPr"), CharFormat{});
  if (link) f.link = link;
  std::string pending;
  for (Node* c = first_el(r_el); c; c = next_el(c)) {
    const std::string_view n = name(c);
    if (n == "instrText") {
      append_text(c, b.field.instruction);
      continue;
    }
    if (n == "fldChar") {
      const auto type = attr(c, "fldCharType");
      if (type == "begin") {
        b.field.phase = Phase::Instruction;
        b.field.instruction.clear();
      } else if (type == "separate") {
        b.field.phase = Phase::Result;
      } else if (type == "end") {
        b.field.phase = Phase::Outside;
      }
      continue;
    }
    if (b.field.phase == Phase::Instruction) continue;
    if (n == "t") {
      auto kind = b.field.phase == Phase::Result ? field_kind(b.field.instruction) : std::nullopt;
      if (kind) {
        flush(b, pending, f);
        Run run;
        run.text = text_of(c);
        run.format = f;
        run.field = kind;
        b.p.runs.push_back(std::move(run));
      } else {
        append_text(c, pending);
      }
    } else if (n == "tab" || n == "ptab") {
      pending += '\t';
    } else if (n == "br") {
      if (attr(c, "type") == "page") page_break(b, pending, f);
      else pending += '\n';
    } else if (n == "cr") {
      pending += '\n';
    } else if (n == "noBreakHyphen") {
      pending += '-';
    } else if (n == "sym") {
      auto ch = attr(c, "char");
      std::string_view hex = ch ? std::string_view(*ch) : std::string_view();
      if (!hex.empty() && hex.front() == '+') hex.remove_prefix(1);
      std::uint64_t code = 0;
      bool ok = !hex.empty() && hex.size() <= 8;
      for (char d : hex) {
        int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
        if (v < 0) ok = false;
        else code = code * 16 + static_cast<std::uint64_t>(v);
      }
      if (!ok) {
        pending += ' ';
        continue;
      }
      if (code == 0xF0B7) code = 0x2022;
      else if (code >= 0xF000 && code <= 0xF0FF) code -= 0xF000;
      if (code <= 0xFF)
        if (const char32_t letter = symbol_letter(attr(c, "font").value_or(""), static_cast<std::uint32_t>(code)))
          code = letter;
      if (code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
        append_utf8(pending, static_cast<char32_t>(code));
    } else if (n == "drawing" || n == "object" || n == "pict") {
      if (n == "pict" && is_picture_watermark(c)) continue;
      picture(b, c, pending, f);
    } else if (n == "ruby") {
      // The text with a phonetic guide: the text is kept, the guide above it is not.
      flush(b, pending, f);
      read_inline(b, kid(c, "rubyBase"), link, 1);
    }
  }
  flush(b, pending, f);
}

void read_inline(Build& b, const Node* el, const Shared& link, int depth) {
  if (depth > kMaxDepth) return;
  for (Node* c = first_el(el); c; c = next_el(c)) {
    const std::string_view n = name(c);
    if (n == "r") {
      read_run(b, c, link);
    } else if (n == "ins" || n == "sdt" || n == "sdtContent" || n == "dir" || n == "bdo" || n == "moveTo" ||
               n == "smartTag" || n == "customXml") {
      read_inline(b, c, link, depth + 1);
    } else if (n == "AlternateContent") {
      read_inline(b, alternative(c), link, depth + 1);
    } else if (n == "hyperlink") {
      Shared inner = link;
      auto id = attr(c, "id");
      auto it = id ? b.r.rels.find(*id) : b.r.rels.end();
      if (it != b.r.rels.end()) inner = share(it->second);
      else if (auto anchor = attr(c, "anchor")) inner = share("#" + *anchor);
      read_inline(b, c, inner, depth + 1);
    } else if (n == "fldSimple") {
      auto instr = attr(c, "instr");
      auto kind = instr ? field_kind(*instr) : std::nullopt;
      if (!kind) {
        read_inline(b, c, link, depth + 1);
        continue;
      }
      Run run;
      for (Node* d = next_in(c, c); d; d = next_in(d, c))
        if (is(d, "t")) append_text(d, run.text);
      run.format = read_rpr(b.r, find(c, "rPr"), CharFormat{});
      run.field = kind;
      b.p.runs.push_back(std::move(run));
    }
  }
}

}  // namespace

void apply_tabs(const Node* tabs, std::vector<TabStop>& stops) {
  const bool inherited = !stops.empty();
  for (Node* t = first_el(tabs); t; t = next_el(t)) {
    if (!is(t, "tab")) continue;
    auto v = attr(t, "val");
    auto pos = para_num_attr(t, "pos");
    if (!v || !pos) continue;
    TabStop ts;
    ts.pos = static_cast<float>(*pos / 20);
    std::erase_if(stops, [&](const TabStop& s) { return std::abs(s.pos - ts.pos) < 0.05f; });
    // Word keeps at most 64 stops; more only cost time.
    if (*v == "bar" || *v == "clear" || stops.size() >= 64) continue;
    ts.align = *v == "center" ? TabAlign::Center
               : (*v == "right" || *v == "end" || *v == "decimal") ? TabAlign::Right
                                                                     : TabAlign::Left;
    const auto leader = attr(t, "leader");
    ts.dots = leader && *leader != "none";
    stops.push_back(ts);
  }
  if (inherited)
    std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.pos < b.pos; });
}

void read_para(Reader& r, const Node* p_el, std::optional<CellRef> cell, std::vector<Para>& out) {
  if (r.budget.over()) return;
  const std::size_t before = out.size();
  Para p;
  p.cell = cell;
  bool own_align = false;
  Node* ppr = kid(p_el, "pPr");
  // A paragraph that names no known style has the file's default one.
  auto st = val(ppr, "pStyle");
  auto style = st ? r.styles.find(*st) : r.styles.end();
  if (style == r.styles.end()) style = r.styles.find(r.default_style);
  std::vector<TabStop> tabs;
  std::optional<std::string> num_id;
  std::uint8_t num_level = 0;
  if (style != r.styles.end()) {
    p.style = style->second.style;
    p.list = style->second.list;
    num_id = style->second.num_id;
    num_level = style->second.num_level;
    p.indent_left = style->second.indent_left.value_or(0);
    p.indent_first = style->second.indent_first.value_or(0);
    tabs = style->second.tabs;
    p.space_before = style->second.space_before;
    p.space_after = style->second.space_after;
    p.line_spacing = style->second.line_spacing;
  }
  if (st) {
    if (!r.custom_styles.empty() && r.custom_styles.count(*st)) r.used_custom.insert(*st);
    if (!r.unkept_stand_ins.empty() && r.unkept_stand_ins.count(*st)) r.used_stand_ins.insert(*st);
  }
  if (ppr) {
    if (auto jc = val(ppr, "jc")) {
      own_align = true;
      if (*jc == "center") p.align = Align::Center;
      else if (*jc == "right" || *jc == "end") p.align = Align::Right;
      else if (*jc == "both" || *jc == "justify" || *jc == "distribute") p.align = Align::Justify;
      else p.align = Align::Left;
    }
    if (Node* ind = kid(ppr, "ind")) {
      auto left = para_num_attr(ind, "left");
      if (!left) left = para_num_attr(ind, "start");
      if (left) p.indent_left = static_cast<float>(*left / 20);
      if (auto first = para_num_attr(ind, "firstLine")) p.indent_first = static_cast<float>(*first / 20);
      else if (auto hanging = para_num_attr(ind, "hanging")) p.indent_first = static_cast<float>(-*hanging / 20);
    }
    if (Node* sp = kid(ppr, "spacing")) {
      if (auto v = para_num_attr(sp, "before")) p.space_before = static_cast<float>(*v / 20);
      if (auto v = para_num_attr(sp, "after")) p.space_after = static_cast<float>(*v / 20);
      const auto rule = attr(sp, "lineRule");
      if (!rule || *rule == "auto")
        if (auto v = para_num_attr(sp, "line")) p.line_spacing = static_cast<float>(*v / 240);
    }
    if (Node* numpr = kid(ppr, "numPr")) {
      const std::uint8_t level = byte_number(val(numpr, "ilvl").value_or("")).value_or(0);
      num_id = val(numpr, "numId");
      num_level = level;
      if (num_id) p.list = list_for(r, *num_id, level);
      else p.list.reset();
    }
    toggle(ppr, "pageBreakBefore", p.page_break_before);
    apply_tabs(kid(ppr, "tabs"), tabs);
  }
  if (p.list) p.indent_left = p.indent_first = 0;
  if (!tabs.empty()) p.tabs = std::move(tabs);
  // A paragraph without its own alignment takes the one its style has in the file.
  if (!own_align) {
    if (style != r.styles.end() && style->second.align) p.align = *style->second.align;
    else if (const auto& def = r.doc.styles[static_cast<std::size_t>(p.style)]) p.align = def->align;
  }
  count_list(r, p, num_id, num_level);
  // Room for the runs up front: grown one by one, the list moved every run several times.
  std::size_t run_elements = 1;
  for (Node* c = first_el(p_el); c; c = next_el(c)) run_elements += is(c, "r");
  if (run_elements > 1) p.runs.reserve(run_elements);
  Field field;
  Build b{r, p, field, out};
  read_inline(b, p_el, nullptr, 0);
  p.normalize();
  out.push_back(std::move(p));
  (void)r.charge_paras(out, before);
}

}  // namespace penmoro::doc::docx
