// One worksheet: the cell stream, then columns, rows, views, merged areas, hyperlinks and
// the unkept features of the worksheet tree, then the parts the worksheet refers to.
//
// [SECTION] Helpers
// [SECTION] Cells
// [SECTION] Stream
// [SECTION] Worksheet tree
// [SECTION] read_sheet
#include "cellaro/kern/xlsx/sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/exchange.h"
#include "cellaro/kern/xlsx/strings.h"
#include "plattform/xml/reader.h"
#include "plattform/chars.h"

namespace cellaro::kern::xlsx {

namespace xml = plattform::xml;

// [SECTION] Helpers

namespace {

// Cells of small array areas are listed one by one up to this many in all; larger areas
// are kept whole, at most kBigArrays of them.
constexpr std::size_t kArrayCellBudget = 1u << 20;
constexpr std::uint64_t kSmallArea = 4096;
constexpr std::size_t kBigArrays = 32;
// Hyperlinks: cells per hyperlink, and cells per sheet in all.
constexpr std::uint64_t kLinkCells = 10'000;
constexpr std::uint64_t kSheetLinkCells = 1u << 20;
// Formula texts remembered for sharing (at most; two of them may take the same slot).
constexpr std::size_t kRecentFormulas = 256;

// xml::local_name for the short names of the cell stream, without a library call.
std::string_view local(std::string_view qname) {
  for (std::size_t i = 0; i < qname.size(); ++i)
    if (qname[i] == ':') return qname.substr(i + 1);
  return qname;
}

bool is(std::string_view s, char c) { return s.size() == 1 && s[0] == c; }

std::optional<std::string_view> xattr(std::span<const xml::Attr> attrs, std::string_view n) {
  for (const xml::Attr& a : attrs)
    if (local(a.name) == n) return a.value;
  return std::nullopt;
}

template <class T>
std::optional<T> xval(std::span<const xml::Attr> attrs, std::string_view n) {
  auto v = xattr(attrs, n);
  return v ? num<T>(*v) : std::nullopt;
}

// Powers of ten a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "-?digits(.digits)?" of at most 15 digits, as most cells write their numbers: the digits
// and the power of ten are exact doubles, so one division rounds as from_chars does.
std::optional<double> short_decimal(std::string_view s) {
  std::size_t i = s[0] == '-' ? 1 : 0;
  std::uint64_t m = 0;
  std::size_t digits = 0, point = 0, fraction = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      m = m * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      fraction += point;
    } else if (c == '.' && point == 0 && digits > 0) {
      point = 1;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > 15 || (point && fraction == 0)) return std::nullopt;
  const double v = static_cast<double>(m) / kExactTens[fraction];
  return s[0] == '-' ? -v : v;
}

// A 64-bit float as the file writes it; infinite for numbers beyond the range.
std::optional<double> parse_f64(std::string_view s) {
  if (s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  if (auto quick = short_decimal(s)) return quick;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (p != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    auto e = s.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    bool neg = s[0] == '-';
    if (tiny) return neg ? -0.0 : 0.0;
    return neg ? -std::numeric_limits<double>::infinity()
               : std::numeric_limits<double>::infinity();
  }
  if (ec != std::errc()) return std::nullopt;
  return v;
}

Raw::Type cell_type(std::string_view t) {
  if (t.size() == 1) {  // the common case, without a call per comparison
    switch (t[0]) {
      case 's': return Raw::Type::Shared;
      case 'd': return Raw::Type::Date;
      case 'b': return Raw::Type::Bool;
      case 'e': return Raw::Type::Error;
      default: return Raw::Type::Number;
    }
  }
  if (t == "s") return Raw::Type::Shared;
  if (t == "str") return Raw::Type::Str;
  if (t == "inlineStr") return Raw::Type::Inline;
  if (t == "d") return Raw::Type::Date;
  if (t == "b") return Raw::Type::Bool;
  if (t == "e") return Raw::Type::Error;
  return Raw::Type::Number;
}

// An ISO 8601 date, date-time or time ("2021-01-01", "2021-01-01T10:10:10.5Z",
// "T10:10", "10:10:10") as a serial of the 1900 system; a zone suffix is left aside.
std::optional<double> iso_serial(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&](std::size_t n) -> std::optional<std::uint32_t> {
    if (s.size() - i < n) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < n; ++k) {
      char c = s[i + k];
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    i += n;
    return v;
  };
  auto take = [&](char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  };
  double serial = 0;
  bool date = s.size() >= 10 && s[4] == '-';
  if (date) {
    auto y = digits(4);
    if (!y || !take('-')) return std::nullopt;
    auto m = digits(2);
    if (!m || !take('-')) return std::nullopt;
    auto d = digits(2);
    if (!d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    if (*y < 1900) return std::nullopt;  // before the first serial: kept as text
    serial = numfmt::date_serial(static_cast<std::int32_t>(*y), *m, *d);
    if (i == s.size()) return serial;
    if (!take('T')) return std::nullopt;
  } else {
    take('T');
  }
  auto hh = digits(2);
  if (!hh || !take(':')) return std::nullopt;
  auto mm = digits(2);
  if (!mm || *hh > 24 || *mm > 59) return std::nullopt;
  double secs = 0;
  if (take(':')) {
    auto ss = digits(2);
    if (!ss || *ss > 60) return std::nullopt;
    secs = *ss;
    if (take('.')) {
      double scale = 0.1;
      std::size_t from = i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        secs += (s[i] - '0') * scale;
        scale /= 10;
        ++i;
      }
      if (i == from) return std::nullopt;
    }
  }
  if (i < s.size() && !(s.substr(i) == "Z" || ((s[i] == '+' || s[i] == '-') && s.size() - i == 6)))
    return std::nullopt;
  return serial + (*hh * 3600.0 + *mm * 60.0 + secs) / 86400.0;
}

// A cell reference as files write it ("B7"): upper-case letters, then the row without
// leading zeros; anything else (and anything out of range) goes the general way.
std::optional<addr::Ref> cell_ref(std::string_view t) {
  std::size_t i = 0;
  std::uint32_t col = 0;
  while (i < t.size() && i < 3 && t[i] >= 'A' && t[i] <= 'Z')
    col = col * 26 + static_cast<std::uint32_t>(t[i++] - 'A' + 1);
  std::size_t digits = t.size() - i;
  if (i == 0 || digits == 0 || digits > 7 || t[i] == '0') return addr::parse_ref(t);
  std::uint32_t row = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return addr::parse_ref(t);
    row = row * 10 + static_cast<std::uint32_t>(t[i] - '0');
  }
  if (col > addr::COLS || row > addr::ROWS) return addr::parse_ref(t);
  addr::Ref r;
  r.row = row - 1;
  r.col = col - 1;
  return r;
}

