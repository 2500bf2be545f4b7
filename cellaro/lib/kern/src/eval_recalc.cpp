// Recalculation: the memoised pull of every formula cell, circular references, the
// deferral loop that keeps long chains off the stack, and the placing of spilled arrays.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "eval_internal.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"

namespace cellaro::kern {

// ---- One formula cell -----------------------------------------------------------------------

Val Ctx::formula(std::size_t s, std::uint32_t r, std::uint32_t c, const Expr& e) {
  eval::detail::poll_cancel();
  const CellKey key{s, r, c};
  if (const Value* done = memo_.get(key)) return *done;
  if (!memo_arrays_.empty())
    if (const ArrayRef* done = memo_arrays_.get(key)) return *done;
  if (in_progress_.contains(key)) {
    // The formula reads itself through a circle of references.
    if (std::find(circular_.begin(), circular_.end(), key) == circular_.end())
      circular_.push_back(key);
    return CellError::Circ;
  }
  if (depth_ > 0) return evaluate(key, e);

  // Top level: cells cut off by the nesting limit are evaluated first, each on a fresh
  // budget, while the cells that wait for them are marked in progress.
  std::vector<CellKey> waiting;
  CellKey current = key;
  Val x = evaluate(key, e);
  for (;;) {
    if (auto d = std::exchange(deferred_, std::nullopt)) {
      in_progress_.set(current, true);
      waiting.push_back(current);
      current = *d;
    } else {
      if (waiting.empty()) return x;
      current = waiting.back();
      waiting.pop_back();
      in_progress_.erase(current);
    }
    if (current == key) {
      x = evaluate(key, e);
    } else {
      const Cell* cl = wb_.sheets[current.sheet].cell(current.row, current.col);
      const Formula* f = cl ? std::get_if<Formula>(&cl->input) : nullptr;
      x = f && f->expr ? evaluate(current, *f->expr) : Val();
    }
  }
}

Val Ctx::evaluate(const CellKey& key, const Expr& e) {
  if (deferred_ || depth_ >= MAX_DEPTH) {
    if (!deferred_) deferred_ = key;
    return CellError::Calc;
  }
  in_progress_.set(key, true);
  const std::size_t saved_sheet = sheet;
  const std::uint32_t saved_row = row, saved_col = col;
  std::vector<std::pair<Text, Val>> saved_bindings = std::move(bindings);
  bindings.clear();
  // Each formula is of one value or of arrays by itself, whatever reads it.
  const bool saved_one_value = std::exchange(one_value_, false);
  const unsigned saved_array_args = std::exchange(array_args_, 0u);
  const std::optional<std::size_t> saved_names_of = std::exchange(names_of_, std::nullopt);
  sheet = key.sheet;
  row = key.row;
  col = key.col;
  ++depth_;

  Val v = eval(e);
  switch (v.kind()) {
    case Val::Kind::Value: break;
    case Val::Kind::Array:
      if (v.array()->rows == 1 && v.array()->cols == 1) v = v.array()->values.front();
      break;
    case Val::Kind::Range: {
      Region g = v.range();
      if (g.single()) v = cell(g.sheet, g.area.r0, g.area.c0);
      else v = area_array(g.sheet, g.area);
      break;
    }
    case Val::Kind::Lambda: v = CellError::Calc; break;
  }

  // An array that stays one is saved as a dynamic-array formula, spilled or not.
  if (v.is_array()) arrayed_.set(key, true);
  one_value_ = saved_one_value;
  array_args_ = saved_array_args;
  names_of_ = saved_names_of;
  --depth_;
  sheet = saved_sheet;
  row = saved_row;
  col = saved_col;
  bindings = std::move(saved_bindings);
  in_progress_.erase(key);
  if (!deferred_) {  // a provisional result is not kept
    if (v.is_array()) memo_arrays_.set(key, v.array());
    else memo_.set(key, v.value());
  }
  return v;
}

// ---- Passes and placing -------------------------------------------------------------------------

namespace eval {
namespace {

// Whether a cell of the sheet blocks a spill: a formula or a value other than empty.
bool blocks(const Cell& c) {
  const Value* v = std::get_if<Value>(&c.input);
  return v == nullptr || !v->is_empty();
}

class Placer {
 public:
  explicit Placer(const Workbook& wb, Calc& out) : wb_(wb), out_(out) {}

