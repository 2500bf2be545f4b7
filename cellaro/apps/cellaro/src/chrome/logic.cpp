// What the bands decide, apart from drawing: band metrics, zoom label, the sheet-tab edits,
// the name box's targets, the status statistics and the choice of notice.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "chrome/chrome.h"
#include "cellaro/doc/changes.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/read.h"
#include "look/items.h"
#include "plattform/chars.h"

namespace chrome {

namespace {

constexpr std::pair<float, float> SMALL_BAND{28.0f, 79.0f};
constexpr std::pair<float, float> TALL_BAND{31.0f, 84.0f};

std::uint64_t cells_of(const cellaro::kern::Area& a) {
  return std::uint64_t{a.r1 - a.r0 + 1} * std::uint64_t{a.c1 - a.c0 + 1};
}

cellaro::kern::Area ordered(cellaro::kern::Area a) {
  if (a.r0 > a.r1) std::swap(a.r0, a.r1);
  if (a.c0 > a.c1) std::swap(a.c0, a.c1);
  return a;
}

// The range's first cell becomes the active cell (the cursor); the far corner is the anchor.
void select(cellaro::doc::Doc& d, const cellaro::kern::Area& a) {
  d.sel.anchor = {a.r1, a.c1};
  d.sel.cursor = {a.r0, a.c0};
  d.object = std::monostate{};
}

// "'Umsatz 2025'" → Umsatz 2025 (inner quotes doubled); a bare name as it is.
std::optional<std::string> sheet_part(std::string_view s) {
  s = plattform::trim(s);
  if (s.empty()) return std::nullopt;
  if (s.front() != '\'') return std::string(s);
  if (s.size() < 2 || s.back() != '\'') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '\'') {
      if (i + 2 >= s.size() || s[i + 1] != '\'') return std::nullopt;
      ++i;
    }
    out += s[i];
  }
  return out;
}

// The used range of a sheet, remembered for the cell map it was computed from: the status
// bar asks every frame, and finding it visits every stored cell.
std::optional<cellaro::kern::Area> used_of(const cellaro::kern::Sheet& sheet) {
  struct Memo {
    pmap::Map<cellaro::kern::Pos, cellaro::kern::Cell> cells;
    std::optional<cellaro::kern::Area> used;
    bool valid = false;
  };
  thread_local Memo memo;
  if (!memo.valid || !memo.cells.same_root(sheet.cells)) {
    memo.cells = sheet.cells;
    memo.used = sheet.used();
    memo.valid = true;
  }
  return memo.used;
}

void take(Stats& s, const cellaro::kern::Value& v) {
  if (v.is_empty()) return;
  ++s.count;
  if (!v.is_number()) return;
  ++s.numbers;
  double x = v.num();
  s.sum += x;
  if (std::isnan(x)) return;
  if (!s.has_min_max) {
    s.min = s.max = x;
    s.has_min_max = true;
  } else {
    s.min = std::min(s.min, x);
    s.max = std::max(s.max, x);
  }
}

// The foreign-file texts, in German, English, Turkish and Polish.
constexpr std::array<std::string_view, 4> VIEW_ONLY{
    "Diese Datei gehört {}. Sie können sie ansehen, aber nicht ändern. Was Sie hier ändern, speichern Sie als "
    "eigene Kopie.",
    "This file belongs to {}. You can view it but not change it. Anything you change here is saved as your own "
    "copy.",
    "Bu dosya {} adlı kişiye ait. Görüntüleyebilirsiniz, ancak değiştiremezsiniz. Burada yaptığınız "
    "değişiklikleri kendi kopyanız olarak kaydedersiniz.",
    "Ten plik należy do użytkownika {}. Możesz go wyświetlać, ale nie zmieniać. To, co tu zmienisz, zapiszesz "
    "jako własną kopię."};
constexpr std::array<std::string_view, 4> SHARED_VERSION{
    "Diese Datei gehört {}. Speichern schreibt eine neue Fassung in diese Datei; automatisch gespeichert wird "
    "hier nicht.",
    "This file belongs to {}. Saving writes a new version into their file; AutoSave is off here.",
    "Bu dosya {} adlı kişiye ait. Kaydetmek o dosyaya yeni bir sürüm yazar; burada otomatik kaydetme kapalıdır.",
    "Ten plik należy do użytkownika {}. Zapis tworzy nową wersję w tym pliku; autozapis jest tu wyłączony."};

std::string in_language(const std::array<std::string_view, 4>& texts, const std::string& owner) {
  std::string_view pattern = texts[plattform::text_column(plattform::interface_lang())];
  std::array<std::string, 1> args{owner};
  return i18n::fill(pattern, args);
}

}  // namespace

// An unsigned decimal number: optional "+", digits only, within 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

// [SECTION] Where controls were drawn


