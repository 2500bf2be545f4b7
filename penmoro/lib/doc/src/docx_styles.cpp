// Theme fonts, numbering definitions and the style sheet of a Word package, boiled down to
// what the model keeps: a built-in style and list per paragraph style, list kinds, defaults.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "chars.h"
#include "plattform/chars.h"
#include "penmoro/doc/docx_read.h"

namespace penmoro::doc::docx {

std::optional<std::string> theme_font(const Node* theme_root, std::string_view scheme) {
  Node* s = is(theme_root, scheme) ? const_cast<Node*>(theme_root) : find(theme_root, scheme);
  auto face = attr(kid(s, "latin"), "typeface");
  if (!face || face->empty()) return std::nullopt;
  return face;
}

std::map<std::uint8_t, ListKind> read_levels(const Node* abstract_num) {
  std::map<std::uint8_t, ListKind> levels;
  for (Node* l = first_el(abstract_num); l; l = next_el(l)) {
    if (!is(l, "lvl")) continue;
    auto ilvl = attr(l, "ilvl");
    auto n = ilvl ? byte_number(*ilvl) : std::nullopt;
    if (!n) continue;
    levels[*n] = val(l, "numFmt") == "bullet" ? ListKind::Bullet : ListKind::Numbered;
  }
  return levels;
}

void read_numbering(Reader& r, const Node* root) {
  std::unordered_map<std::string, std::map<std::uint8_t, ListKind>> abstracts;
  for (Node* a = first_el(root); a; a = next_el(a))
    if (is(a, "abstractNum"))
      if (auto id = attr(a, "abstractNumId")) abstracts[*id] = read_levels(a);
  for (Node* n = first_el(root); n; n = next_el(n)) {
    if (!is(n, "num")) continue;
    auto id = attr(n, "numId");
    auto abs = val(n, "abstractNumId");
    if (!id || !abs) continue;
    auto it = abstracts.find(*abs);
    if (it == abstracts.end()) continue;
    for (const auto& [level, kind] : it->second) r.nums[{*id, level}] = kind;
    Reader::NumInstance& inst = r.instances[*id] = Reader::NumInstance{*abs, {}};
    for (Node* o = first_el(n); o; o = next_el(o)) {
      if (!is(o, "lvlOverride")) continue;
      auto level = byte_number(attr(o, "ilvl").value_or(""));
      auto start = val(o, "startOverride");
      if (!start) start = val(kid(o, "lvl"), "start");
      auto value = start ? whole_number(*start) : std::nullopt;
      if (level && value && *value <= UINT32_MAX) inst.overrides[*level] = static_cast<std::uint32_t>(*value);
    }
  }
  for (Node* a = first_el(root); a; a = next_el(a)) {
    auto id = attr(a, "abstractNumId");
    if (!is(a, "abstractNum") || !id) continue;
    auto& starts = r.level_starts[*id] = {};
    for (Node* l = first_el(a); l; l = next_el(l)) {
      auto level = is(l, "lvl") ? byte_number(attr(l, "ilvl").value_or("")) : std::nullopt;
      auto start = val(l, "start");
      auto value = start ? whole_number(*start) : std::nullopt;
      if (level && value && *value <= UINT32_MAX) starts[*level] = static_cast<std::uint32_t>(*value);
    }
  }
}

void count_list(Reader& r, Para& p, const std::optional<std::string>& num_id, std::uint8_t num_level) {
  Reader::ListCounting& c = r.counting;
  const bool heading = p.style == Style::Heading1 || p.style == Style::Heading2 || p.style == Style::Heading3;
  if (!p.cell && (!p.list || heading)) c.body.fill(0);
  if (!p.list) return;
  std::optional<std::int64_t> theirs;
  auto inst = num_id ? r.instances.find(*num_id) : r.instances.end();
  if (inst != r.instances.end()) {
    const std::size_t level = std::min<std::size_t>(num_level, 8);
    auto& counts = c.file[inst->second.list];
    auto over = inst->second.overrides.find(static_cast<std::uint8_t>(level));
    if (over != inst->second.overrides.end() && c.overridden.insert({*num_id, static_cast<std::uint8_t>(level)}).second) {
      counts[level] = std::int64_t{over->second} - 1;
    } else if (!counts[level]) {
      std::int64_t start = 0;  // a level without a start counts from 0, as other programs do
      if (auto starts = r.level_starts.find(inst->second.list); starts != r.level_starts.end())
        if (auto s = starts->second.find(static_cast<std::uint8_t>(level)); s != starts->second.end()) start = s->second;
      counts[level] = start - 1;
    }
    theirs = ++*counts[level];
    for (std::size_t k = level + 1; k < counts.size(); ++k) counts[k].reset();
  }
  if (p.list->kind != ListKind::Numbered) return;
  auto& ours = heading ? c.headings : c.body;
  const std::size_t level = std::min<std::size_t>(p.list->level, 8);
  if (theirs && *theirs >= 0 && *theirs <= UINT32_MAX && *theirs != std::int64_t{ours[level]} + 1)
    p.list->start = static_cast<std::uint32_t>(*theirs);
  ours[level] = p.list->start ? *p.list->start : ours[level] + 1;
  for (std::size_t k = level + 1; k < ours.size(); ++k) ours[k] = 0;
}

bool language_tag(std::string_view t) {
  if (t.empty() || t.size() > 35) return false;
  for (char c : t)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
  return true;
}

std::optional<List> list_for(const Reader& r, std::string_view num_id, std::uint8_t level) {
  if (num_id == "0") return std::nullopt;
  ListKind kind = ListKind::Bullet;
  if (auto it = r.nums.find({std::string(num_id), level}); it != r.nums.end()) kind = it->second;
  return List{kind, static_cast<std::uint8_t>(std::min<unsigned>(level, 8))};
}

namespace {

struct Raw {
  std::string name;
  std::optional<std::string> based_on;
  std::optional<List> list;
  std::optional<std::string> num_id;
  std::uint8_t num_level = 0;
  const Node* ppr = nullptr;
  const Node* rpr = nullptr;
  bool is_default = false;
};


// The built-in style a file style stands for by its own name: headings 4 to 9 and the
// intense quote only look like ours.
std::optional<Style> own_style(const Raw& raw) {
  if (raw.is_default) return Style::Normal;
  auto st = style_from_name(raw.name);
  if (!st || raw.name.find("intens") != std::string::npos) return std::nullopt;
  if (*st == Style::Heading3 && raw.name.back() != '3') return std::nullopt;
  return st;
}

bool on(const Node* n) {
  if (!n) return false;
  const auto v = attr(n, "val");
  return !(v == "0" || v == "off" || v == "none" || v == "false");
}

// Looks a style gives that the model cannot hold, neither in a style nor in its paragraphs
// (which take over the left and first-line indents and the tab stops).
bool unkept_look(const Node* ppr, const Node* rpr) {
  for (const char* k : {"pBdr", "shd", "framePr"})
    if (kid(ppr, k)) return true;
  if (const Node* ind = kid(ppr, "ind"))
    for (const char* a : {"right", "end"})
      if (auto v = attr(ind, a); v && number(*v).value_or(0) != 0) return true;
  for (const char* k : {"u", "strike", "dstrike", "caps", "smallCaps", "highlight", "vanish", "outline", "shadow",
                        "emboss", "imprint"})
    if (on(kid(rpr, k))) return true;
  if (const auto va = val(rpr, "vertAlign"); va && *va != "baseline") return true;
  if (auto sp = val(rpr, "spacing"); sp && number(*sp).value_or(0) != 0) return true;
  if (auto fill = attr(kid(rpr, "shd"), "fill"); fill && *fill != "auto" && *fill != "FFFFFF") return true;
  return false;
}

void apply_spacing(const Node* ppr, StyleDef& def) {
  if (Node* sp = kid(ppr, "spacing")) {
    if (auto v = attr(sp, "before"); v && number(*v)) def.before = static_cast<float>(*number(*v) / 20);
    if (auto v = attr(sp, "after"); v && number(*v)) def.after = static_cast<float>(*number(*v) / 20);
    const auto rule = attr(sp, "lineRule");
    if (!rule || *rule == "auto")
      if (auto v = attr(sp, "line"); v && number(*v)) def.line = static_cast<float>(*number(*v) / 240);
  }
  if (auto jc = val(ppr, "jc")) {
    if (*jc == "center") def.align = Align::Center;
    else if (*jc == "right" || *jc == "end") def.align = Align::Right;
    else if (*jc == "both" || *jc == "justify" || *jc == "distribute") def.align = Align::Justify;
    else def.align = Align::Left;
  }
}

// The style and its ancestors, itself first; at most seven ancestors, no cycles.
std::vector<const Raw*> chain_of(const std::unordered_map<std::string, Raw>& raws, const Raw& raw) {
  std::vector<const Raw*> chain{&raw};
  for (int step = 0; step < 7 && chain.back()->based_on; ++step) {
    auto it = raws.find(*chain.back()->based_on);
    if (it == raws.end() || std::find(chain.begin(), chain.end(), &it->second) != chain.end()) break;
    chain.push_back(&it->second);
  }
  return chain;
}

// The indents and tab stops a style gives its paragraphs, from the oldest ancestor on.
void paragraph_share(const std::vector<const Raw*>& chain, ParaStyle& out) {
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* ppr = (*it)->ppr;
    if (const Node* ind = kid(ppr, "ind")) {
      auto left = attr(ind, "left");
      if (!left) left = attr(ind, "start");
      if (auto v = left ? number(*left) : std::nullopt) out.indent_left = static_cast<float>(*v / 20);
      if (auto v = attr(ind, "firstLine"); v && number(*v)) out.indent_first = static_cast<float>(*number(*v) / 20);
      else if (auto h = attr(ind, "hanging"); h && number(*h)) out.indent_first = static_cast<float>(-*number(*h) / 20);
    }
    apply_tabs(kid(ppr, "tabs"), out.tabs);
  }
}

// The file's definition of one built-in style: the defaults, then its ancestors from the
// oldest, then its own properties. Unkept looks anywhere on that way are reported.
StyleDef resolve_def(const Reader& r, const std::unordered_map<std::string, Raw>& raws, const Raw& raw,
                     const Node* ppr_default, const Node* rpr_default, bool& unkept) {
  const std::vector<const Raw*> chain = chain_of(raws, raw);
  StyleDef def;
  CharFormat f;
  if (rpr_default) f.color = read_rpr(r, rpr_default, CharFormat{}).color;
  apply_spacing(ppr_default, def);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    f = read_rpr(r, (*it)->rpr, f);
    apply_spacing((*it)->ppr, def);
    if (unkept_look((*it)->ppr, (*it)->rpr)) unkept = true;
  }
  def.font = f.font;
  def.size = f.size;
  def.color = f.color;
  def.bold = f.bold;
  def.italic = f.italic;
  return def;
}

