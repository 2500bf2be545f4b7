#include "dialogs/chart_text.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "slidora/i18n/i18n.h"

namespace dialogs {

// Never rounded to a fixed number of digits, so 0.04 stays 0.04.
std::string chart_number(double v, plattform::Lang lang) {
  if (!std::isfinite(v)) return slidora::i18n::decimal_in(lang, 0, v);
  if (v == 0) return "0";  // also for -0
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc{}) return "0";
  std::string out(buf, end);
  if (lang != plattform::Lang::En)
    for (char& c : out)
      if (c == '.') c = ',';
  return out;
}

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> cells(std::string_view line) {
  const char sep = line.find('\t') != std::string_view::npos ? '\t' : ';';
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = line.find(sep, from);
    out.push_back(trim(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return out;
}

}  // namespace

std::string chart_text(const slidora::model::Chart& chart, plattform::Lang lang) {
  std::string out;
  for (const std::string& c : chart.categories) out += "\t" + c;
  out += "\n";
  for (const slidora::model::Series& s : chart.series) {
    out += s.name;
    for (double v : s.values) out += "\t" + chart_number(v, lang);
    out += "\n";
  }
  return out;
}

std::vector<std::vector<std::string_view>> text_form_cells(std::string_view text) {
  std::vector<std::vector<std::string_view>> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t at = text.find('\n', from);
    std::string_view line = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (!trim(line).empty()) lines.push_back(cells(line));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return lines;
}

void parse_chart_text(slidora::model::Chart& chart, std::string_view text, plattform::Lang lang) {
  const std::vector<std::vector<std::string_view>> lines = text_form_cells(text);
  if (lines.empty()) return;
  const std::vector<std::string_view>& head = lines.front();
  chart.categories.clear();
  for (std::size_t i = 1; i < head.size(); ++i) chart.categories.emplace_back(head[i]);
  const std::vector<slidora::model::Series> old = std::move(chart.series);
  chart.series.clear();
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const std::vector<std::string_view>& row = lines[r];
    slidora::model::Series s;
    s.name = std::string(row.front());
    for (std::size_t i = 1; i < row.size(); ++i) s.values.push_back(slidora::i18n::parse_number_in(lang, row[i]).value_or(0));
    if (r - 1 < old.size()) s.color = old[r - 1].color;
    chart.series.push_back(std::move(s));
  }
}

}  // namespace dialogs