std::uint32_t clamp_u32(double v) {
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(v);
}

}  // namespace

std::optional<std::string_view> get(const Attrs& attrs, std::string_view name) {
  for (const auto& [k, v] : attrs)
    if (k == name) return std::string_view(v);
  return std::nullopt;
}

bool on(std::optional<std::string_view> v) { return v && (*v == "true" || *v == "1"); }

float round2(float v) {
  return std::trunc(v * 100.0f + std::copysign(0.49999997f, v)) / 100.0f;
}

// [SECTION] Cells

bool Cells::in_array(Pos p) const {
  if (!array_cells.empty() && array_cells.contains(p)) return true;
  for (const Area& a : big_arrays)
    if (p.row >= a.r0 && p.row <= a.r1 && p.col >= a.c0 && p.col <= a.c1 &&
        !(p.row == a.r0 && p.col == a.c0))
      return true;
  return false;
}

bool Cells::add_array(Area a) {
  std::uint64_t n = (std::uint64_t{a.r1} - a.r0 + 1) * (std::uint64_t{a.c1} - a.c0 + 1);
  if (n == 1) return true;
  if (n > kSmallArea) {
    if (big_arrays.size() >= kBigArrays) return false;
    big_arrays.push_back(a);
    return true;
  }
  if (array_cells.size() + n > kArrayCellBudget) return false;
  for (Pos p : a.iter())
    if (!(p.row == a.r0 && p.col == a.c0)) array_cells.insert(p);
  return true;
}

