// Random inserts and deletes of rows and columns on a random two-sheet workbook: every
// reference must still point at the cell it pointed at, as tracked by a simple model.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>

#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t GRID_ROWS = 40;
constexpr std::uint32_t GRID_COLS = 10;

struct Place {
  std::size_t sheet = 0;
  std::int64_t row = 0;
  std::int64_t col = 0;
  bool alive = true;
};

// A formula LEFT+fid where LEFT is a reference to a target cell or a range.
struct Tracked {
  Place cell;                  // where the formula is
  std::optional<int> target;   // single reference: index into targets
  Place range_sheet;           // range: sheet and the corners below
  std::int64_t r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  bool range_alive = true;
  std::optional<std::string> qualifier;  // the sheet name as written, if any
};

struct Op {
  std::size_t sheet;
  bool rows;
  std::uint32_t first;
  std::int64_t by;
};

// The index rule of a simple model: where a coordinate goes, or dead.
std::optional<std::int64_t> move_index(std::int64_t p, const Op& op) {
  if (p < op.first) return p;
  if (op.by > 0) return p + op.by;
  std::int64_t n = -op.by;
  if (p < std::int64_t{op.first} + n) return std::nullopt;
  return p - n;
}

void move_place(Place& p, const Op& op) {
  if (!p.alive || p.sheet != op.sheet) return;
  auto q = move_index(op.rows ? p.row : p.col, op);
  if (!q) {
    p.alive = false;
    return;
  }
  (op.rows ? p.row : p.col) = *q;
}

void move_range(Tracked& t, const Op& op) {
  if (!t.range_alive || t.range_sheet.sheet != op.sheet) return;
  std::int64_t& s = op.rows ? t.r0 : t.c0;
  std::int64_t& e = op.rows ? t.r1 : t.c1;
  const std::int64_t f = op.first;
  if (op.by > 0) {
    if (s >= f) s += op.by;
    if (e >= f) e += op.by;
    return;
  }
  const std::int64_t n = -op.by;
  const bool s_in = s >= f && s < f + n, e_in = e >= f && e < f + n;
  if (s_in && e_in) {
    t.range_alive = false;
    return;
  }
  if (s_in) s = f; else if (s >= f + n) s -= n;
  if (e_in) e = f - 1; else if (e >= f + n) e -= n;
}

class World {
 public:
  explicit World(std::uint32_t seed) : rng_(seed) {
    wb_ = Workbook::new_();
    wb_.sheets[0].name = Text("Data");
    wb_.sheets.emplace_back(Text("Other Sheet"));
    std::map<std::pair<std::size_t, std::pair<std::uint32_t, std::uint32_t>>, bool> used;
    auto free_place = [&](std::size_t sheet) {
      for (;;) {
        auto r = pick(0, GRID_ROWS - 1), c = pick(0, GRID_COLS - 1);
        if (used.emplace(std::pair{sheet, std::pair{r, c}}, true).second) return Place{sheet, r, c, true};
      }
    };
    for (std::size_t sh = 0; sh < 2; ++sh) {
      for (int i = 0; i < 40; ++i) {
        Place p = free_place(sh);
        wb_.sheets[sh].set_input(static_cast<std::uint32_t>(p.row), static_cast<std::uint32_t>(p.col),
                                 Value::number(static_cast<double>(targets_.size())));
        targets_.push_back(p);
      }
    }
    for (std::size_t sh = 0; sh < 2; ++sh) {
      for (int i = 0; i < 30; ++i) {
        Tracked t;
        t.cell = free_place(sh);
        Expr left;
        if (pick(0, 2) != 0) {
          int target = static_cast<int>(pick(0, static_cast<std::uint32_t>(targets_.size() - 1)));
          t.target = target;
          const Place& p = targets_[static_cast<std::size_t>(target)];
          Ref r{std::nullopt, static_cast<std::uint32_t>(p.row), static_cast<std::uint32_t>(p.col),
                pick(0, 1) == 1, pick(0, 1) == 1};
          r.sheet = qualifier(t, p.sheet, sh);
          left = Expr::Ref{r};
        } else {
          std::size_t on = pick(0, 1);
          t.range_sheet = Place{on, 0, 0, true};
          t.r0 = pick(0, GRID_ROWS - 1);
          t.r1 = pick(static_cast<std::uint32_t>(t.r0), GRID_ROWS + 5);
          t.c0 = pick(0, GRID_COLS - 1);
          t.c1 = pick(static_cast<std::uint32_t>(t.c0), GRID_COLS + 2);
          Ref from{qualifier(t, on, sh), static_cast<std::uint32_t>(t.r0), static_cast<std::uint32_t>(t.c0),
                   false, false};
          Ref to{std::nullopt, static_cast<std::uint32_t>(t.r1), static_cast<std::uint32_t>(t.c1), true, true};
          left = Expr::Range{from, to};
        }
        const double fid = static_cast<double>(formulas_.size());
        wb_.sheets[sh].set_input(static_cast<std::uint32_t>(t.cell.row), static_cast<std::uint32_t>(t.cell.col),
                                 Formula::from_expr(Expr::binary(BinOp::Add, std::move(left), Expr::number(fid))));
        formulas_.push_back(t);
      }
    }
  }

  Op random_op() {
    Op op;
    op.sheet = pick(0, 1);
    op.rows = pick(0, 1) == 1;
    op.first = pick(0, op.rows ? GRID_ROWS + 4 : GRID_COLS + 2);
    op.by = static_cast<std::int64_t>(pick(1, 4)) * (pick(0, 1) ? 1 : -1);
    return op;
  }

