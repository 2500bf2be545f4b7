// cellaro-dump FILE: opens a workbook, recalculates it in English and prints one line per
// cell for differential tests against other programs. Keep the format stable:
//   sheet TAB A1 TAB input TAB kind TAB value TAB shown
// input: the typed value or "=" and the formula (English notation); kind: empty, number,
// text, bool, error; value: numbers in shortest round-trip form, TRUE/FALSE, errors in
// English. Tabs, line feeds, carriage returns and backslashes in texts are written as
// \t, \n, \r and \\. Cells that only hold a spilled array element have an empty input.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "kern/csv.h"
#include "kern/eval.h"
#include "kern/lang.h"
#include "kern/numfmt.h"
#include "kern/phrases.h"
#include "kern/xlsx/read.h"
#include "plattform/files.h"
#include "plattform/memory.h"
#include "plattform/read_budget.h"
#include "plattform/texts.h"
#include "plattform/watchdog.h"

namespace {

using namespace kern;

std::string raw(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "";
    case Value::Kind::Number: return fmt::format("{}", v.num());
    case Value::Kind::Text: return plattform::tsv_field(v.str().view());
    case Value::Kind::Bool: return v.flag() ? "TRUE" : "FALSE";
    case Value::Kind::Error: return std::string(v.err().english());
  }
  return "";
}

const char* kind(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "empty";
    case Value::Kind::Number: return "number";
    case Value::Kind::Text: return "text";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Error: return "error";
  }
  return "empty";
}

std::string input(const Input& in) {
  if (const Formula* f = std::get_if<Formula>(&in)) return plattform::tsv_field(f->display(Notation::english()));
  return raw(std::get<Value>(in));
}

// The lower-cased last extension of a path.
std::string extension_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext;
}

// A failure's words in the user's language. The file is read in English (its numbers and
// names must not follow the user), so a failure named by a key is worded again here.
std::string in_user_lang(const plattform::Error& e, Lang user) {
  if (e.key.empty()) return e.message;
  for (std::span<const plattform::TextRow> rows : {phrases(), plattform::read_budget_texts()})
    if (std::ranges::any_of(rows, [&](const plattform::TextRow& r) { return r.key == e.key; }))
      return plattform::fill(plattform::text_in(rows, e.key, user), e.args);
  return e.message;
}

// Now as a day number of the 1900 system.
double now_serial() {
  using namespace std::chrono;
  double secs = duration<double>(system_clock::now().time_since_epoch()).count();
  return 25569.0 + secs / 86400.0;
}

// Rows [from, to) of one sheet.
struct Batch {
  std::size_t sheet;
  std::uint32_t from;
  std::optional<std::uint32_t> to;  // none: to the end
};
constexpr std::size_t kBatchCells = 2048;

// The lines of a batch's cells: stored cells and the elements of spilled arrays merged in
// reading order, both maps walked as they are (no copy of a sheet of millions of cells).
void print_rows(const Workbook& wb, const Calc& calc, const Batch& batch, std::string& out) {
  const std::size_t s = batch.sheet;
  const Sheet& sheet = wb.sheets[s];
  const std::string name = plattform::tsv_field(sheet.name.view());
  auto cit = sheet.cells.lower_bound(Pos{batch.from, 0});
  auto sit = calc.spills.lower_bound(CellKey{s, batch.from, 0});
  auto in_batch = [&](Pos p) { return !batch.to || p.row < *batch.to; };
  auto spilled = [&]() -> std::optional<Pos> {
    if (sit == calc.spills.end() || sit.key().sheet != s) return std::nullopt;
    Pos p{sit.key().row, sit.key().col};
    return in_batch(p) ? std::optional<Pos>(p) : std::nullopt;
  };
  for (;;) {
    std::optional<Pos> sp = spilled();
    bool stored = cit != sheet.cells.end() && in_batch(cit.key());
    if (!stored && !sp) break;
    Pos p{};
    const Cell* c = nullptr;
    bool in_spill = false;
    if (stored && (!sp || !(*sp < cit.key()))) {
      p = cit.key();
      c = &(*cit).value;
      if (sp && *sp == p) {
        in_spill = true;
        ++sit;
      }
      ++cit;
    } else {
      p = *sp;
      in_spill = true;
      ++sit;
    }
    // Only formula cells and spilled elements have a computed value; a typed value is
    // taken from the cell in hand instead of being looked up again.
    const Value* typed = c && !in_spill ? std::get_if<Value>(&c->input) : nullptr;
    Value v = typed ? *typed : calc.value(wb, s, p.row, p.col);
    std::optional<std::string_view> code;
    if (c && c->style->format) code = c->style->format->view();
    const std::string shown_raw = raw(v);
    out += name;
    out += '\t';
    out += p.a1();
    out += '\t';
    if (typed) out += shown_raw;  // the typed value is the value
    else if (c) out += input(c->input);
    out += '\t';
    out += kind(v);
    out += '\t';
    out += shown_raw;
    out += '\t';
    out += plattform::tsv_field(numfmt::show(v, code).text);
    out += '\n';
  }
}