std::optional<List> list_by_name(const std::string& lname) {
  // "List Bullet 2" to "List Bullet 5" are the deeper levels.
  for (const auto& [prefix, kind] : {std::pair<std::string_view, ListKind>{"list bullet", ListKind::Bullet},
                                     {"aufz\xC3\xA4hlungszeichen", ListKind::Bullet},
                                     {"list number", ListKind::Numbered},
                                     {"listennummer", ListKind::Numbered}}) {
    if (!lname.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(lname).substr(prefix.size());
    if (rest.empty()) return List{kind, 0};
    if (rest.size() == 2 && rest[0] == ' ' && rest[1] >= '2' && rest[1] <= '9')
      return List{kind, static_cast<std::uint8_t>(rest[1] - '1')};
  }
  return std::nullopt;
}

// The look our own writer gives a built-in style at the document size: a file of ours
// read back has no definitions of its own.
StyleDef built_in(Style st, float s) {
  auto rounded = [&](double k) { return static_cast<float>(std::round(double(s) * k)); };
  StyleDef d;
  d.after = 8;
  d.line = 1.15f;
  const Rgb heading{0x1F, 0x3A, 0x5F};
  switch (st) {
    case Style::Normal: break;
    case Style::Title: d = {nullptr, rounded(2.5), heading, 0, 4, 1.0f, Align::Left, false, false}; break;
    case Style::Subtitle: d = {nullptr, rounded(1.3), Rgb{0x59, 0x59, 0x59}, 0, 8, 1.15f, Align::Left, false, false}; break;
    case Style::Heading1: d = {nullptr, rounded(1.6), heading, 18, 6, 1.0f, Align::Left, true, false}; break;
    case Style::Heading2: d = {nullptr, rounded(1.3), heading, 12, 4, 1.0f, Align::Left, true, false}; break;
    case Style::Heading3: d = {nullptr, rounded(1.1), heading, 10, 4, 1.0f, Align::Left, true, false}; break;
    case Style::Quote: d = {nullptr, std::nullopt, Rgb{0x40, 0x40, 0x40}, 8, 8, 1.15f, Align::Left, false, true}; break;
    case Style::Code: d = {share("Courier New"), rounded(0.9), std::nullopt, 0, 0, 1.0f, Align::Left, false, false}; break;
    case Style::Toc1: d = {nullptr, std::nullopt, std::nullopt, 0, 4, 1.15f, Align::Left, true, false}; break;
    case Style::Toc2:
    case Style::Toc3: d = {nullptr, std::nullopt, std::nullopt, 0, 2, 1.15f, Align::Left, false, false}; break;
  }
  return d;
}

}  // namespace

