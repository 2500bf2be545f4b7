// Markdown line by line: headings, quotes, bullet and numbered items by indentation, and
// bold, italic and code runs; written back from the body with list numbers per level.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "chars.h"
#include "penmoro/doc/text.h"

namespace penmoro::doc::text {

namespace {

// [SECTION] Reading

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The inline rules: ** and __ toggle bold, single * and _ italic, ` the code font.
std::vector<Run> inline_runs(std::string_view text) {
  std::vector<Run> runs;
  CharFormat f;
  std::string cur;
  auto flush = [&] {
    Run r;
    r.text = std::move(cur);
    r.format = f;
    runs.push_back(std::move(r));
    cur.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '*' || c == '_') {
      flush();
      if (i + 1 < text.size() && text[i + 1] == c) {
        f.bold = !f.bold;
        i += 2;
      } else {
        f.italic = !f.italic;
        i += 1;
      }
      continue;
    }
    if (c == '`') {
      flush();
      if (f.font) f.font.reset();
      else f.font = share("Courier New");
      i += 1;
      continue;
    }
    cur += c;
    ++i;
  }
  flush();
  return runs;
}

// [SECTION] Writing

std::string run_markdown(const Run& r) {
  const CharFormat& f = r.format;
  const char* marker = f.bold && f.italic ? "***" : f.bold ? "**" : f.italic ? "*" : "";
  std::string text;
  for (char c : r.text) {
    if (c == '\n') text += "  \n";
    else text += c;
  }
  if (f.link) text = "[" + text + "](" + *f.link + ")";
  if (plattform::repair_utf8(plattform::trim(text)).empty()) return text;
  return marker + text + marker;
}

}  // namespace

Doc read_markdown(std::string_view text) {
  Doc d;
  d.body.clear();
  const std::string valid = plattform::repair_utf8(text);
  std::string_view rest = valid;
  std::vector<std::string_view> lines;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    rest.remove_prefix(lf + 1);
  }
  // The open list items above: an item indented to where the text of one of them begins is
  // nested in it, as CommonMark nests; any other indentation counts two spaces a level.
  struct Open {
    std::size_t indent, text, level;
  };
  std::vector<Open> open;
  for (std::string_view raw : lines) {
    const std::string line(plattform::trim_end(raw));
    const std::size_t lead = line.size() - plattform::trim_start(line).size();
    std::string_view t = std::string_view(line).substr(lead);
    if (t.empty()) continue;
    std::size_t level = std::min<std::size_t>(lead / 2, 8);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->text == lead) {
        level = std::min<std::size_t>(it->level + 1, 8);
        break;
      }
    while (!open.empty() && open.back().indent >= lead) open.pop_back();
    const std::size_t before = t.size();
    Para p;
    if (starts_with(t, "### ")) {
      p.style = Style::Heading3;
      t.remove_prefix(4);
    } else if (starts_with(t, "## ")) {
      p.style = Style::Heading2;
      t.remove_prefix(3);
    } else if (starts_with(t, "# ")) {
      p.style = Style::Heading1;
      t.remove_prefix(2);
    } else if (starts_with(t, "> ")) {
      p.style = Style::Quote;
      t.remove_prefix(2);
    } else if (starts_with(t, "- ") || starts_with(t, "* ")) {
      p.list = List{ListKind::Bullet, static_cast<std::uint8_t>(level)};
      t.remove_prefix(2);
    } else {
      const std::size_t dot = t.find(". ");
      if (dot != std::string_view::npos && dot > 0 &&
          std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(dot),
                      [](char c) { return c >= '0' && c <= '9'; })) {
        p.list = List{ListKind::Numbered, static_cast<std::uint8_t>(level)};
        t.remove_prefix(dot + 2);
      }
    }
    if (p.list)
      open.push_back({lead, lead + (before - t.size()), level});
    else
      open.clear();
    p.runs = inline_runs(t);
    p.normalize();
    d.body.push_back(std::move(p));
  }
  d.tidy();
  return d;
}