void put_cell(Raw& raw, const Ctx& ctx, Cells& cells) {
  const Style& style = raw.style < ctx.styles.size() ? ctx.styles[raw.style] : PLAIN;
  const CellStyle cell_style = raw.style < ctx.cell_styles.size() ? ctx.cell_styles[raw.style] : CellStyle(style);
  Pos pos{raw.row, raw.col};

  Value v;
  if (raw.type == Raw::Type::Str || raw.type == Raw::Type::Inline) {
    v = Value::text(raw.value.find("_x") == std::string::npos ? cells.texts.get(raw.value)
                                                              : cells.texts.get(unx(raw.value)));
  } else if (raw.type == Raw::Type::Date) {
    std::string_view s = plattform::trim(raw.value, plattform::Space::xml);
    if (auto d = iso_serial(s)) v = Value::number(*d);
    else if (!s.empty()) v = Value::text(cells.texts.get(s));
  } else {
    std::string_view s = plattform::trim(raw.value, plattform::Space::xml);
    if (raw.type == Raw::Type::Bool) {
      v = Value::boolean(s == "1" || s == "true");
    } else if (raw.type == Raw::Type::Error) {
      v = Value::error(CellError::parse(s).value_or(CellError::NA));
    } else if (raw.type == Raw::Type::Shared) {
      auto i = num<std::size_t>(s);
      if (i && *i < ctx.strings.size()) v = Value::text(ctx.strings[*i]);
    } else if (!s.empty()) {
      auto x = parse_f64(s);
      if (!x) {
        v = Value::text(cells.texts.get(s));
      } else if (!std::isfinite(*x)) {
        v = Value::error(CellError::Num);
      } else {
        double d = *x;
        if (ctx.date1904 && style.format) {
          auto k = numfmt::kind(style.format->view());
          if (k == numfmt::Kind::Date || k == numfmt::Kind::DateTime) d += 1462;
        }
        v = Value::number(d);
      }
    }
  }

  std::optional<Formula> f;
  if (raw.formula) {
    if (raw.formula_type == "shared" && plattform::trim(*raw.formula, plattform::Space::xml).empty()) {
      auto hit = cells.shared.find(raw.shared_index);
      if (hit != cells.shared.end()) {
        Pos at = hit->second.first;
        f = Formula::from_expr(one_value(
            hit->second.second.moved(std::int64_t{pos.row} - at.row, std::int64_t{pos.col} - at.col)));
      }
    } else if (raw.formula_type.empty()) {
      std::string_view text = *raw.formula;
      if (!text.empty() && text[0] == '=') text.remove_prefix(1);
      if (cells.recent.empty()) cells.recent.resize(kRecentFormulas);
      Cells::Recent& slot = cells.recent[std::hash<std::string_view>{}(text) % kRecentFormulas];
      if (slot.formula && slot.text == text) {
        f = slot.formula;
      } else if (auto e = formula::parse(text, Notation::english())) {
        f = from_excel(Formula::from_expr(one_value(std::move(*e))));
        slot.text.assign(text);
        slot.formula = f;
      }
      if (!f) cells.lost = true;
    } else {
      std::string_view text = *raw.formula;
      if (!text.empty() && text[0] == '=') text.remove_prefix(1);
      auto e = formula::parse(text, Notation::english());
      if (e) {
        if (raw.formula_type == "shared") cells.shared.insert_or_assign(raw.shared_index, std::pair{pos, *e});
        bool fits = true;
        if (raw.formula_type == "array")
          if (auto a = Area::parse(raw.ref)) fits = cells.add_array(*a);
        // Only an array formula is one of arrays; every other one is of one value.
        f = Formula::from_expr(raw.formula_type == "array" ? std::move(*e) : one_value(std::move(*e)));
        if (!fits) cells.lost = true;  // its area is not cleared
      }
    }
    if (raw.formula_type.empty()) {
      // Done above.
    } else if (f) {
      f = from_excel(*f);
    } else {
      cells.lost = true;
    }
  }

  if (cells.stored_only) {
    const Area& a = *cells.stored_only;
    bool inside = pos.row >= a.r0 && pos.row <= a.r1 && pos.col >= a.c0 && pos.col <= a.c1;
    if (f && inside) cells.stored.emplace_back(pos, std::move(v));
    return;
  }
  if (f) {
    if (cells.keep_stored) cells.stored.emplace_back(pos, v);
    cells.put(pos, Cell{Input(std::move(*f)), cell_style});
  } else {
    if (cells.in_array(pos)) {
      if (!v.is_empty()) cells.covered.emplace_back(pos, std::move(v));
      v = Value();
    }
    cells.put(pos, Cell{Input(std::move(v)), cell_style});
  }
}

void Cells::index_cached() {
  cached.reserve(stored.size());
  for (const auto& [p, v] : stored) cached.insert_or_assign(p, v);
}

void Cells::put(Pos p, Cell c) {
  if (p.row > addr::LAST_ROW || p.col > addr::LAST_COL) return;
  if (!ReadBudget::cell()) return;  // the read fails as soon as the stream sees it
  if (!unordered && last && !(*last < p)) unordered = std::move(building).finish();
  if (unordered) {
    if (c.empty_and_plain()) unordered->erase(p);
    else unordered->set(p, std::move(c));
    return;
  }
  last = p;
  if (!c.empty_and_plain()) building.push(p, std::move(c));
}

void store_cells(Sheet& sheet, Cells& cells) {
  sheet.cells = cells.unordered ? std::move(*cells.unordered) : std::move(cells.building).finish();
  cells.unordered.reset();
  cells.last.reset();
}

// [SECTION] Stream