void read_table_style(Reader& r, const Node* style, const std::string& id) {
  Reader::FileTableStyle out;
  out.look.id = id;
  out.look.name = val(style, "name").value_or(id);
  auto fill_of = [](const Node* tcpr) -> std::optional<Rgb> {
    auto f = attr(kid(tcpr, "shd"), "fill");
    return f ? Rgb::from_hex(*f) : std::nullopt;
  };
  // Whole-table shading or text looks, and a parent style, are more than the model holds.
  if (auto f = fill_of(kid(style, "tcPr")); f && !(*f == Rgb{255, 255, 255})) out.unkept = true;
  for (const char* k : {"b", "i", "color", "u", "caps"})
    if (on(kid(kid(style, "rPr"), k))) out.unkept = true;
  // Paragraph spacing in the cells, and borders other than a grid of one line.
  if (first_el(kid(style, "pPr"))) out.unkept = true;
  if (const Node* borders = kid(kid(style, "tblPr"), "tblBorders")) {
    std::optional<std::string> grid_colour, grid_size;
    bool grid = true;
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
      const Node* b = kid(borders, side);
      if (!b) b = kid(borders, side[0] == 'l' ? "start" : side[0] == 'r' ? "end" : side);
      auto colour = attr(b, "color").value_or("auto");
      if (colour == "auto") colour = "000000";
      const auto size = attr(b, "sz").value_or("4");
      if (!grid_colour) grid_colour = colour, grid_size = size;
      if (!b || attr(b, "val") != "single" || colour != *grid_colour || size != *grid_size) grid = false;
    }
    const auto eighths = grid_size ? whole_number(*grid_size) : std::nullopt;
    const auto rgb = Rgb::from_hex(*grid_colour);
    if (grid && eighths && *eighths >= 2 && *eighths <= 96 && rgb) {
      if (!(*rgb == Rgb{})) out.look.border = rgb;
      out.look.border_width = static_cast<float>(*eighths) / 8;
    } else {
      out.unkept = true;
    }
  }
  if (auto base = val(style, "basedOn"); base && plattform::to_lower(*base) != "tablenormal" &&
                                         plattform::to_lower(*base) != "normaletabelle")
    out.unkept = true;
  for (Node* c = first_el(style); c; c = next_el(c)) {
    if (!is(c, "tblStylePr")) continue;
    const std::string type = attr(c, "type").value_or("");
    const Node* rpr = kid(c, "rPr");
    const Node* tcpr = kid(c, "tcPr");
    const bool header = type == "firstRow", band = type == "band1Horz";
    if (header) {
      out.look.header_fill = fill_of(tcpr);
      out.look.header_bold = on(kid(rpr, "b"));
      out.look.header_color = read_rpr(r, rpr, CharFormat{}).color;
    } else if (band) {
      out.look.band_fill = fill_of(tcpr);
    }
    // What the model keeps: the header row's fill, bold and colour, the band's fill.
    bool more = false;
    for (Node* k = first_el(rpr); k; k = next_el(k)) {
      const std::string_view n = name(k);
      if (header && (n == "b" || n == "bCs" || n == "color")) continue;
      if (n == "rFonts" || n == "lang" || ((n == "b" || n == "bCs" || n == "i" || n == "iCs") && !on(k))) continue;
      more = true;
    }
    if (auto fill = fill_of(tcpr); fill && !header && !band && !(*fill == Rgb{255, 255, 255})) more = true;
    if (first_el(kid(c, "pPr")) || kid(tcpr, "tcBorders")) more = true;
    if (more) out.unkept_parts.push_back(type);
  }
  r.table_styles[id] = std::move(out);
}