// Several windows draw the same controls: each keeps its own below a path of its own.
std::string placed_path(const void* owner, std::string_view what) {
  return "window-" + std::to_string(reinterpret_cast<std::uintptr_t>(owner)) + "/" + std::string(what);
}

void place(const void* owner, std::string what, Rect r) { look::note_item(placed_path(owner, what), r); }

std::optional<Rect> placed(const void* owner, std::string_view what) { return look::item(placed_path(owner, what)); }

// [SECTION] Title band

std::pair<float, float> band_metrics(std::optional<std::string_view> file) {
  if (!file) return SMALL_BAND;
  std::string_view s = *file;
  constexpr std::string_view KEY = "<key>ProductVersion</key>";
  constexpr std::string_view STRING = "<string>";
  std::size_t k = s.find(KEY);
  if (k == std::string_view::npos) return SMALL_BAND;
  s.remove_prefix(k + KEY.size());
  std::size_t v = s.find(STRING);
  if (v == std::string_view::npos) return SMALL_BAND;
  s.remove_prefix(v + STRING.size());
  s = s.substr(0, s.find_first_of(".<"));
  auto major = parse_unsigned(plattform::trim(s));
  if (!major) return SMALL_BAND;
  return *major >= 16 ? TALL_BAND : SMALL_BAND;
}

std::pair<float, float> title_band() {
  static const std::pair<float, float> metrics = [] {
    std::optional<std::string> text;
    if (std::ifstream in("/System/Library/CoreServices/SystemVersion.plist"); in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
    std::pair<float, float> m = band_metrics(text);
    // The system's window buttons sit in its own title bar here, not over the band: the
    // toolbar only keeps the margin it keeps on the right.
    m.second = theme::METRICS.title_bar_inset + 10.0f;
    return m;
  }();
  return metrics;
}

std::string zoom_label(float zoom) {
  auto percent = static_cast<long long>(std::round(static_cast<double>(zoom) * 100.0));
  return i18n::tf("{}%", percent);
}

// [SECTION] Sheet tabs

bool pointing(const editor::Edit& edit) {
  if (edit.text.empty() || edit.text.front() != '=') return false;
  if (edit.point) return true;
  std::string_view t = edit.text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.empty()) return false;
  return std::string_view("+-*/^&(;,<>=:").find(t.back()) != std::string_view::npos;
}

std::optional<std::size_t> drag_target(std::size_t index, std::size_t count, float pointer_x, float centre_x,
                                       float width, float left_edge, float right_edge) {
  if (count == 0 || width <= 0 || !std::isfinite(pointer_x)) return std::nullopt;
  double s = std::round((static_cast<double>(pointer_x) - centre_x) / width);
  if (s == 0) return std::nullopt;
  if (s < 0 && std::isfinite(left_edge) && !(pointer_x < left_edge + width)) return std::nullopt;
  if (s > 0 && std::isfinite(right_edge) && !(pointer_x > right_edge - width)) return std::nullopt;
  double target = std::clamp(static_cast<double>(index) + s, 0.0, static_cast<double>(count - 1));
  auto t = static_cast<std::size_t>(target);
  if (t == index) return std::nullopt;
  return t;
}

// [SECTION] Name box

bool go_to(cellaro::doc::Doc& d, std::string_view text) {
  if (auto area = cellaro::kern::Area::parse(text)) {
    select(d, *area);
    return true;
  }
  std::string_view typed = plattform::trim(text);
  // A range on a named sheet.
  if (std::size_t bang = typed.rfind('!'); bang != std::string_view::npos) {
    auto sheet = sheet_part(typed.substr(0, bang));
    auto area = cellaro::kern::Area::parse(typed.substr(bang + 1));
    if (!sheet || !area) return false;
    auto index = d.book.sheet_index(*sheet);
    if (!index) return false;
    d.sheet = *index;
    select(d, *area);
    return true;
  }
  // A defined name: its first reference.
  auto named = std::find_if(d.book.names.begin(), d.book.names.end(), [&](const cellaro::kern::DefinedName& n) {
    return cellaro::kern::formula::same_sheet(n.first.view(), typed);
  });
  if (named == d.book.names.end() || !named->second.expr) return false;
  auto refs = named->second.expr->refs();
  if (refs.empty()) return false;
  const auto& first = refs.front();
  if (first.sheet)
    if (auto index = d.book.sheet_index(first.sheet->view())) d.sheet = *index;
  select(d, ordered({first.first.row, first.first.col, first.second.row, first.second.col}));
  return true;
}

std::string selection_address(const cellaro::doc::Sel& sel) { return sel.area().a1(); }

// [SECTION] Status bar

