// Markdown line by line: headings, quotes, bullet and numbered items by indentation, and
// bold, italic and code runs; written back from the body with list numbers per level.
#include <algorithm>
#include <array>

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
  for (std::string_view raw : lines) {
    const std::string line(plattform::trim_end(raw));
    const std::size_t lead = line.size() - plattform::trim_start(line).size();
    const std::size_t level = std::min<std::size_t>(lead / 2, 8);
    std::string_view t = std::string_view(line).substr(lead);
    if (t.empty()) continue;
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
  const auto& paras = doc.body;
  for (std::size_t i = 0; i < paras.size(); ++i) {
    const Para& p = paras[i];

    if (p.cell) {
      // A table becomes a pipe table: its first row is the header row, every row ends
      // with "|", and empty lines set it apart from its neighbours.
      counters.fill(0);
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
      prefix.append(2u * p.list->level, ' ');
      if (p.list->kind == ListKind::Bullet) {
        prefix += "- ";
      } else {
        unsigned& n = counters[std::min<std::size_t>(p.list->level, 8)];
        ++n;
        prefix += std::to_string(n) + ". ";
      }
    } else {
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

}  // namespace penmoro::doc::text