namespace {

// A character or table style, read on its own; false for any other element.
bool read_self_contained(Reader& r, const Node* s) {
  if (!is(s, "style")) return false;
  auto id = attr(s, "styleId");
  if (!id) return false;
  const auto type = attr(s, "type");
  if (type == "character") {
    r.char_styles[*id] = plattform::to_lower(val(s, "name").value_or(*id));
    return true;
  }
  if (type == "table") {
    read_table_style(r, s, *id);
    return true;
  }
  return false;
}

}  // namespace

void read_style_sheet(Reader& r, std::string_view text) {
  // Most of a style sheet is table styles and the latent list, which the paragraph styles
  // never look at again: they are read as each ends, and their tree memory serves the next.
  // Paragraph styles (resolved against each other later) and the defaults stay.
  const XmlStream stream{"styles", [&](Node* styles) {
                           if (parent(styles)) return true;  // a nested one is not the sheet
                           const Node* child = first_el(styles);
                           // The first defaults in the sheet count, wherever they stand.
                           const bool defaults = is(child, "rPrDefault") || is(child, "pPrDefault") ||
                                                 find(child, "rPrDefault") || find(child, "pPrDefault");
                           if (read_self_contained(r, child)) return defaults;
                           return defaults || is(child, "style");
                         }};
  // A sheet that turns out broken gives nothing, not the styles read before the break.
  auto char_styles = r.char_styles;
  auto table_styles = r.table_styles;
  auto xml = parse_part(text, stream);
  if (!xml) {
    r.char_styles = std::move(char_styles);
    r.table_styles = std::move(table_styles);
    return;
  }
  read_styles(r, xml->root(), is(xml->root(), "styles"));
}

