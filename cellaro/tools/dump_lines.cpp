#include "dump_lines.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "plattform/watchdog.h"

namespace dump {

namespace {

using namespace cellaro::kern;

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

}  // namespace

std::vector<Batch> batches(const Workbook& wb, std::size_t cells) {
  std::vector<Batch> out;
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    const auto& stored = wb.sheets[s].cells;
    std::uint32_t from = 0;
    for (std::size_t i = cells; i < stored.size(); i += cells) {
      const std::uint32_t row = stored.nth(i).key().row;
      if (row > from) out.push_back({s, from, row}), from = row;
    }
    out.push_back({s, from, std::nullopt});
  }
  return out;
}

// Both maps are walked as they are (no copy of a sheet of millions of cells).
void print_rows(const Workbook& wb, const Calc& calc, const Batch& batch, std::string& out, const Spill& spill,
                std::size_t hold) {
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
    if (out.size() >= hold) spill(out);
  }
}

void write_in_order(std::size_t count, std::size_t threads,
                    const std::function<void(std::size_t, std::string&, const Spill&)>& make,
                    const std::function<void(std::string_view)>& write) {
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
      // Once the batches before this one are written, the writer waits for this one's
      // slot and writes nothing else: the output is this thread's until the slot is ready.
      const Spill spill = [&, b](std::string& t) {
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return written == b; });
        }
        write(t);
        t.clear();
      };
      make(b, text, spill);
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
    const Spill spill = [&](std::string& t) {
      write(t);
      t.clear();
    };
    for (std::size_t b = 0; b < count; ++b) {
      text.clear();
      make(b, text, spill);
      write(text);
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
    write(slots[i]);
    {
      std::lock_guard lock(mutex);
      ready[i] = 0;
      ++written;
    }
    changed.notify_all();
  }
  for (std::thread& t : running) t.join();
}

}  // namespace dump