  void place(const CellKey& key, const Val& v) {
    if (!v.is_array()) {
      out_.values.set(key, v.is_value() ? v.value() : Value::error(CellError::Calc));
      return;
    }
    const Array& a = *v.array();
    bool fits = a.rows >= 1 && a.cols >= 1 && key.row + a.rows <= addr::ROWS &&
                key.col + a.cols <= addr::COLS;
    if (!fits) {
      out_.values.set(key, Value::error(a.rows == 0 ? CellError::Calc : CellError::Spill));
      return;
    }
    Area area{key.row, key.col, static_cast<std::uint32_t>(key.row + a.rows - 1),
              static_cast<std::uint32_t>(key.col + a.cols - 1)};
    if (!is_free(key, area)) {
      out_.values.set(key, Value::error(CellError::Spill));
      return;
    }
    for (std::uint32_t i = area.r0; i <= area.r1; ++i)
      for (std::uint32_t j = area.c0; j <= area.c1; ++j) {
        out_.values.set({key.sheet, i, j}, a.get(i - area.r0, j - area.c0));
        if (i == key.row && j == key.col) continue;
        claimed_.set({key.sheet, i, j}, true);
        spilled_.push_back({CellKey{key.sheet, i, j}, Pos{key.row, key.col}});
      }
    if (a.rows * a.cols > 1) out_.areas.set(key, area);
  }