namespace {

enum class Target : std::uint8_t { None, Value, Formula };

// A cell as read, charged to the budget and put.
void take_cell(Raw& raw, const Ctx& ctx, Cells& cells) {
  ReadBudget::text(raw.value.size() + (raw.formula ? raw.formula->size() : 0));
  put_cell(raw, ctx, cells);
}

// The cells of a large part go from the thread that tokenizes it to the reading thread in
// batches, in reading order, so that tokenizing and putting cells run at once. The
// batches' strings are reused: no allocation per cell once they grew.
struct Handoff {
  static constexpr std::size_t kCells = 2048, kSlots = 4;
  std::mutex mutex;
  std::condition_variable changed;
  std::array<std::vector<Raw>, kSlots> slots;
  std::array<std::size_t, kSlots> filled{};
  std::size_t ready = 0;  // batches handed over and not yet given back
  bool done = false, halted = false;
  std::optional<plattform::Error> error;  // the tokenizer's failure, after all its cells

  Handoff() {
    for (auto& s : slots) s.resize(kCells);
  }
  // Tokenizer: slot `tail` holds n cells; waits for a free slot. False: no more wanted.
  bool give(std::size_t tail, std::size_t n) {
    std::unique_lock lock(mutex);
    filled[tail] = n;
    ++ready;
    changed.notify_all();
    changed.wait(lock, [&] { return halted || ready < kSlots; });
    return !halted;
  }
  void end(std::optional<plattform::Error> e) {
    std::lock_guard lock(mutex);
    error = std::move(e);
    done = true;
    changed.notify_all();
  }
  // Reader: the cells in slot `head` once handed over; nothing once the tokenizer ended.
  std::optional<std::size_t> take(std::size_t head) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ready > 0 || done; });
    if (ready == 0) return std::nullopt;
    return filled[head];
  }
  void give_back() {
    std::lock_guard lock(mutex);
    --ready;
    changed.notify_all();
  }
  void halt() {
    std::lock_guard lock(mutex);
    halted = true;
    changed.notify_all();
  }
};

struct Stream {
  const Ctx& ctx;
  Cells& cells;
  Sheet& sheet;
  std::vector<Unkept>& unkept;
  bool in_cell = false;
  std::uint32_t row = 0, next_row = 0, next_col = 0;
  Target target = Target::None;
  std::uint32_t phonetic = 0;
  Raw raw;
  Raw* at = nullptr;  // the cell being read: `raw`, or the next place in a handoff slot
  // Set on the tokenizing thread: finished cells go into the handoff's slots instead.
  Handoff* handoff = nullptr;
  std::size_t tail = 0, held = 0;  // the slot being filled, cells in it
  bool halted = false;  // the reading thread wants no more cells

  void reset() {
    at->type = Raw::Type::Number;
    at->value.clear();
    at->formula_type.clear();
    at->ref.clear();
    at->shared_index.clear();
    at->formula.reset();
    at->style = 0;
  }

  void start(std::string_view n, std::span<const xml::Attr> attrs) {
    switch (n.size()) {
      case 1:
        if (n[0] == 'c') {
          in_cell = true;
          reset();
          // One pass over the attributes for the three a cell has; the first of a name
          // counts, as xattr finds it.
          std::optional<std::string_view> ra, ta, sa;
          for (const xml::Attr& a : attrs) {
            std::string_view k = local(a.name);
            if (k.size() != 1) continue;
            if (k[0] == 'r' && !ra) ra = a.value;
            else if (k[0] == 't' && !ta) ta = a.value;
            else if (k[0] == 's' && !sa) sa = a.value;
          }
          std::optional<addr::Ref> r;
          if (ra) r = cell_ref(*ra);
          if (r) {
            at->row = r->row;
            at->col = r->col;
          } else {
            at->row = row;
            at->col = next_col;
          }
          if (ta) at->type = cell_type(*ta);
          at->style = sa ? num<std::size_t>(*sa).value_or(0) : 0;
        } else if (n[0] == 'f' && in_cell) {
          at->formula.emplace();
          at->formula_type.assign(xattr(attrs, "t").value_or(""));
          at->ref.assign(xattr(attrs, "ref").value_or(""));
          at->shared_index.assign(xattr(attrs, "si").value_or(""));
          target = Target::Formula;
        } else if (n[0] == 'v' && in_cell) {
          // An inline string's value is its text; a stray <v> beside it is left aside.
          target = at->type == Raw::Type::Inline ? Target::None : Target::Value;
        } else if (n[0] == 't' && in_cell && phonetic == 0) {
          target = Target::Value;
        }
        break;
      case 3:
        if (n == "row") {
          auto r = xval<std::uint32_t>(attrs, "r");
          row = r && *r > 0 ? *r - 1 : next_row;
          next_row = row + 1;
          next_col = 0;
          row_attrs(attrs);
        } else if (n == "rPh") {
          ++phonetic;
        } else if (n == "rPr" && in_cell) {
          unkept.push_back(Unkept::RichText);
        }
        break;
      default: break;
    }
  }

