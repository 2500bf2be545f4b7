// Writing one sheet as CSV: the values the cells show, in UTF-8 with a byte-order mark,
// delimited by the engine language's list separator.
//
// One pass in cell order: the stored cells come from the sheet's map in order and the
// computed values from a sorted copy of the sheet's part of the calculation, so that no
// position is looked up by key (a million-cell sheet would pay two searches per cell).
#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "plattform/memory.h"
#include "plattform/result.h"

namespace cellaro::kern::csv {
namespace {


void put_field(std::string& out, std::string_view f, char delim) {
  bool plain = true;
  for (char c : f)
    if (c == '"' || c == '\n' || c == '\r' || c == delim) {
      plain = false;
      break;
    }
  if (plain) {
    out += f;
    return;
  }
  out += '"';
  for (char c : f) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A number as the General format shows it (ten significant digits), when its shortest
// exact decimal form has no more than ten and needs no exponent: then rounding to ten
// digits gives that very form, and printing it is all there is to do. False otherwise.
bool put_general(std::string& out, double x) {
  if (x == 0) {
    out += '0';
    return true;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (r.ec != std::errc()) return false;
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t i = s[0] == '-' ? 1 : 0;
  std::size_t point = s.find('.');
  if (point == std::string_view::npos) point = s.size();
  std::size_t first = s.find_first_of("123456789", i);
  if (first == std::string_view::npos) return false;
  // Decimal exponent of the first significant digit, and the significant digits.
  long e = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  std::size_t digits = s.size() - first - (first < point && point < s.size() ? 1 : 0);
  if (digits > 10 || e < -5 || e > 8) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (k != point && (s[k] < '0' || s[k] > '9')) return false;
  std::size_t at = out.size();
  out += s;
  if (lang() != Lang::En && point < s.size()) out[at + point] = ',';
  return true;
}

// What Calc::value gives for a position of the sheet: the computed value, else the typed
// value of the stored cell, else nothing.
void put_shown(std::string& out, const Value* computed, const Cell* cell, char delim) {
  std::optional<std::string_view> code;
  if (cell && cell->style->format) code = cell->style->format->view();
  const Value* v = computed;
  if (!v && cell) v = std::get_if<Value>(&cell->input);
  if (!v || v->is_empty()) return;  // shows nothing, with or without a code
  // Without a format code a text shows as itself (no copy needed), a number mostly as
  // its shortest form (which never needs quoting: no delimiter is a digit, '-' or '.').
  if (!code && v->is_text()) {
    put_field(out, v->str().view(), delim);
    return;
  }
  if (!code && v->is_number() && put_general(out, v->num())) return;
  put_field(out, numfmt::show(*v, code).text, delim);
}

}  // namespace

namespace {

using Computed = std::vector<std::pair<Pos, const Value*>>;

// What the threads writing parts of one text have written together, so that all of them
// stop once the whole would be larger than the cap.
struct Written {
  std::uint64_t max_bytes;
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<bool> over{false};
};

// The text of rows r0 to r1 of the written area, each row's fields and its line end, at the
// end of `out`. Rows are written as they come: only the positions that show something are
// visited, the fields of a row end with its last non-empty one, and an empty row is just its
// line end. Two cells far apart therefore cost a few bytes per row between them, not the
// rectangle. A field is written at the end of the text, and the line ends and delimiters
// before it are put in front of it only when it shows something: a cell that shows nothing
// costs nothing, however far from the last one.
void write_rows(std::string& out, const Sheet& sh, const Area& area, std::uint32_t r0,
                std::uint32_t r1, const Computed& computed, char delim, Written& written) {
  constexpr std::size_t kShare = 64 << 10;  // bytes counted together between two checks
  std::size_t counted = out.size();
  auto next_computed = std::lower_bound(computed.begin(), computed.end(), Pos{r0, 0},
                                        [](const auto& e, const Pos& p) { return e.first < p; });
  const auto last_computed = std::lower_bound(
      next_computed, computed.end(), Pos{r1 + 1, 0}, [](const auto& e, const Pos& p) { return e.first < p; });
  std::uint32_t row = r0;    // the row being written
  std::uint32_t delims = 0;  // delimiters written in that row
  bool stopped = false;
  auto put = [&](Pos p, const Value* v, const Cell* cell) {
    if (stopped) return;
    const std::size_t start = out.size();
    put_shown(out, v, cell, delim);
    if (out.size() == start) return;
    const std::size_t ends = std::size_t{p.row - row} * 2;
    const std::size_t before = ends + (p.row > row ? p.col : p.col - delims);
    if (before > 0) {
      out.insert(start, before, delim);
      for (std::size_t i = start; i < start + ends; i += 2) {
        out[i] = '\r';
        out[i + 1] = '\n';
      }
    }
    row = p.row;
    delims = p.col;
    if (out.size() - counted >= kShare || out.size() > written.max_bytes) {
      const std::uint64_t all = written.bytes.fetch_add(out.size() - counted) + (out.size() - counted);
      counted = out.size();
      if (all > written.max_bytes) written.over = true;
      stopped = written.over;
    }
  };
  auto computed_before = [&](const Pos* stop) {
    for (; next_computed != last_computed && (!stop || next_computed->first < *stop); ++next_computed)
      put(next_computed->first, next_computed->second, nullptr);
  };
  const auto cells = sh.cells.range(Pos{r0, 0}, Pos{r1 + 1, 0});
  for (auto it = cells.begin(); it != cells.end() && !stopped; ++it) {
    const auto e = *it;
    const Pos p = e.key;
    if (p.col > area.c1) continue;
    computed_before(&p);
    const Value* v = nullptr;
    if (next_computed != last_computed && next_computed->first == p) {
      v = next_computed->second;
      ++next_computed;
    }
    put(p, v, &e.value);
  }
  computed_before(nullptr);
  if (stopped) return;
  // Every row ends with CR LF, the last one included.
  const std::uint64_t ends = std::uint64_t{r1} - row + 1;
  const std::uint64_t all = written.bytes.fetch_add(out.size() - counted + 2 * ends) + (out.size() - counted + 2 * ends);
  if (all > written.max_bytes) {
    written.over = true;
    return;
  }
  out.append(static_cast<std::size_t>(2 * ends), '\n');
  for (std::size_t i = out.size() - static_cast<std::size_t>(2 * ends); i < out.size(); i += 2) out[i] = '\r';
}

// Sheets of this many cells and more are written in parts on threads of their own.
constexpr std::size_t kThreadCells = 200'000;
constexpr std::size_t kMostThreads = 4;

plattform::Result<std::string> write_capped(const Workbook& wb, const Calc& calc,
                                            std::size_t sheet, std::uint64_t max_bytes) {
  if (sheet >= wb.sheets.size()) return std::string();
  const Sheet& sh = wb.sheets[sheet];
  std::optional<Area> used = sh.used();
  if (!used) return std::string();
  // Arrays spilled beyond the stored cells show values too: they are written with them.
  calc.spills.for_each([&](const CellKey& key, const Pos&) {
    if (key.sheet != sheet) return;
    used->r0 = std::min(used->r0, key.row);
    used->r1 = std::max(used->r1, key.row);
    used->c1 = std::max(used->c1, key.col);
  });
  const Area area = *used;

  // The computed values of this sheet inside the written area, in cell order.
  Computed computed;
  calc.values.for_each([&](const CellKey& key, const Value& v) {
    if (key.sheet == sheet && key.row >= area.r0 && key.row <= area.r1 && key.col <= area.c1)
      computed.emplace_back(Pos{key.row, key.col}, &v);
  });
  std::sort(computed.begin(), computed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  const char delim = lang() == Lang::En ? ',' : ';';
  // Parts of rows, written at once when the sheet is large and threads are to be had; the
  // text is theirs one after the other.
  const std::uint64_t rows = std::uint64_t{area.r1} - area.r0 + 1;
  std::size_t parts = 1;
  if (sh.cells.size() + computed.size() >= kThreadCells && rows >= kMostThreads)
    parts = std::min<std::size_t>(kMostThreads, std::thread::hardware_concurrency());
  parts = std::max<std::size_t>(parts, 1);
  std::vector<std::string> texts(parts);
  texts[0] = "\xEF\xBB\xBF";
  Written written{max_bytes};
  written.bytes = texts[0].size();
  {
    // A guess at the size that spares most regrowing; the text still grows past it.
    std::uint64_t guess = (std::uint64_t{sh.cells.size()} * 12 + computed.size() * 12 + rows * 2) / parts;
    guess = std::min<std::uint64_t>({guess, max_bytes, std::uint64_t{1} << 30});
    for (std::string& t : texts) {
      t.reserve(static_cast<std::size_t>(guess));
      plattform::advise_huge_pages(t.data(), t.capacity());
    }
  }
  auto first_row = [&](std::size_t i) { return static_cast<std::uint32_t>(area.r0 + rows * i / parts); };
  std::vector<std::thread> threads;
  std::vector<std::exception_ptr> failed(parts);
  const Lang language = lang();
  std::size_t here = 0;  // the parts no thread took are written on this one
  for (std::size_t i = 1; i < parts; ++i) {
    try {
      threads.emplace_back([&, i] {
        try {
          LangScope scope(language);
          write_rows(texts[i], sh, area, first_row(i), first_row(i + 1) - 1, computed, delim, written);
        } catch (...) {
          failed[i] = std::current_exception();
          written.over = true;
        }
      });
    } catch (const std::system_error&) {
      here = i;
      break;
    }
  }
  // Joined however this thread leaves.
  struct Join {
    std::vector<std::thread>& threads;
    Written& written;
    ~Join() {
      if (std::uncaught_exceptions() > 0) written.over = true;
      for (std::thread& t : threads) t.join();
    }
  } join{threads, written};
  write_rows(texts[0], sh, area, first_row(0), first_row(1) - 1, computed, delim, written);
  if (here > 0)
    for (std::size_t i = here; i < parts; ++i)
      write_rows(texts[i], sh, area, first_row(i), first_row(i + 1) - 1, computed, delim, written);
  for (std::thread& t : threads) t.join();
  threads.clear();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
  if (written.over)
    return plattform::fail_keyed(plattform::ErrorKind::TooLarge, "the sheet's CSV text would be larger than {} MB",
                                 {std::to_string(max_bytes >> 20)});
  std::string out = std::move(texts[0]);
  std::size_t total = out.size();
  for (std::size_t i = 1; i < parts; ++i) total += texts[i].size();
  out.reserve(total);
  for (std::size_t i = 1; i < parts; ++i) {
    out += texts[i];
    std::string().swap(texts[i]);
  }
  return out;
}

}  // namespace

plattform::Result<std::string> write(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                     std::uint64_t max_bytes) {
  // Memory running out on a large export fails the export, not the program.
  try {
    return write_capped(wb, calc, sheet, max_bytes);
  } catch (const std::bad_alloc&) {
    return plattform::fail_keyed(plattform::ErrorKind::TooLarge, "not enough memory to write the sheet as CSV");
  }
}

std::string write(const Workbook& wb, const Calc& calc, std::size_t sheet) {
  auto r = write_capped(wb, calc, sheet, std::numeric_limits<std::uint64_t>::max());
  return r ? std::move(*r) : std::string();
}

}  // namespace cellaro::kern::csv