cellaro::kern::Area stats_area(const cellaro::kern::Sheet& sheet, cellaro::kern::Area selected) {
  cellaro::kern::Area a = ordered(selected);
  if (cells_of(a) < CLIP_CELLS) return a;
  std::optional<cellaro::kern::Area> used = used_of(sheet);
  std::uint32_t r1 = std::min(a.r1, used ? used->r1 : 0u);
  std::uint32_t c1 = std::min(a.c1, used ? used->c1 : 0u);
  if (r1 < a.r0 || c1 < a.c0) return cellaro::kern::Area::cell({a.r0, a.c0});
  return {a.r0, a.c0, r1, c1};
}

Stats collect(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet, cellaro::kern::Area area) {
  Stats s;
  if (sheet >= book.sheets.size()) return s;
  area = ordered(area);
  std::uint64_t n = cells_of(area);
  if (n > MAX_CELLS) return s;
  s.collected = true;
  if (n <= SPARSE_CELLS) {
    for (cellaro::kern::Pos p : area.iter()) take(s, cellaro::kern::Calc::value(calc, book, sheet, p.row, p.col));
    return s;
  }
  // Only the stored cells: walk the map in order and leap over what lies beside the area.
  const auto& cells = book.sheets[sheet].cells;
  auto end = cells.upper_bound({area.r1, area.c1});
  auto it = cells.lower_bound({area.r0, area.c0});
  while (it != end) {
    const cellaro::kern::Pos& p = it.key();
    if (p.col < area.c0) {
      it = cells.lower_bound({p.row, area.c0});
      continue;
    }
    if (p.col > area.c1) {
      if (p.row == std::numeric_limits<std::uint32_t>::max()) break;
      it = cells.lower_bound({p.row + 1, area.c0});
      continue;
    }
    const cellaro::kern::Cell& c = (*it).value;
    if (const cellaro::kern::Value* v = std::get_if<cellaro::kern::Value>(&c.input))
      take(s, *v);
    else if (const cellaro::kern::Value* computed = calc.values.get({sheet, p.row, p.col}))
      take(s, *computed);
    ++it;
  }
  return s;
}

std::string status_right(const cellaro::doc::Doc& d) {
  const cellaro::kern::Sheet& sheet = d.current();
  Stats s = collect(d.book, d.calc, d.sheet, stats_area(sheet, d.sel.area()));
  std::size_t c = s.count, k = s.numbers;
  if (k >= 2 || (c >= 2 && k >= 1)) {
    const cellaro::kern::Style& style = sheet.style(d.sel.cursor.row, d.sel.cursor.col);
    std::optional<std::string_view> code;
    if (style.format) code = style.format->view();
    auto shown = [&](double x) { return cellaro::kern::numfmt::show(cellaro::kern::Value::number(x), code).text; };
    double mean = s.sum / static_cast<double>(k);
    return i18n::tf("Sum {}     Average {}     Min {}     Max {}     Count {}", shown(s.sum), shown(mean),
                    s.has_min_max ? shown(s.min) : std::string(), s.has_min_max ? shown(s.max) : std::string(), c);
  }
  if (c >= 2) return i18n::tf("Count {}", c);
  return {};
}

std::string status_left(const cellaro::doc::Doc& d, bool canvas) {
  if (canvas) return d.current().name.str();
  return d.sel.area().a1();
}

// [SECTION] Notice band

std::optional<Notice> choose_notice(const cellaro::doc::Doc& d, const std::optional<std::string>& message, bool closed) {
  if (message) return Notice{*message, {}};
  if (closed) return std::nullopt;
  if (cellaro::doc::shared(d) && !d.remote->writable()) return Notice{in_language(VIEW_ONLY, d.remote->owner), {}};
  if (cellaro::doc::shared(d) && d.remote->writable() && !d.keep_copy) return Notice{in_language(SHARED_VERSION, d.remote->owner), {}};
  if (d.book.unkept.empty()) return std::nullopt;
  std::vector<std::string> features;
  for (cellaro::kern::Unkept u : d.book.unkept) features.push_back(cellaro::kern::xlsx::label(u));
  auto join = [](auto first, auto last) {
    std::string out;
    for (auto i = first; i != last; ++i) {
      if (!out.empty()) out += ", ";
      out += *i;
    }
    return out;
  };
  std::string listed = features.size() > 3 ? i18n::tf("{} and more", join(features.begin(), features.begin() + 3))
                                           : join(features.begin(), features.end());
  std::string text =
      d.keep_copy
          ? i18n::tf("This file contains things Cellaro can't save: {}. Your changes will be saved as a copy, “{}”; the original stays unchanged.",
                     listed, d.copy_name())
          : i18n::tf("Your changes are in “{}”. The original with {} stays unchanged.", d.title(), listed);
  return Notice{std::move(text), std::move(features)};
}

float notice_height_for(int lines) {
  if (lines <= 1) return 30.0f;
  return 12.0f + 16.0f * static_cast<float>(std::min(lines, 3));
}

}  // namespace chrome