std::string write_markdown(const Doc& doc) {
  std::string out;
  std::array<unsigned, 9> counters{};
  // Where the text of the last item of each level begins: an item nested in it is indented
  // that far, as CommonMark nests by the parent marker's width.
  std::array<std::optional<std::size_t>, 9> content{};
  const auto& paras = doc.body;
  for (std::size_t i = 0; i < paras.size(); ++i) {
    const Para& p = paras[i];

    if (p.cell) {
      // A table becomes a pipe table: its first row is the header row, every row ends
      // with "|", and empty lines set it apart from its neighbours.
      counters.fill(0);
      content.fill(std::nullopt);
      const std::uint32_t table = p.cell->table;
      const bool first_row = i == 0 || !paras[i - 1].cell || paras[i - 1].cell->table != table;
      if (first_row && !out.empty() && !out.ends_with("\n\n")) out += "\n";
      std::size_t cells = 0;
      std::size_t k = i;
      for (; k < paras.size() && paras[k].cell && paras[k].cell->table == table &&
             paras[k].cell->row == p.cell->row;
           ++k) {
        std::string cell_line;
        for (const Run& r : paras[k].runs)
          if (!r.image) cell_line += run_markdown(r);
        out += "| " + cell_line + " ";
        ++cells;
      }
      out += "|\n";
      if (first_row) {
        out += "|";
        for (std::size_t c = 0; c < cells; ++c) out += "---|";
        out += "\n";
      }
      const bool table_ends = k == paras.size() || !paras[k].cell || paras[k].cell->table != table;
      if (table_ends) out += "\n";
      i = k - 1;
      continue;
    }

    std::string prefix;
    if (p.list) {
      const std::size_t level = std::min<std::size_t>(p.list->level, 8);
      std::size_t indent = 0;
      for (std::size_t k = 0; k < level; ++k) indent = content[k].value_or(indent + 2);
      prefix.append(indent, ' ');
      if (p.list->kind == ListKind::Bullet) {
        prefix += "- ";
      } else {
        unsigned& n = counters[level];
        ++n;
        prefix += std::to_string(n) + ". ";
      }
      content[level] = prefix.size();
      std::fill(content.begin() + static_cast<std::ptrdiff_t>(level) + 1, content.end(), std::nullopt);
      // A list nested under this item starts at 1 again: a nested list starting at another
      // number would be read as text of this item, not as a list.
      std::fill(counters.begin() + static_cast<std::ptrdiff_t>(level) + 1, counters.end(), 0u);
    } else {
      content.fill(std::nullopt);
      switch (p.style) {
        case Style::Title: case Style::Heading1: prefix = "# "; break;
        case Style::Heading2: prefix = "## "; break;
        case Style::Heading3: prefix = "### "; break;
        case Style::Quote: prefix = "> "; break;
        default: break;
      }
      counters.fill(0);
    }
    std::string line;
    for (const Run& r : p.runs)
      if (!r.image) line += run_markdown(r);
    // An empty heading or quote is an empty line: a lone "# " is a heading without text to
    // every Markdown reader.
    if (line.empty() && !p.list) prefix.clear();
    out += prefix + line + "\n";
    // An empty line also ends a list before an ordinary paragraph; without it every other
    // Markdown reader takes the paragraph as a continuation of the last item.
    const bool list_ends = p.list && i + 1 < paras.size() && !paras[i + 1].list && !paras[i + 1].cell;
    if (!p.list || list_ends) out += "\n";
  }
  return out;
}

std::vector<std::string_view> markdown_left_out(const Doc& doc) {
  bool pictures = false, formats = false;
  auto look = [&](const std::vector<Para>& paras) {
    for (const Para& p : paras)
      for (const Run& r : p.runs) {
        pictures = pictures || r.image;
        const CharFormat& f = r.format;
        formats = formats || f.underline || f.strike || f.color || f.highlight || f.size || f.vertical != 0 ||
                  f.caps || f.small_caps || (f.font && !r.text.empty());
      }
  };
  look(doc.body);
  const auto written = [](const std::vector<Para>& paras) {
    return std::any_of(paras.begin(), paras.end(), [](const Para& p) {
      return std::any_of(p.runs.begin(), p.runs.end(), [](const Run& r) { return !r.text.empty() || r.image; });
    });
  };
  std::vector<std::string_view> out;
  if (pictures || doc.watermark_picture) out.emplace_back("pictures");
  if (written(doc.header) || written(doc.footer)) out.emplace_back("headers and footers");
  if (formats) out.emplace_back("underlining, colours, sizes and fonts");
  return out;
}

std::vector<std::string_view> plain_text_left_out(const Doc& doc) {
  bool pictures = doc.watermark_picture.has_value(), tables = false, formats = false;
  for (const Para& p : doc.body) {
    tables = tables || p.cell.has_value();
    formats = formats || p.style != Style::Normal || p.list.has_value();
    for (const Run& r : p.runs) {
      pictures = pictures || r.image;
      formats = formats || (!r.text.empty() && !(r.format == CharFormat{}));
    }
  }
  const auto written = [](const std::vector<Para>& paras) {
    return std::any_of(paras.begin(), paras.end(), [](const Para& p) {
      return std::any_of(p.runs.begin(), p.runs.end(), [](const Run& r) { return !r.text.empty() || r.image; });
    });
  };
  std::vector<std::string_view> out;
  if (pictures) out.emplace_back("pictures");
  if (tables) out.emplace_back("tables");
  if (written(doc.header) || written(doc.footer)) out.emplace_back("headers and footers");
  if (formats) out.emplace_back("headings, lists and character formats");
  return out;
}

}  // namespace penmoro::doc::text