  // The ordered spill map of everything placed.
  SpillMap finish() {
    std::sort(spilled_.begin(), spilled_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    return SpillMap::from_sorted(spilled_);
  }

 private:
  // Row by row in reading order; the first taken position ends the test.
  bool is_free(const CellKey& key, const Area& area) const {
    const auto& cells = wb_.sheets[key.sheet].cells;
    for (std::uint32_t i = area.r0; i <= area.r1; ++i) {
      // Stored cells of this row inside the area, found by seeking rather than probing.
      std::uint32_t next_stored = addr::COLS;
      auto it = cells.lower_bound({i, area.c0});
      auto advance = [&] {
        while (it != cells.end() && it.key().row == i && it.key().col <= area.c1) {
          Pos p = it.key();
          bool anchor = i == key.row && p.col == key.col;
          if (!anchor && blocks((*it).value)) {
            next_stored = p.col;
            return;
          }
          ++it;
        }
        next_stored = addr::COLS;
      };
      advance();
      for (std::uint32_t j = area.c0; j <= area.c1; ++j) {
        if (i == key.row && j == key.col) continue;
        if (j == next_stored) return false;
        if (!claimed_.empty() && claimed_.contains({key.sheet, i, j})) return false;
      }
    }
    return true;
  }

  const Workbook& wb_;
  Calc& out_;
  CellMap<bool> claimed_;
  std::vector<std::pair<CellKey, Pos>> spilled_;
};

}  // namespace

namespace {
constexpr std::string_view STEPS_SPENT =
    "The formulas need more work than one recalculation may do; the cells not finished show {}.";
constexpr std::string_view NAMES_TOO_DEEP =
    "Defined names refer to each other more than {} levels deep; the cells that use them show {}.";
Calc recalc_passes(const Workbook& wb, const Calc& previous, Clock clock);
}  // namespace

Calc recalc(const Workbook& wb, const Calc& previous, Clock clock) {
  try {
    return recalc_passes(wb, previous, clock);
  } catch (const detail::Cancelled&) {
    return previous;  // stopped: the previous results stay
  }
}

namespace {

Calc recalc_passes(const Workbook& wb, const Calc& previous, Clock clock) {
  std::optional<RecalcBudget> budget;
  if (!RecalcBudget::open()) budget.emplace();
  std::optional<StepBudget> steps;
  if (!StepBudget::open()) steps.emplace();
  SpillMap in_force = previous.spills;
  Calc result;
  // Sized once: growing maps of a million entries step by step costs more than the walk.
  std::size_t formulas = 0;
  for (const Sheet& sheet : wb.sheets)
    sheet.cells.for_each([&](const Pos&, const Cell& c) { formulas += std::holds_alternative<Formula>(c.input); });
  KeptColumns kept = previous.kept;
  for (int pass = 1; pass <= 3; ++pass) {
    // The evaluation's memo becomes the map of values: each formula's single value is
    // already there under its cell, so no second copy of a million results is made.
    Calc next;
    CellMap<ArrayRef> arrays;
    bool out_of_steps = false;
    bool names_too_deep = false;
    {
      Ctx ctx(wb, in_force, clock);
      ctx.expect_formulas(formulas);
      ctx.reuse(kept);
      try {
        for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
          wb.sheets[s].cells.for_each([&](const Pos& p, const Cell& c) {
            const auto* f = std::get_if<Formula>(&c.input);
            if (f != nullptr && f->expr) (void)ctx.formula(s, p.row, p.col, *f->expr);
          });
        }
      } catch (const detail::OutOfSteps&) {
        // The context was left halfway; only its finished results are taken.
        out_of_steps = true;
      }
      names_too_deep = ctx.names_too_deep();
      next.arrayed = ctx.take_arrayed();
      next.circular = ctx.take_circular();
      next.kept = ctx.kept_columns();
      next.values = ctx.take_values();
      arrays = ctx.take_arrays();
    }
    if (out_of_steps) {
      const Value unfinished = Value::error(CellError::Calc);
      for (std::size_t s = 0; s < wb.sheets.size(); ++s)
        wb.sheets[s].cells.for_each([&](const Pos& p, const Cell& c) {
          const auto* f = std::get_if<Formula>(&c.input);
          const CellKey key{s, p.row, p.col};
          if (f != nullptr && f->expr && !next.values.contains(key) && !arrays.contains(key))
            next.values.set(key, unfinished);
        });
      next.stopped = failure(plattform::ErrorKind::TooLarge, STEPS_SPENT,
                             {std::string(CellError(CellError::Calc).local())});
    }
    if (names_too_deep && !next.stopped)
      next.stopped = failure(plattform::ErrorKind::TooLarge, NAMES_TOO_DEEP,
                             {std::to_string(Ctx::MAX_NAME_DEPTH), std::string(CellError(CellError::Calc).local())});
    // Arrays are placed in reading order, so that the first of two overlapping ones spills.
    Placer placer(wb, next);
    for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
      wb.sheets[s].cells.for_each([&](const Pos& p, const Cell& c) {
        const auto* f = std::get_if<Formula>(&c.input);
        if (f == nullptr) return;
        const CellKey key{s, p.row, p.col};
        if (!f->expr) next.values.set(key, Value());
        else if (!arrays.empty())
          if (const ArrayRef* a = arrays.get(key)) placer.place(key, *a);
      });
    }
    next.spills = placer.finish();
    kept = next.kept;
    // Out of steps, a further pass would find every cell unfinished.
    bool settled = out_of_steps || next.spills == in_force;
    result = std::move(next);
    if (settled) break;
    in_force = result.spills;
  }
  return result;
}

}  // namespace

// ---- On a thread with a large stack ---------------------------------------------------------------

namespace detail {
namespace {

struct Job {
  const Workbook* wb;
  const Calc* previous;
  Clock clock;
  Lang lang;
  Faults* faults;
  std::optional<Calc> result;
  bool out_of_memory = false;  // the same work again would run out again
  const std::atomic<bool>* cancel = nullptr;  // the calling thread's, for the worker
  std::optional<std::uint64_t> steps;         // what the calling thread's budget has left
};

void run(Job& job) {
  LangScope scope(job.lang);
  std::optional<CancelScope> cancel;
  if (job.cancel) cancel.emplace(*job.cancel);
  std::optional<StepBudget> steps;
  if (job.steps) steps.emplace(*job.steps);
  if (job.faults->throws > 0) {
    --job.faults->throws;
    throw std::runtime_error("rehearsed fault");
  }
  if (job.faults->out_of_memory > 0) {
    --job.faults->out_of_memory;
    throw std::bad_alloc();
  }
  job.result = recalc(*job.wb, *job.previous, job.clock);
}

void* thread_main(void* p) {
  Job& job = *static_cast<Job*>(p);
  try {
    run(job);
  } catch (const std::bad_alloc&) {
    job.result.reset();
    job.out_of_memory = true;
  } catch (...) {
    job.result.reset();
  }
  return nullptr;
}

bool on_thread(Job& job, std::size_t stack) {
  if (job.faults->no_thread) return false;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t t;
  bool started = pthread_attr_setstacksize(&attr, stack) == 0 &&
                 pthread_create(&t, &attr, &thread_main, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) return false;
  pthread_join(t, nullptr);
  return job.result.has_value();
}

}  // namespace

plattform::Result<Calc> recalc_guarded(const Workbook& wb, const Calc& previous,
                                               Clock clock, std::size_t stack, Faults faults) {
  Job job{&wb, &previous, clock, lang(), &faults, std::nullopt, false, CancelScope::current(),
          StepBudget::left()};
  auto cancelled = [&] { return job.cancel && job.cancel->load(std::memory_order_relaxed); };
  if (on_thread(job, stack) && !cancelled()) return std::move(*job.result);
  // The thread could not start or failed: the same work on the calling thread, unless it
  // ran out of memory (it would again) or was stopped.
  try {
    if (job.out_of_memory || cancelled()) throw Cancelled{};
    run(job);
    if (cancelled()) throw Cancelled{};
    return std::move(*job.result);
  } catch (...) {
    return tl::unexpected(failure(plattform::ErrorKind::Failed, "The recalculation failed; the previous results are kept."));
  }
}

}  // namespace detail

plattform::Result<Calc> recalc_on_thread(const Workbook& wb, const Calc& previous,
                                                 Clock clock) {
  return detail::recalc_guarded(wb, previous, clock, THREAD_STACK, {});
}

}  // namespace eval
}  // namespace cellaro::kern