  void row_attrs(std::span<const xml::Attr> attrs) {
    bool inside = row <= addr::LAST_ROW;
    if (auto ht = xval<float>(attrs, "ht"); ht && *ht > 0 && inside) {
      float px = round2(*ht * 4.0f / 3.0f);
      if (on(xattr(attrs, "customHeight"))) {
        sheet.heights.set(row, px);
      } else if (px > 22.5f) {
        sheet.heights.set(row, px);
        sheet.auto_rows.insert(row);
      }
    }
    if (inside && on(xattr(attrs, "hidden"))) sheet.hidden_rows.insert(row);
    if (auto lv = xval<std::uint8_t>(attrs, "outlineLevel"); lv && *lv > 0)
      unkept.push_back(Unkept::Outlines);
  }

  void end(std::string_view n) {
    if (is(n, 'f') || is(n, 't') || is(n, 'v')) {
      target = Target::None;
    } else if (n == "rPh") {
      phonetic -= phonetic > 0;
    } else if (is(n, 'c')) {
      in_cell = false;
      next_col = at->col + 1;
      if (handoff) {
        if (++held == Handoff::kCells) hand_over();
        at = &handoff->slots[tail][held];
      } else {
        take_cell(*at, ctx, cells);
      }
      reset();
    }
  }

  void text(std::string_view t) {
    if (target == Target::Value) at->value += t;
    else if (target == Target::Formula) *at->formula += t;
  }

  // The cells collected so far to the reading thread.
  void hand_over() {
    if (!handoff->give(tail, held)) halted = true;
    tail = (tail + 1) % Handoff::kSlots;
    held = 0;
  }
};

}  // namespace

// [SECTION] Worksheet tree

bool plain_page_numbering(std::string_view s) {
  static constexpr std::string_view kWords[] = {"of", "von", "Page", "Seite", "Sheet", "Blatt", "Tabelle"};
  std::string word;
  auto word_ok = [&] {
    bool ok = word.empty() || std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
    word.clear();
    return ok;
  };
  std::int32_t i = 0, n = static_cast<std::int32_t>(s.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  while (i < n) {
    if (s[static_cast<std::size_t>(i)] == '&') {
      if (i + 1 < n && s[static_cast<std::size_t>(i) + 1] == '"') {
        auto close = s.find('"', static_cast<std::size_t>(i) + 2);
        i = close == std::string_view::npos ? n : static_cast<std::int32_t>(close) + 1;
      } else {
        ++i;
        if (i < n) {
          UChar32 skipped;
          U8_NEXT(bytes, i, n, skipped);
          (void)skipped;
        }
      }
      continue;
    }
    std::int32_t at = i;
    UChar32 c;
    U8_NEXT(bytes, i, n, c);
    if (c >= 0 && u_isalpha(c)) {
      word.append(s.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(i - at)));
    } else if (!word_ok()) {
      return false;
    }
  }
  return word_ok();
}

