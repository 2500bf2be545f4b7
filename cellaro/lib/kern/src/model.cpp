// Storing and reading cells, the used area, sheet lookup by name, a new workbook, and the
// conversion between row or column indices and offsets on the sheet.
#include "cellaro/kern/model.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/words.h"
#include "model_internal.h"

namespace cellaro::kern {

const Style PLAIN{};
const Input EMPTY{Value()};

// ---- The table of distinct styles ---------------------------------------------------------

namespace {

struct StyleHash {
  std::size_t operator()(const Style& st) const noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::uint64_t x) {
      h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    };
    auto rgb = [](Rgb c) { return std::uint64_t{c.r} << 16 | std::uint64_t{c.g} << 8 | c.b; };
    mix(st.size ? std::bit_cast<std::uint32_t>(*st.size) + 1ull : 0);
    for (const BorderLine* b : {&st.borders.top, &st.borders.bottom, &st.borders.left, &st.borders.right})
      mix(std::uint64_t{b->kind} << 24 | rgb(b->color));
    mix(st.font ? std::hash<std::string_view>{}(st.font->view()) : 1);
    mix(st.format ? std::hash<std::string_view>{}(st.format->view()) : 1);
    mix(st.color ? rgb(*st.color) | 1ull << 32 : 0);
    mix(st.fill ? rgb(*st.fill) | 1ull << 32 : 0);
    mix(std::uint64_t{st.bold} | std::uint64_t{st.italic} << 1 | std::uint64_t{st.underline} << 2 |
        std::uint64_t{st.strike} << 3 | std::uint64_t{st.wrap} << 4 |
        std::uint64_t{st.valign} << 8 | std::uint64_t{st.align} << 16);
    return static_cast<std::size_t>(h);
  }
};

// Blocks of entries that never move; the block pointers are published before any index
// into them is handed out.
class StyleTable {
 public:
  static constexpr std::size_t BLOCK = 1024;
  static constexpr std::size_t BLOCKS = 16384;  // 16 million distinct styles

  StyleTable() {
    for (auto& b : blocks_) b.store(nullptr, std::memory_order_relaxed);
    add(Style{});  // index 0: PLAIN
  }

  std::uint32_t find_or_add(const Style& st) {
    std::lock_guard lock(mutex_);
    if (auto it = ids_.find(st); it != ids_.end()) return it->second;
    return add(st);
  }

  const Style& at(std::uint32_t id) const noexcept {
    return blocks_[id / BLOCK].load(std::memory_order_acquire)[id % BLOCK];
  }

 private:
  std::uint32_t add(const Style& st) {
    if (count_ == BLOCK * BLOCKS) throw std::bad_alloc();
    Style* block = blocks_[count_ / BLOCK].load(std::memory_order_relaxed);
    if (block == nullptr) {
      storage_.push_back(std::make_unique<Style[]>(BLOCK));
      block = storage_.back().get();
      blocks_[count_ / BLOCK].store(block, std::memory_order_release);
    }
    block[count_ % BLOCK] = st;
    const auto id = static_cast<std::uint32_t>(count_++);
    ids_.emplace(st, id);
    return id;
  }

  std::mutex mutex_;
  std::unordered_map<Style, std::uint32_t, StyleHash> ids_;
  std::vector<std::unique_ptr<Style[]>> storage_;
  std::atomic<Style*> blocks_[BLOCKS];
  std::size_t count_ = 0;
};

StyleTable& styles() {
  static StyleTable* table = new StyleTable();  // never destroyed: cells may outlive exit
  return *table;
}

}  // namespace

CellStyle::CellStyle(const Style& st) : id_(st == PLAIN ? 0 : styles().find_or_add(st)) {}

const Style& CellStyle::get() const noexcept {
  return id_ == 0 ? PLAIN : styles().at(id_);
}

bool Style::plain() const noexcept {
  return !size && !font && !format && !color && !fill && !bold && !italic && !underline &&
         !strike && !wrap && align == 0 && valign == 0 && borders.none();
}

// A sheet's map holds its cells by value: every byte here is paid once per stored cell.
static_assert(sizeof(Formula) == 16 && sizeof(Cell) <= 24, "a cell takes at most 24 bytes");

bool Cell::empty_and_plain() const noexcept {
  const Value* v = std::get_if<Value>(&input);
  return v && v->is_empty() && style->plain();
}

// ---- Sheet ------------------------------------------------------------------------------

const Input& Sheet::input(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = cells.get({row, col});
  return c ? c->input : EMPTY;
}