void read_styles(Reader& r, const Node* root, bool self_contained_read) {
  CharFormat base;
  if (Node* def = find(root, "rPrDefault"))
    if (Node* rpr = kid(def, "rPr")) base = read_rpr(r, rpr, base);

  std::unordered_map<std::string, Raw> raws;
  for (Node* s = first_el(root); s; s = next_el(s)) {
    if (!is(s, "style")) continue;
    auto id = attr(s, "styleId");
    if (!id) continue;
    const auto type = attr(s, "type");
    if (type == "character" || type == "table") {
      if (!self_contained_read) read_self_contained(r, s);
      continue;
    }
    if (type != "paragraph") continue;
    const std::string lname = plattform::to_lower(val(s, "name").value_or(*id));
    if (attr(s, "default") == "1") {
      if (r.default_style.empty()) r.default_style = *id;
      if (Node* rpr = kid(s, "rPr")) base = read_rpr(r, rpr, base);
    }
    std::optional<List> list;
    std::optional<std::string> num_id;
    std::uint8_t num_level = 0;
    if (Node* numpr = kid(kid(s, "pPr"), "numPr")) {
      if (auto num = val(numpr, "numId")) {
        const auto ilvl = byte_number(val(numpr, "ilvl").value_or(""));
        num_level = ilvl.value_or(0);
        list = list_for(r, *num, num_level);
        // "List Bullet 2" names the level its own numbering instance draws at level 0.
        if (list && !ilvl)
          if (auto named = list_by_name(lname)) list->level = named->level;
        if (list) num_id = *num;
      }
    }
    if (!num_id) list = list_by_name(lname);
    const auto custom = attr(s, "customStyle");
    if ((custom == "true" || custom == "on" || custom == "1") && !style_from_name(lname))
      r.custom_styles.insert(*id);
    raws[*id] = Raw{lname, val(s, "basedOn"), list, num_id, num_level, kid(s, "pPr"), kid(s, "rPr"),
                    attr(s, "default") == "1"};
  }

  if (auto tag = attr(kid(kid(find(root, "rPrDefault"), "rPr"), "lang"), "val"); tag && language_tag(*tag))
    r.doc.language = *tag;
  if (base.font) r.doc.font = base.font;
  if (base.size) r.doc.font_size = *base.size;

  for (const auto& [id, raw] : raws) {
    std::optional<Style> style = style_from_name(raw.name);
    const Raw* cur = &raw;
    // At most seven ancestors: cycles and long chains end here.
    for (int step = 0; !style && step < 7 && cur->based_on; ++step) {
      auto it = raws.find(*cur->based_on);
      if (it == raws.end()) break;
      cur = &it->second;
      style = style_from_name(cur->name);
    }
    ParaStyle& out = r.styles[id] = ParaStyle{};
    out.style = style.value_or(Style::Normal);
    out.list = raw.list;
    out.num_id = raw.num_id;
    out.num_level = raw.num_level;
    paragraph_share(chain_of(raws, raw), out);
  }

  // The file's own looks of the built-in styles; a default style wins over one named Normal.
  Node* ppr_default = kid(find(root, "pPrDefault"), "pPr");
  Node* rpr_default = kid(find(root, "rPrDefault"), "rPr");
  std::array<const Raw*, kStyleCount> own{};
  for (const auto& [id, raw] : raws) {
    auto st = own_style(raw);
    if (!st) continue;
    const Raw*& slot = own[static_cast<std::size_t>(*st)];
    if (!slot || (raw.is_default && !slot->is_default) || (raw.is_default == slot->is_default && raw.name < slot->name))
      slot = &raw;
  }
  // What equals the document's own font and size follows it.
  auto follow_document = [&](StyleDef& def) {
    if (same_text(def.font, r.doc.font)) def.font = nullptr;
    if (def.size == r.doc.font_size) def.size.reset();
  };
  for (std::size_t k = 0; k < kStyleCount; ++k) {
    if (!own[k]) continue;
    bool unkept = false;
    StyleDef def = resolve_def(r, raws, *own[k], ppr_default, rpr_default, unkept);
    follow_document(def);
    if (k == static_cast<std::size_t>(Style::Normal)) {
      def.font = nullptr;
      def.size.reset();
    }
    if (!(def == built_in(static_cast<Style>(k), r.doc.font_size))) r.doc.styles[k] = def;
    r.unkept_styles[k] = unkept;
  }
  // Every other paragraph style is saved as the one of ours it became; a look of its own is lost.
  for (const auto& [id, raw] : raws) {
    if (r.custom_styles.count(id)) continue;  // counted as custom styles
    const Style st = r.styles[id].style;
    const auto k = static_cast<std::size_t>(st);
    if (own[k] == &raw) continue;
    bool unkept = false;
    StyleDef def = resolve_def(r, raws, raw, ppr_default, rpr_default, unkept);
    follow_document(def);
    const StyleDef kept = r.doc.styles[k].value_or(built_in(st, r.doc.font_size));
    // Spacing and alignment its paragraphs hold themselves.
    ParaStyle& ps = r.styles[id];
    if (def.before != kept.before) ps.space_before = def.before;
    if (def.after != kept.after) ps.space_after = def.after;
    if (def.line != kept.line) ps.line_spacing = def.line;
    if (def.align != kept.align) ps.align = def.align;
    def.before = kept.before;
    def.after = kept.after;
    def.line = kept.line;
    def.align = kept.align;
    if (unkept || !(def == kept)) r.unkept_stand_ins.insert(id);
  }
}

}  // namespace penmoro::doc::docx