namespace {

void columns(const El& root, Sheet& sheet, std::vector<Unkept>& unkept) {
  struct Span {
    std::uint32_t first, last;
    std::optional<float> width;
    bool hidden;
  };
  std::vector<Span> spans;
  for (const El* c : El::each(root.kid("cols"), "col")) {
    auto lo = val<std::uint32_t>(c->attrs, "min"), hi = val<std::uint32_t>(c->attrs, "max");
    if (!lo || !hi) continue;
    std::optional<float> width;
    if (auto w = val<float>(c->attrs, "width"); w && *w > 0 && on(c->attr("customWidth")))
      width = round2(*w * 7.0f + 5.0f);
    // min 0 reads as column 1, also as the last column when max is 0 too.
    std::uint32_t first = *lo == 0 ? 1 : *lo;
    std::uint32_t last = std::min(*lo == 0 && *hi == 0 ? 1u : *hi, addr::COLS);
    if (first <= last) spans.push_back({first, last, width, on(c->attr("hidden"))});
    if (auto lv = val<std::uint8_t>(c->attrs, "outlineLevel"); lv && *lv > 0)
      unkept.push_back(Unkept::Outlines);
  }
  if (spans.empty()) return;
  // The last span giving a column a width wins: paint from the end, skipping painted
  // columns, so that each column is written once however many spans cover it.
  std::vector<std::uint32_t> next(addr::COLS + 2);
  for (std::uint32_t i = 0; i < next.size(); ++i) next[i] = i;
  auto find = [&](std::uint32_t c) {
    std::uint32_t r = c;
    while (next[r] != r) r = next[r];
    while (next[c] != r) {
      std::uint32_t up = next[c];
      next[c] = r;
      c = up;
    }
    return r;
  };
  std::vector<float> width(addr::COLS + 1, -1.0f);
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
    if (!it->width) continue;
    for (std::uint32_t c = find(it->first); c <= it->last; c = find(c + 1)) {
      width[c] = *it->width;
      next[c] = c + 1;
    }
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> hidden;
  for (const Span& s : spans)
    if (s.hidden) hidden.emplace_back(s.first, s.last);
  std::sort(hidden.begin(), hidden.end());
  std::vector<bool> is_hidden(addr::COLS + 1, false);
  std::uint32_t done = 0;  // columns up to here are marked
  for (auto [a, b] : hidden)
    for (std::uint32_t c = std::max(a, done + 1); c <= b; ++c) is_hidden[c] = true, done = c;
  for (std::uint32_t c = 1; c <= addr::COLS; ++c) {
    if (width[c] >= 0) sheet.widths.set(c - 1, width[c]);
    if (is_hidden[c]) sheet.hidden_cols.insert(c - 1);
  }
}

void tree_unkept(const El& root, std::vector<Unkept>& unkept) {
  if (const El* p = root.kid("sheetProtection"); p && on(p->attr("sheet")))
    unkept.push_back(Unkept::Protection);
  std::vector<const El*> found;
  root.collect("dataValidation", found);
  for (const El* v : found)
    if (v->attr("type") != std::optional<std::string_view>("list")) {
      unkept.push_back(Unkept::ValidationKinds);
      break;
    }
  if (const El* ext = root.kid("extLst")) {
    found.clear();
    ext->collect("cfRule", found);
    for (const El* r : found)
      if (r->attr("type") != std::optional<std::string_view>("dataBar")) {
        unkept.push_back(Unkept::RuleKinds);
        break;
      }
  }
  if (root.find("sparklineGroup")) unkept.push_back(Unkept::Sparklines);
  bool print = false;
  if (const El* hf = root.kid("headerFooter"))
    for (const El& k : hf->kids)
      if (!plain_page_numbering(k.text)) print = true;
  for (std::string_view n : {"rowBreaks", "colBreaks"})
    if (const El* b = root.kid(n); b && !b->kids.empty()) print = true;
  if (const El* ps = root.kid("pageSetup"))
    if (auto sc = ps->attr("scale"); sc && *sc != "100") print = true;
  found.clear();
  if (root.name == "pageSetUpPr" && on(root.attr("fitToPage"))) print = true;
  root.collect("pageSetUpPr", found);
  for (const El* p : found)
    if (on(p->attr("fitToPage"))) print = true;
  if (print) unkept.push_back(Unkept::PrintSetup);
}

void views(const El& root, Sheet& sheet) {
  const El* sv = root.kid("sheetViews");
  const El* view = sv ? sv->kid("sheetView") : nullptr;
  if (!view) return;
  auto g = view->attr("showGridLines");
  sheet.gridlines = !(g && (*g == "false" || *g == "0"));
  sheet.right_to_left = on(view->attr("rightToLeft"));
  const El* pane = view->kid("pane");
  if (!pane) return;
  auto state = pane->attr("state");
  if (state != std::optional<std::string_view>("frozen") &&
      state != std::optional<std::string_view>("frozenSplit"))
    return;
  auto split = [&](std::string_view n) -> std::uint32_t {
    auto v = pane->attr(n);
    if (!v) return 0;
    auto x = parse_f64(plattform::trim(*v, plattform::Space::xml));
    return x ? clamp_u32(*x) : 0;
  };
  sheet.frozen_rows = std::min(split("ySplit"), addr::ROWS);
  sheet.frozen_cols = std::min(split("xSplit"), addr::COLS);
}

void merges(const El& root, Sheet& sheet) {
  for (const El* m : El::each(root.kid("mergeCells"), "mergeCell"))
    if (auto ref = m->attr("ref"))
      if (auto a = Area::parse(*ref)) sheet.merges.push_back(*a);
}

void hyperlinks(const El& root, Sheet& sheet, const std::vector<Rel>& rels,
                std::vector<Unkept>& unkept) {
  std::uint64_t budget = kSheetLinkCells;
  for (const El* h : El::each(root.kid("hyperlinks"), "hyperlink")) {
    auto location = h->attr("location");
    std::string target;
    const Rel* rel = nullptr;
    if (auto id = h->attr("id")) rel = by_id(rels, *id);
    if (rel) {
      target = rel->target;
      if (location) target += "#" + std::string(*location);
    } else if (location) {
      target = "#" + std::string(*location);
    } else {
      continue;
    }
    auto ref = h->attr("ref");
    auto area = ref ? Area::parse(*ref) : std::nullopt;
    if (!area || area->r1 < area->r0 || area->c1 < area->c0) continue;
    Text text(target);
    std::uint64_t n = 0;
    for (Pos p : area->iter()) {
      if (n == kLinkCells) break;
      if (budget == 0) {
        unkept.push_back(Unkept::Links);
        return;
      }
      sheet.links.set(p, text);
      ++n;
      --budget;
    }
  }
}

}  // namespace