  // A huge insertion that must be refused exactly when content lies at or after `first`.
  void refused_op(const Op& op) {
    const Workbook before = wb_;
    bool content = false;
    wb_.sheets[op.sheet].cells.for_each([&](const Pos& p, const Cell&) {
      content = content || (op.rows ? p.row : p.col) >= op.first;
    });
    auto r = wb_.shift(op.sheet, op.rows, op.first, op.by);
    ASSERT_EQ(r.has_value(), !content);
    if (!r) {
      for (std::size_t s = 0; s < 2; ++s) ASSERT_TRUE(same_root(wb_.sheets[s].cells, before.sheets[s].cells));
    } else {
      wb_ = before;  // accepted: drops only empty lines; go on from the old state
    }
  }

  void apply(const Op& op) {
    ASSERT_TRUE(wb_.shift(op.sheet, op.rows, op.first, op.by));
    for (Place& p : targets_) move_place(p, op);
    for (Tracked& t : formulas_) {
      move_place(t.cell, op);
      move_range(t, op);
    }
  }

  void check(const std::string& where) {
    std::size_t alive_targets = 0;
    for (std::size_t id = 0; id < targets_.size(); ++id) {
      const Place& p = targets_[id];
      if (!p.alive) continue;
      ++alive_targets;
      const Input& in = wb_.sheets[p.sheet].input(static_cast<std::uint32_t>(p.row), static_cast<std::uint32_t>(p.col));
      ASSERT_TRUE(std::holds_alternative<Value>(in)) << where;
      ASSERT_EQ(std::get<Value>(in), Value::number(static_cast<double>(id))) << where;
    }
    std::size_t alive_formulas = 0, constants = 0;
    for (const Sheet& s : wb_.sheets) {
      s.cells.for_each([&](const Pos&, const Cell& c) {
        if (std::holds_alternative<Formula>(c.input)) ++alive_formulas; else ++constants;
      });
    }
    ASSERT_EQ(constants, alive_targets) << where;

    std::size_t expected_formulas = 0;
    for (std::size_t fid = 0; fid < formulas_.size(); ++fid) {
      const Tracked& t = formulas_[fid];
      if (!t.cell.alive) continue;
      ++expected_formulas;
      const Input& in = wb_.sheets[t.cell.sheet].input(static_cast<std::uint32_t>(t.cell.row),
                                                       static_cast<std::uint32_t>(t.cell.col));
      const Formula* f = std::get_if<Formula>(&in);
      ASSERT_TRUE(f) << where << " formula " << fid;
      const auto* sum = f->expr->as<Expr::Binary>();
      ASSERT_TRUE(sum);
      ASSERT_EQ(sum->right->as<Expr::Number>()->value, static_cast<double>(fid)) << where;
      const Expr& left = *sum->left;
      const std::string what = where + " formula " + std::to_string(fid) + " " + f->text.str();
      if (t.target) {
        const Place& p = targets_[static_cast<std::size_t>(*t.target)];
        if (!p.alive) {
          ASSERT_TRUE(left.is<Expr::Error>()) << what;
          continue;
        }
        const auto* r = left.as<Expr::Ref>();
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->ref.row, p.row) << what;
        EXPECT_EQ(r->ref.col, p.col) << what;
        EXPECT_EQ(r->ref.sheet ? std::optional(r->ref.sheet->str()) : std::nullopt, t.qualifier) << what;
        // The reference reaches the target's value.
        std::size_t sheet = r->ref.sheet ? *wb_.sheet_index(r->ref.sheet->view()) : t.cell.sheet;
        EXPECT_EQ(std::get<Value>(wb_.sheets[sheet].input(r->ref.row, r->ref.col)),
                  Value::number(*t.target)) << what;
      } else {
        if (!t.range_alive) {
          ASSERT_TRUE(left.is<Expr::Error>()) << what;
          continue;
        }
        const auto* r = left.as<Expr::Range>();
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->from.row, t.r0) << what;
        EXPECT_EQ(r->from.col, t.c0) << what;
        EXPECT_EQ(r->to.row, t.r1) << what;
        EXPECT_EQ(r->to.col, t.c1) << what;
      }
    }
    ASSERT_EQ(alive_formulas, expected_formulas) << where;
  }

  Workbook& wb() { return wb_; }

 private:
  std::uint32_t pick(std::uint32_t lo, std::uint32_t hi) {
    return std::uniform_int_distribution<std::uint32_t>(lo, hi)(rng_);
  }

  // References to the other sheet must name it; own-sheet references sometimes do, in
  // another letter case.
  std::optional<Text> qualifier(Tracked& t, std::size_t target_sheet, std::size_t own) {
    std::string name = wb_.sheets[target_sheet].name.str();
    if (target_sheet == own) {
      if (pick(0, 3) != 0) return std::nullopt;
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    t.qualifier = name;
    return Text(name);
  }

  std::mt19937 rng_;
  Workbook wb_;
  std::vector<Place> targets_;
  std::vector<Tracked> formulas_;
};

TEST(EditShiftProperty, ReferencesFollowTheirCells) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    World w(seed);
    w.check("start");
    std::mt19937 rng(seed * 7919);
    for (int step = 0; step < 25; ++step) {
      Op op = w.random_op();
      if (rng() % 10 == 0) {
        op.by = addr::ROWS;  // pushes everything at or after first past the end
        w.refused_op(op);
        continue;
      }
      w.apply(op);
      w.check("seed " + std::to_string(seed) + " step " + std::to_string(step) + " sheet " +
              std::to_string(op.sheet) + (op.rows ? " rows " : " cols ") + std::to_string(op.first) + " by " +
              std::to_string(op.by));
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace cellaro::kern