// Makes the texts of `count` batches on a few threads and writes them to stdout in order,
// holding a few at a time. Without threads to be had, here one after the other.
void write_in_order(std::size_t count, const std::function<void(std::size_t, std::string&)>& make) {
  const std::size_t threads = std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 1u), 5) - 1;
  const std::size_t window = 2 * std::max<std::size_t>(threads, 1);
  std::vector<std::string> slots(window);
  std::vector<char> ready(window, 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0, written = 0;
  auto work = [&] {
    for (;;) {
      std::size_t b;
      std::string text;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return next == count || next < written + window; });
        if (next == count) return;
        b = next++;
        text = std::move(slots[b % window]);  // written out already: its room is reused
      }
      text.clear();
      make(b, text);
      {
        std::lock_guard lock(mutex);
        slots[b % window] = std::move(text);
        ready[b % window] = 1;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> running;
  for (std::size_t t = 0; t < threads; ++t) {
    try {
      running.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (running.empty()) {
    std::string text;
    for (std::size_t b = 0; b < count; ++b) {
      text.clear();
      make(b, text);
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return;
  }
  for (std::size_t b = 0; b < count; ++b) {
    const std::size_t i = b % window;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return ready[i] != 0; });
    }
    // The slot is this thread's until it is counted as written.
    std::fwrite(slots[i].data(), 1, slots[i].size(), stdout);
    {
      std::lock_guard lock(mutex);
      ready[i] = 0;
      ++written;
    }
    changed.notify_all();
  }
  for (std::thread& t : running) t.join();
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = plattform::tool_args(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: cellaro-dump [--time-limit SECONDS] FILE\n");
    return 2;
  }
  const double seconds = args->seconds;
  const char* file = args->file;
  plattform::start_with_huge_pages(argv);
  plattform::keep_freed_memory();
  const Lang user = plattform::chosen_lang();
  set_lang(Lang::En);
  plattform::set_interface_lang(plattform::Lang::En);
  const std::string ext = extension_of(file);
  const bool text = ext == "csv" || ext == "tsv" || ext == "txt";
  plattform::Watchdog watchdog(seconds, fmt::format("cellaro-dump: {}: stopped after the time limit of {} s", file, seconds));
  auto bytes = plattform::read_file(file, text ? csv::MAX_READ : std::uint64_t{1} << 30);
  if (!bytes && text && bytes.error().kind == plattform::ErrorKind::TooLarge)
    bytes = tl::unexpected(plattform::too_large_to_open_bytes(csv::MAX_READ));
  if (!bytes) {
    std::fprintf(stderr, "cellaro-dump: %s: %s\n", file, in_user_lang(bytes.error(), user).c_str());
    return 1;
  }
  auto wb = text ? csv::load(*bytes, "Sheet1", 2000) : plattform::guarded_read([&] { return xlsx::read(*bytes); });
  bytes->clear();
  bytes->shrink_to_fit();
  if (!wb) {
    std::fprintf(stderr, "cellaro-dump: %s: %s\n", file, in_user_lang(wb.error(), user).c_str());
    return 1;
  }
  // The recalculation watches the time limit and gives up there.
  std::optional<Calc> done;
  {
    eval::CancelScope cancel(watchdog.flag());
    done = eval::recalc(*wb, Calc{}, Clock{now_serial(), 1});
  }
  if (watchdog.fired()) {
    std::fprintf(stderr, "cellaro-dump: %s: the recalculation was stopped after the time limit of %g s\n", file, seconds);
    return 1;
  }
  Calc calc = std::move(*done);
  // Out of steps: the cells it did not finish are printed with their #CALC!, and the reason
  // goes to stderr.
  if (calc.stopped) std::fprintf(stderr, "cellaro-dump: %s: %s\n", file, in_user_lang(*calc.stopped, user).c_str());

  // The lines of a few thousand cells at a time, written on several threads and printed in
  // order: formatting the shown texts is as long as the rest of the run after reading.
  std::vector<Batch> batches;
  for (std::size_t s = 0; s < wb->sheets.size(); ++s) {
    const auto& cells = wb->sheets[s].cells;
    std::uint32_t from = 0;
    for (std::size_t i = kBatchCells; i < cells.size(); i += kBatchCells) {
      const std::uint32_t row = cells.nth(i).key().row;
      if (row > from) batches.push_back({s, from, row}), from = row;
    }
    batches.push_back({s, from, std::nullopt});
  }
  write_in_order(batches.size(), [&](std::size_t b, std::string& out) { print_rows(*wb, calc, batches[b], out); });
  return 0;
}