// [SECTION] read_sheet

namespace {

// Feeds a worksheet's cells to the stream; the other elements go to `tree`, or are passed
// over without one.
Res<void> stream_cells(PartStream& part, Stream& st, Builder* tree, std::size_t piece) {
  xml::Reader r(part.pull(), piece);
  bool in_data = false;
  std::size_t depth = 0;  // elements open inside sheetData
  for (bool more = true; more;) {
    const xml::Event& e = r.next();
    if (e.kind == xml::Kind::Eof) break;
    if (e.kind == xml::Kind::Error) return fail(part.failure());
    if (!in_data) {
      if (e.kind == xml::Kind::Start && xml::local_name(e.name) == "sheetData") {
        in_data = true;
        depth = 0;
        continue;
      }
      if (tree)
        if (auto err = tree->step(e)) return fail(std::move(*err));
      continue;
    }
    switch (e.kind) {
      case xml::Kind::Start:
        ++depth;
        st.start(local(e.name), e.attrs);
        break;
      case xml::Kind::End:
        if (depth == 0) {
          in_data = false;
          break;
        }
        --depth;
        st.end(local(e.name));
        if (st.halted) return {};  // the reading thread has its failure
        if (ReadBudget::over()) return fail(too_large());
        break;
      case xml::Kind::Text:
      case xml::Kind::CData:
      case xml::Kind::Ref: st.text(e.text); break;
      default: more = false; break;
    }
  }
  return {};
}

// The stored values of the formula cells inside `area`, read again from the part. The
// cells were counted against the reading's budget the first time; this pass has its own.
Res<std::deque<std::pair<Pos, Value>>> stored_in(const Pkg& pkg, std::string_view part,
                                                 const Ctx& ctx, Area area) {
  ReadBudget budget(ReadBudget::limits());
  auto stream = pkg.stream(part);
  if (!stream) return fail(std::move(stream.error()));
  if (!*stream) return fail(damaged());
  Cells cells;
  cells.stored_only = area;
  Sheet scratch;
  std::vector<Unkept> unkept;
  Stream st{ctx, cells, scratch, unkept, false, 0, 0, 0, Target::None, 0, Raw{}, nullptr, nullptr, 0, 0, false};
  st.at = &st.raw;
  if (auto done = stream_cells(**stream, st, nullptr, ReadBudget::piece()); !done)
    return fail(std::move(done.error()));
  return std::move(cells.stored);
}

// The cells of `part` tokenized on a thread of their own and put here as they come; what
// stream_cells would give, failures in the same order: a cell over the budget before a
// fault of the XML after it. Nothing when no thread could be started (nothing was read).
std::optional<Res<void>> stream_cells_beside(PartStream& part, Stream& st, Builder* tree) {
  Handoff handoff;
  const std::size_t piece = ReadBudget::piece();
  const std::uint8_t lang = HERE;
  std::thread tokenizer;
  try {
    tokenizer = std::thread([&] {
      HERE = lang;  // messages in the reading's language
      std::optional<plattform::Error> failed;
      try {
        st.handoff = &handoff;
        st.at = &handoff.slots[0][0];
        auto done = stream_cells(part, st, tree, piece);
        if (!done) failed = std::move(done.error());
        if (st.held > 0 && !st.halted) st.hand_over();
      } catch (const std::bad_alloc&) {
        failed = too_large();
      }
      handoff.end(std::move(failed));
    });
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  // Stopped and joined however this thread leaves, an exception included.
  struct Join {
    Handoff& h;
    std::thread& t;
    ~Join() {
      h.halt();
      if (t.joinable()) t.join();
    }
  } join{handoff, tokenizer};
  bool over = false;
  for (std::size_t head = 0; !over; head = (head + 1) % Handoff::kSlots) {
    auto n = handoff.take(head);
    if (!n) break;
    std::vector<Raw>& batch = handoff.slots[head];
    for (std::size_t i = 0; i < *n && !over; ++i) {
      take_cell(batch[i], st.ctx, st.cells);
      over = ReadBudget::over();
    }
    handoff.give_back();
  }
  if (over) return Res<void>(fail(too_large()));
  handoff.halt();
  tokenizer.join();
  tokenizer = std::thread();
  if (handoff.error) return Res<void>(fail(std::move(*handoff.error)));
  return Res<void>();
}

}  // namespace

Res<Streamed> stream_sheet(const Pkg& pkg, std::string_view part, std::string_view name,
                           const Ctx& ctx, bool keep_stored) {
  auto stream = pkg.stream(part);
  if (!stream) return fail(std::move(stream.error()));
  if (!*stream) return fail(damaged());

  Streamed out;
  out.sheet = Sheet{Text(name)};
  Sheet& sheet = out.sheet;
  Cells& cells = *out.cells;
  cells.keep_stored = keep_stored;
  Builder builder;
  ReadBudget::next_sheet();
  Stream st{ctx, cells, sheet, out.unkept, false, 0, 0, 0, Target::None, 0, Raw{}, nullptr, nullptr, 0, 0, false};
  st.at = &st.raw;
  // A part large enough to be inflated ahead is tokenized beside the reading too.
  std::optional<Res<void>> done;
  if ((*stream)->ahead() && std::thread::hardware_concurrency() > 2) done = stream_cells_beside(**stream, st, &builder);
  if (!done) done = stream_cells(**stream, st, &builder, ReadBudget::piece());
  if (!*done) return fail(std::move(done->error()));
  stream->reset();
  auto root = builder.finish();
  if (!root) return fail(std::move(root.error()));
  out.root = std::move(*root);
  store_cells(sheet, cells);
  return out;
}

Res<Sheet> read_sheet(const Pkg& pkg, std::string_view part, std::string_view name,
                      const Ctx& ctx, std::vector<Unkept>& unkept,
                      std::vector<std::pair<Pos, Value>>* cached) {
  auto streamed = stream_sheet(pkg, part, name, ctx, cached != nullptr);
  if (!streamed) return fail(std::move(streamed.error()));
  return finish_sheet(pkg, part, std::move(*streamed), ctx, unkept, cached);
}

Res<Sheet> finish_sheet(const Pkg& pkg, std::string_view part, Streamed streamed, const Ctx& ctx,
                        std::vector<Unkept>& unkept,
                        std::vector<std::pair<Pos, Value>>* cached) {
  Sheet sheet = std::move(streamed.sheet);
  Cells& cells = *streamed.cells;
  const El* root = &streamed.root;
  unkept.insert(unkept.end(), streamed.unkept.begin(), streamed.unkept.end());
  columns(*root, sheet, unkept);
  if (cells.lost) unkept.push_back(Unkept::Formulas);
  tree_unkept(*root, unkept);
  views(*root, sheet);
  merges(*root, sheet);
  validations(*root, sheet);
  rules(*root, sheet, ctx, unkept);
  auto rels = pkg.rels(part);
  if (!rels) return fail(std::move(rels.error()));
  // A filter over a table is kept in the table's part.
  auto in_table = table_filter(*root, pkg, *rels);
  if (!in_table) return fail(std::move(in_table.error()));
  const El* filter_root = *in_table ? &**in_table : root;
  if (const El* af = filter_root->kid("autoFilter")) {
    if (!cells.keep_stored) {
      // Only the filter's rows are looked at (its area as read_filter parses it; a column
      // named past the area's last still counts).
      auto ref = af->attr("ref");
      if (auto area = ref ? Area::parse(*ref) : std::nullopt) {
        auto stored = stored_in(pkg, part, ctx, Area{area->r0, 0, area->r1, addr::LAST_COL});
        if (!stored) return fail(std::move(stored.error()));
        cells.stored = std::move(*stored);
      }
    }
    cells.index_cached();
  }
  read_filter(*filter_root, sheet, cells);

  hyperlinks(*root, sheet, *rels, unkept);
  if (auto t = read_tables(*root, sheet, pkg, *rels); !t) return fail(std::move(t.error()));
  if (const El* d = root->kid("drawing"))
    if (auto id = d->attr("id"))
      if (const Rel* rel = by_id(*rels, *id))
        if (auto c = read_charts(pkg, rel->target, sheet, unkept); !c)
          return fail(std::move(c.error()));
  if (auto n = read_notes(sheet, pkg, *rels); !n) return fail(std::move(n.error()));

  if (cached) {
    if (cells.cached.empty()) cells.index_cached();
    cached->assign(cells.cached.begin(), cells.cached.end());
    cached->insert(cached->end(), cells.covered.begin(), cells.covered.end());
    std::sort(cached->begin(), cached->end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  return sheet;
}

}  // namespace cellaro::kern::xlsx
