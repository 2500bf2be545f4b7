// What a worksheet keeps besides cells: list validations, conditional formats, the
// filter, tables from the table parts, comments from the comment parts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_set>

#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/sheet.h"
#include "cellaro/kern/xlsx/strings.h"
#include "cellaro/kern/xlsx/styles.h"
#include "cellaro/kern/text.h"
#include "plattform/chars.h"

namespace cellaro::kern::xlsx {

namespace {

// Pieces of a white-space separated list of areas that parse.
std::vector<Area> areas_in(std::string_view s) {
  std::vector<Area> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    std::size_t b = i;
    while (i < s.size() && !(s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    if (i > b)
      if (auto a = Area::parse(s.substr(b, i - b))) out.push_back(*a);
  }
  return out;
}

std::optional<double> number_in(std::string_view s) {
  s = plattform::trim(s, plattform::Space::xml);
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

// [SECTION] Validations

void validations(const El& root, Sheet& sheet) {
  std::vector<const El*> found;
  root.collect("dataValidation", found);
  std::vector<Validation> out;
  for (const El* v : found) {
    if (v->attr("type") != std::optional<std::string_view>("list")) continue;
    const El* f1 = v->kid("formula1");
    if (!f1) continue;
    const El* f = f1->kid("f");
    std::string_view text = plattform::trim(f ? f->text : f1->text, plattform::Space::xml);
    std::vector<Text> values;
    std::optional<Text> source;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      std::string inner(text.substr(1, text.size() - 2));
      std::string un;
      for (std::size_t i = 0; i < inner.size(); ++i) {
        un += inner[i];
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
      }
      std::size_t b = 0;
      for (;;) {
        auto comma = un.find(',', b);
        values.emplace_back(std::string_view(un).substr(b, comma == std::string::npos ? std::string::npos : comma - b));
        if (comma == std::string::npos) break;
        b = comma + 1;
      }
    } else {
      std::string src(1, '=');
      src += text;
      source = Text(src);
    }
    std::string_view sqref;
    if (auto a = v->attr("sqref")) sqref = *a;
    else if (const El* s = v->kid("sqref")) sqref = s->text;
    for (const Area& a : areas_in(sqref)) out.push_back(Validation{values, source, a});
  }
  sheet.validations = std::move(out);
}

// [SECTION] Conditional formats

void rules(const El& root, Sheet& sheet, const Ctx& ctx, std::vector<Unkept>& unkept) {
  std::vector<std::pair<std::uint32_t, Rule>> found;
  bool dropped = false;
  for (const El* cf : root.all("conditionalFormatting")) {
    std::vector<Area> where = areas_in(cf->attr("sqref").value_or(""));
    for (const El* r : cf->all("cfRule")) {
      Look look;
      if (auto d = val<std::size_t>(r->attrs, "dxfId"); d && *d < ctx.dxfs.size()) look = ctx.dxfs[*d];
      std::vector<double> nums;
      for (const El* f : r->all("formula"))
        if (auto x = number_in(f->text)) nums.push_back(*x);
      std::optional<RuleKind> kind;
      auto type = r->attr("type").value_or("");
      auto op = r->attr("operator");
      auto colours = [&](const El* holder) {
        std::vector<Rgb> out;
        if (holder)
          for (const El* c : holder->all("color"))
            if (auto rgb = color(*c, ctx.palette)) out.push_back(*rgb);
        return out;
      };
      if (type == "cellIs" && op) {
        static constexpr std::pair<std::string_view, std::string_view> kOps[] = {
            {"equal", "="}, {"notEqual", "<>"}, {"lessThan", "<"}, {"greaterThan", ">"},
            {"lessThanOrEqual", "<="}, {"greaterThanOrEqual", ">="}};
        for (auto [name, text] : kOps)
          if (*op == name && !nums.empty())
            kind = rule::Compare{Text(text), nums[0], nums.size() > 1 ? nums[1] : 0.0, look};
        if (*op == "between" && nums.size() == 2)
          kind = rule::Compare{Text("between"), nums[0], nums[1], look};
      } else if (type == "top10") {
        if (!on(r->attr("percent")))
          kind = rule::Top{val<std::uint32_t>(r->attrs, "rank").value_or(10), look,
                           on(r->attr("bottom"))};
      } else if (type == "dataBar") {
        auto c = colours(r->kid("dataBar"));
        if (!c.empty()) kind = rule::DataBar{c[0]};
      } else if (type == "colorScale") {
        auto c = colours(r->kid("colorScale"));
        if (c.size() == 2) kind = rule::ColorScale{c[0], std::nullopt, c[1]};
        else if (c.size() == 3) kind = rule::ColorScale{c[0], c[1], c[2]};
      } else if (type == "containsText") {
        kind = rule::Contains{Text(r->attr("text").value_or("")), look};
      } else if (type == "duplicateValues") {
        kind = rule::Duplicates{look};
      }
      if (!kind) {
        dropped = true;
        continue;
      }
      std::uint32_t priority = val<std::uint32_t>(r->attrs, "priority").value_or(4294967295u);
      for (const Area& a : where) found.emplace_back(priority, Rule{*kind, a});
    }
  }
  if (dropped) unkept.push_back(Unkept::RuleKinds);
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  sheet.rules.clear();
  sheet.rules.reserve(found.size());
  for (auto& [p, r] : found) sheet.rules.push_back(std::move(r));
}

// [SECTION] Filter

std::string filter_text(const Cells& cells, const Sheet& sheet, std::uint32_t row,
                        std::uint32_t col) {
  const Cell* c = sheet.cell(row, col);
  Value v;
  if (auto hit = cells.cached.find(Pos{row, col}); hit != cells.cached.end()) v = hit->second;
  else if (c)
    if (const Value* x = std::get_if<Value>(&c->input)) v = *x;
  std::optional<std::string_view> code;
  if (c && c->style->format) code = c->style->format->view();
  return numfmt::show(v, code).text;
}

namespace {

bool filtered(const std::vector<std::pair<std::uint32_t, std::vector<Text>>>& columns,
              const Cells& cells, const Sheet& sheet, std::uint32_t c0, std::uint32_t row) {
  for (const auto& [k, hidden] : columns) {
    std::string t = filter_text(cells, sheet, row, c0 + k);
    for (const Text& h : hidden)
      if (h.view() == t) return true;
  }
  return false;
}

}  // namespace

void read_filter(const El& root, Sheet& sheet, const Cells& cells) {
  const El* af = root.kid("autoFilter");
  auto ref = af ? af->attr("ref") : std::nullopt;
  auto area = ref ? Area::parse(*ref) : std::nullopt;
  if (!area) return;
  auto used = sheet.used();
  std::uint32_t last = std::min(area->r1, std::max(area->r0, used ? used->r1 : area->r0));
  Filter filter;
  filter.area = *area;
  for (const El* fc : af->all("filterColumn")) {
    auto k = val<std::uint32_t>(fc->attrs, "colId");
    const El* fs = fc->kid("filters");
    if (!k || !fs || fs->kid("dateGroupItem")) continue;
    std::vector<std::string_view> allowed;
    for (const El* f : fs->all("filter"))
      if (auto v = f->attr("val")) allowed.push_back(*v);
    bool blank = on(fs->attr("blank"));
    std::uint64_t col = std::uint64_t{area->c0} + *k;
    if (col > addr::LAST_COL) continue;  // no cell there: every text is empty
    std::vector<Text> hidden;
    std::unordered_set<std::string> seen;
    for (std::uint64_t r = std::uint64_t{area->r0} + 1; r <= last; ++r) {
      std::string t = filter_text(cells, sheet, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(col));
      if (!seen.insert(t).second) continue;
      bool ok = t.empty() ? blank : std::any_of(allowed.begin(), allowed.end(), [&](std::string_view a) {
        return cellaro::kern::text::ascii_iequal(a, t);
      });
      if (!ok) hidden.emplace_back(t);
    }
    if (!hidden.empty()) filter.criteria.emplace_back(*k, std::move(hidden));
  }
  if (!filter.criteria.empty()) {
    std::vector<std::uint32_t> unhide;
    if (last > area->r0)
      for (std::uint32_t r : sheet.hidden_rows.range_closed(area->r0 + 1, last))
        if (filtered(filter.criteria, cells, sheet, area->c0, r)) unhide.push_back(r);
    for (std::uint32_t r : unhide) sheet.hidden_rows.erase(r);
  }
  sheet.filter = std::move(filter);
}

// [SECTION] Tables

namespace {

// The tree of the sheet's table part `tp` names; none when its relationship or part is missing.
Res<std::optional<El>> table_part(const El& tp, const Pkg& pkg, const std::vector<Rel>& rels) {
  auto id = tp.attr("id");
  const Rel* rel = id ? by_id(rels, *id) : nullptr;
  if (!rel) return std::optional<El>{};
  auto bytes = pkg.part(rel->target);
  if (!bytes) return fail(std::move(bytes.error()));
  if (!*bytes) return std::optional<El>{};
  auto t = tree(**bytes);
  if (!t) return fail(std::move(t.error()));
  return std::optional<El>(std::move(*t));
}

}  // namespace

Res<std::optional<El>> table_filter(const El& root, const Pkg& pkg, const std::vector<Rel>& rels) {
  if (root.kid("autoFilter")) return std::optional<El>{};
  for (const El* tp : El::each(root.kid("tableParts"), "tablePart")) {
    auto t = table_part(*tp, pkg, rels);
    if (!t) return fail(std::move(t.error()));
    if (*t && (*t)->kid("autoFilter")) return t;
  }
  return std::optional<El>{};
}

Res<void> read_tables(const El& root, Sheet& sheet, const Pkg& pkg, const std::vector<Rel>& rels) {
  for (const El* tp : El::each(root.kid("tableParts"), "tablePart")) {
    auto part = table_part(*tp, pkg, rels);
    if (!part) return fail(std::move(part.error()));
    if (!*part) continue;
    const El* t = &**part;
    auto name = t->attr("displayName");
    if (!name) name = t->attr("name");
    auto ref = t->attr("ref");
    auto area = ref ? Area::parse(*ref) : std::nullopt;
    if (!name || !area) continue;
    Table table;
    table.name = Text(*name);
    table.area = *area;
    table.header_rows = val<std::uint32_t>(t->attrs, "headerRowCount").value_or(1);
    table.footer_rows = val<std::uint32_t>(t->attrs, "totalsRowCount").value_or(0);
    table.header_cols = 0;
    table.style = 0;
    table.banded = true;
    table.title = true;
    sheet.tables.push_back(std::move(table));
  }
  return {};
}

// [SECTION] Comments

Res<void> read_notes(Sheet& sheet, const Pkg& pkg, const std::vector<Rel>& rels) {
  for (std::string_view suffix : {"/comments", "/threadedComment"}) {
    for (const Rel& rel : rels) {
      if (!rel.kind.ends_with(suffix)) continue;
      auto bytes = pkg.part(rel.target);
      if (!bytes) return fail(std::move(bytes.error()));
      if (!*bytes) continue;
      auto root = tree(**bytes);
      if (!root) return fail(std::move(root.error()));

      std::map<Pos, std::vector<std::string_view>> threads;
      const El* top = &*root;
      if (top->name == "threadedComment") {
        // The root itself is one: collect() starts below it.
        if (auto r = top->attr("ref"))
          if (auto p = addr::parse_ref(*r))
            if (const El* t = top->kid("text")) threads[Pos{p->row, p->col}].push_back(t->text);
      }
      std::vector<const El*> found;
      root->collect("threadedComment", found);
      for (const El* c : found) {
        auto r = c->attr("ref");
        auto p = r ? addr::parse_ref(*r) : std::nullopt;
        if (!p) continue;
        const El* t = c->kid("text");
        threads[Pos{p->row, p->col}].push_back(t ? std::string_view(t->text) : std::string_view());
      }
      for (const auto& [pos, texts] : threads) {
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i) {
          if (i) joined += '\n';
          joined += texts[i];
        }
        sheet.notes.set(pos, Text(joined));
      }

      std::vector<std::string_view> authors;
      for (const El* a : El::each(root->kid("authors"), "author")) authors.push_back(a->text);
      for (const El* c : El::each(root->kid("commentList"), "comment")) {
        auto r = c->attr("ref");
        auto p = r ? addr::parse_ref(*r) : std::nullopt;
        const El* t = c->kid("text");
        if (!p || !t) continue;
        std::string text = t->texts();
        if (auto a = val<std::size_t>(c->attrs, "authorId"); a && *a < authors.size()) {
          std::string_view who = authors[*a];
          if (!who.empty() && text.size() > who.size() && text.starts_with(who) &&
              text[who.size()] == ':') {
            text.erase(0, who.size() + 1);
            if (!text.empty() && text[0] == '\n') text.erase(0, 1);
          }
        }
        sheet.notes.set(Pos{p->row, p->col}, Text(unx(text)));
      }
    }
  }
  return {};
}

}  // namespace cellaro::kern::xlsx