const Style& Sheet::style(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = cells.get({row, col});
  return c ? c->style.get() : PLAIN;
}

void Sheet::put(std::uint32_t row, std::uint32_t col, Cell cell) {
  if (row > addr::LAST_ROW || col > addr::LAST_COL) return;
  if (cell.empty_and_plain()) {
    cells.erase({row, col});
  } else {
    cells.set({row, col}, std::move(cell));
  }
}

void Sheet::set_input(std::uint32_t row, std::uint32_t col, Input in) {
  put(row, col, Cell{std::move(in), style(row, col)});
}

void Sheet::set_style(std::uint32_t row, std::uint32_t col, Style st) {
  put(row, col, Cell{input(row, col), std::move(st)});
}

std::optional<Area> Sheet::used() const {
  if (cells.empty()) return std::nullopt;
  Area a{cells.first_key()->row, std::numeric_limits<std::uint32_t>::max(),
         cells.last_key()->row, 0};
  cells.for_each([&](const Pos& p, const Cell&) {
    a.c0 = std::min(a.c0, p.col);
    a.c1 = std::max(a.c1, p.col);
  });
  return a;
}

std::optional<std::size_t> Sheet::table_at(std::uint32_t row, std::uint32_t col) const {
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const Area& a = tables[i].area;
    if (a.r0 <= row && row <= a.r1 && a.c0 <= col && col <= a.c1) return i;
  }
  return std::nullopt;
}

// ---- Workbook ---------------------------------------------------------------------------

namespace model {

constexpr std::string_view SHEET_WORD = "Sheet";

std::string_view sheet_word() noexcept { return engine_text(SHEET_WORD); }

}  // namespace model

Workbook Workbook::new_() {
  Workbook wb;
  wb.sheets.emplace_back(Text(std::string(model::sheet_word()) + " 1"));
  return wb;
}

std::optional<std::size_t> Workbook::sheet_index(std::string_view name) const {
  std::optional<std::string> lowered;  // computed once, only when a name is not ASCII
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string_view s = sheets[i].name.view();
    if (text::ascii_iequal(s, name)) return i;
    if (text::is_ascii(s) && text::is_ascii(name)) continue;  // lower-casing changes nothing more
    if (!lowered) lowered = plattform::to_lower(name);
    if (plattform::to_lower(s) == *lowered) return i;
  }
  return std::nullopt;
}

// ---- Sizes along one axis ---------------------------------------------------------------

namespace model {

float start(const Sizes& sizes, const Indices& hidden, std::uint32_t i, float d) {
  float b = 0;
  for (auto e : sizes.range(0, i)) b += e.value - d;
  float e = 0;
  for (std::uint32_t h : hidden.range(0, i)) {
    const float* s = sizes.get(h);
    e += s ? *s : d;
  }
  return d * static_cast<float>(i) + b - e;
}

std::uint32_t index_at(const Sizes& sizes, const Indices& hidden, float d, float x) {
  if (std::isnan(x)) x = 0;  // no offset at all reads as the origin
  struct Special {
    std::uint32_t index;
    float size;
  };
  std::vector<Special> special;
  special.reserve(sizes.size() + hidden.size());
  sizes.for_each([&](std::uint32_t k, float s) {
    if (!hidden.contains(k)) special.push_back({k, s});
  });
  hidden.for_each([&](std::uint32_t k) { special.push_back({k, 0.0f}); });
  auto by_index = [](const Special& a, const Special& b) { return a.index < b.index; };
  if (special.size() <= 20) {
    for (std::size_t i = 1; i < special.size(); ++i) {
      Special v = special[i];
      std::size_t j = i;
      for (; j > 0 && by_index(v, special[j - 1]); --j) special[j] = special[j - 1];
      special[j] = v;
    }
  } else {
    std::sort(special.begin(), special.end(), by_index);
  }

  std::uint64_t n = 0;
  float g = 0;
  for (const Special& s : special) {
    float l = static_cast<float>(s.index - n) * d + g;
    if (l > x) break;
    g = l + s.size;
    if (x < g) return s.index;
    n = std::uint64_t{s.index} + 1;
  }
  constexpr std::uint32_t MAX = std::numeric_limits<std::uint32_t>::max();
  float q = std::max(x - g, 0.0f) / d;
  std::uint64_t whole = !(q <= 4'294'967'040.0f) ? MAX : static_cast<std::uint64_t>(q);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n + whole, MAX));
}

}  // namespace model
}  // namespace cellaro::kern
