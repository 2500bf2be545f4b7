// Theme fonts, numbering definitions and the style sheet of a Word package, boiled down to
// what the model keeps: a built-in style and list per paragraph style, list kinds, defaults.
#include "chars.h"
#include "doc/docx_read.h"

namespace doc::docx {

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
  }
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
};

std::optional<List> list_by_name(const std::string& lname) {
  if (lname == "list bullet" || lname == "aufz\xC3\xA4hlungszeichen") return List{ListKind::Bullet, 0};
  if (lname == "list number" || lname == "listennummer") return List{ListKind::Numbered, 0};
  return std::nullopt;
}

}  // namespace

void read_styles(Reader& r, const Node* root) {
  CharFormat base;
  if (Node* def = find(root, "rPrDefault"))
    if (Node* rpr = kid(def, "rPr")) base = read_rpr(r, rpr, base);

  std::unordered_map<std::string, Raw> raws;
  for (Node* s = first_el(root); s; s = next_el(s)) {
    if (!is(s, "style")) continue;
    auto id = attr(s, "styleId");
    if (!id) continue;
    const std::string lname = chars::lower_text(val(s, "name").value_or(*id));
    const auto type = attr(s, "type");
    if (type == "character") {
      r.char_styles[*id] = lname;
      continue;
    }
    if (type != "paragraph") continue;
    if (attr(s, "default") == "1")
      if (Node* rpr = kid(s, "rPr")) base = read_rpr(r, rpr, base);
    std::optional<List> list;
    bool has_num = false;
    if (Node* numpr = kid(kid(s, "pPr"), "numPr")) {
      if (auto num = val(numpr, "numId")) {
        has_num = true;
        const std::uint8_t level = byte_number(val(numpr, "ilvl").value_or("")).value_or(0);
        list = list_for(r, *num, level);
      }
    }
    if (!has_num || !list) list = list_by_name(lname);
    const auto custom = attr(s, "customStyle");
    if ((custom == "true" || custom == "on" || custom == "1") && !style_from_name(lname))
      r.custom_styles.insert(*id);
    raws[*id] = Raw{lname, val(s, "basedOn"), list};
  }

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
    r.styles[id] = ParaStyle{style.value_or(Style::Normal), raw.list};
  }
}

}  // namespace doc::docx
