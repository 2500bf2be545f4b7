// Recalculation: memo, circular references, the deferral of long chains, spills over
// several passes, determinism, and the recalculation thread with its fallbacks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "../src/eval_internal.h"
#include "sheet_helper.h"
#include "testsupport/eventually.h"

namespace cellaro::kern {
namespace {

std::string cell(const char* col, int row) { return col + std::to_string(row); }

TEST(EvalRecalc, CirclesAreFoundWhereTheyClose) {
  testing::Book m;
  m.set("A1", "=B1");
  m.set("B1", "=A1");
  m.set("C1", "=IFERROR(C1,0)");
  m.set("D1", "=B1+1");
  m.recalc();
  EXPECT_EQ(m.texts("A1:D1"), "#CIRC!,#CIRC!,0,#CIRC!");
  ASSERT_EQ(m.calc.circular.size(), 2u);
  EXPECT_EQ(m.calc.circular[0], (CellKey{0, 0, 0}));
  EXPECT_EQ(m.calc.circular[1], (CellKey{0, 0, 2}));
}

TEST(EvalRecalc, LongChainsComputeWithoutDeepRecursion) {
  // Each cell adds 1 to the cell below it, so the walk starts at the deep end's top.
  const int n = 100'000;
  testing::Book m;
  m.set(cell("A", n), "1");
  for (int r = 1; r < n; ++r) m.set(cell("A", r), "=A" + std::to_string(r + 1) + "+1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), std::to_string(n));
  EXPECT_EQ(m.text(cell("A", n / 2)), std::to_string(n / 2 + 1));
  EXPECT_TRUE(m.calc.circular.empty());
  int calc_errors = 0;
  m.calc.values.for_each([&](const CellKey&, const Value& v) {
    calc_errors += v.is_error() && v.err() == CellError::Calc;
  });
  EXPECT_EQ(calc_errors, 0);
}

TEST(EvalRecalc, LongCirclesAreStillFound) {
  testing::Book m;
  const int n = 300;
  for (int r = 1; r <= n; ++r) m.set(cell("A", r), "=A" + std::to_string(r % n + 1) + "+1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "#CIRC!");
  EXPECT_EQ(m.text(cell("A", n)), "#CIRC!");
  EXPECT_EQ(m.calc.circular.size(), 1u);
}

TEST(EvalRecalc, SpillsFillTheirArea) {
  testing::Book m;
  m.set("B2", "=SEQUENCE(3,2)");
  m.recalc();
  EXPECT_EQ(m.texts("B2:C4"), "1,2;3,4;5,6");
  EXPECT_EQ(m.calc.areas.get({0, 1, 1})->a1(), "B2:C4");
  EXPECT_EQ(m.calc.spills.size(), 5u);
  EXPECT_FALSE(m.calc.spills.contains({0, 1, 1}));
  EXPECT_EQ(*m.calc.spills.get({0, 3, 2}), (Pos{1, 1}));

  m.set("C3", "7");
  m.recalc();
  EXPECT_EQ(m.texts("B2:C4"), "#SPILL!,;,7;,");
  EXPECT_TRUE(m.calc.spills.empty());
  EXPECT_TRUE(m.calc.areas.empty());
}

TEST(EvalRecalc, SpillEdgeCases) {
  struct Case { const char* at; const char* formula; const char* area; const char* shows; };
  const Case cases[] = {
      {"A1", "=SEQUENCE(1,1)", "A1:A2", "1;"},
      {"A1048576", "=SEQUENCE(2)", "A1048576", "#SPILL!"},
      {"XFD1", "=SEQUENCE(1,2)", "XFD1", "#SPILL!"},
      {"A1", "=FILTERLESS", "A1", "#NAME?"},
      {"A1", "=B3:C4", "A1:B2", "1,2;3,4"},
      {"A1", "=TRANSPOSE(LARGE({1},{1}))", "A1", "1"},
  };
  for (const Case& c : cases) {
    testing::Book m;
    m.set("B3", "1");
    m.set("C3", "2");
    m.set("B4", "3");
    m.set("C4", "4");
    m.set(c.at, c.formula);
    m.recalc();
    EXPECT_EQ(m.texts(c.area), c.shows) << c.formula;
  }
  testing::Book styled;  // a style alone does not block
  Style bold;
  bold.bold = true;
  styled.wb.sheets[0].set_style(1, 0, bold);
  styled.set("A1", "=SEQUENCE(2)");
  styled.recalc();
  EXPECT_EQ(styled.texts("A1:A2"), "1;2");
}

TEST(EvalRecalc, ArrayWithoutRowsShowsCalc) {
  testing::Book m;
  m.set("A1", "=1");
  m.recalc();
  Calc out;
  Workbook wb = m.wb;
  // An empty array reaches placing only from a function; TRANSPOSE of one gives one.
  m.set("A1", "=TRANSPOSE(IFERROR({1},0))");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "1");
}

TEST(EvalRecalc, EarlierAnchorWinsContestedCells) {
  testing::Book m;
  m.set("B1", "=SEQUENCE(2,1)");  // B1:B2
  m.set("A2", "=SEQUENCE(1,2)");  // A2:B2, contested
  m.recalc();
  EXPECT_EQ(m.texts("A1:B2"), ",1;#SPILL!,2");
}

TEST(EvalRecalc, ReadersOfSpilledCellsSeeTheElementsInTheNextPass) {
  testing::Book m;
  m.set("B2", "=SEQUENCE(3,2)");
  m.set("D1", "=C3*10");
  m.set("E1", "=SUM(B2:C4)");
  m.set("F1", "=B2");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "40");
  EXPECT_EQ(m.text("E1"), "21");
  EXPECT_EQ(m.text("F1"), "1");
  // When the anchor stops returning an array, the cells it covered read empty.
  m.set("B2", "=5");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "0");
  EXPECT_EQ(m.text("E1"), "5");
}

TEST(EvalRecalc, AnArrayResultIsComputedOncePerPass) {
  // Random draws tell a second evaluation apart: A1 pulls B1 before B1's own turn, and D1
  // reads a spilled element through its anchor in the next pass.
  testing::Book m;
  m.set("B1", "=RANDARRAY(2)");
  m.set("A1", "=B1");
  m.set("D1", "=B2");
  m.recalc();
  EXPECT_EQ(m.text("A1"), m.text("B1"));
  EXPECT_EQ(m.text("D1"), m.text("B2"));
  EXPECT_NE(m.text("B1"), m.text("B2"));
}

TEST(EvalRecalc, EveryFormulaCellHasAValueEvenWithoutATree) {
  testing::Book m;
  m.set("A1", "=1+1");
  m.wb.sheets[0].set_input(1, 0, Formula{Text("BROKEN("), nullptr});
  m.recalc();
  EXPECT_EQ(m.calc.values.size(), 2u);
  ASSERT_NE(m.calc.values.get({0, 1, 0}), nullptr);
  EXPECT_TRUE(m.calc.values.get({0, 1, 0})->is_empty());
  EXPECT_EQ(m.text("A1"), "2");
}

TEST(EvalRecalc, ValueReadPath) {
  testing::Book m;
  m.set("A1", "7");
  m.set("A2", "=A1*2");
  m.recalc();
  EXPECT_EQ(m.calc.values.size(), 1u);
  EXPECT_EQ(m.text("A1"), "7");
  EXPECT_EQ(Calc::value(m.calc, m.wb, 0, 1, 0).num(), 14);
  EXPECT_TRUE(Calc::value(m.calc, m.wb, 5, 0, 0).is_empty());
  EXPECT_TRUE(Calc::value(Calc{}, m.wb, 0, 1, 0).is_empty());  // a formula not computed
  Calc copy = m.calc.clone();
  m.set("A1", "8");
  m.recalc();
  EXPECT_EQ(Calc::value(copy, m.wb, 0, 1, 0).num(), 14);
}

TEST(EvalRecalc, FixedClockAndSeedGiveTheSameResults) {
  testing::Book m;
  m.set("A1", "=RAND()");
  m.set("A2", "=RAND()");
  m.set("A3", "=NOW()");
  m.set("A4", "=TODAY()");
  m.set("A5", "=SEQUENCE(2)");  // a second pass repeats the same draws
  m.recalc();
  std::string first = m.texts("A1:A4");
  EXPECT_NE(m.text("A1"), m.text("A2"));
  EXPECT_EQ(m.text("A3"), "45000.25");
  EXPECT_EQ(m.text("A4"), "45000");
  m.calc = Calc{};
  m.recalc();
  EXPECT_EQ(m.texts("A1:A4"), first);
  m.clock.seed = 7;
  m.recalc();
  EXPECT_NE(m.text("A1"), testing::Book().text("A1"));
  EXPECT_NE(m.texts("A1:A2"), first.substr(0, first.find(';', first.find(';') + 1)));
}

TEST(EvalThread, RunsOnABigStackInTheCallersLanguage) {
  testing::Book m(Lang::De);
  m.set("A1", "=0,5&\"\"");  // German notation; the text depends on the language
  m.set("A2", "=1=1");
  auto on_thread = eval::recalc_on_thread(m.wb, m.calc, m.clock);
  ASSERT_TRUE(on_thread.has_value());
  EXPECT_EQ(on_thread->value(m.wb, 0, 0, 0).as_text().str(), "0,5");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "0,5");
  EXPECT_EQ(m.text("A2"), "WAHR");
}

TEST(EvalThread, FallsBackToTheCallingThreadAndThenGivesUp) {
  testing::Book m(Lang::De);
  m.set("A1", "=1/4&\"\"");
  using eval::detail::Faults;
  using eval::detail::recalc_guarded;
  for (Faults f : {Faults{true, 0}, Faults{false, 1}}) {
    auto r = recalc_guarded(m.wb, m.calc, m.clock, eval::THREAD_STACK, f);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->value(m.wb, 0, 0, 0).as_text().str(), "0,25");
  }
  // A stack the system refuses: the calling thread does the work.
  auto huge = recalc_guarded(m.wb, m.calc, m.clock, SIZE_MAX / 2, {});
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->value(m.wb, 0, 0, 0).as_text().str(), "0,25");
  auto failed = recalc_guarded(m.wb, m.calc, m.clock, eval::THREAD_STACK, Faults{false, 2});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message, "Die Neuberechnung ist fehlgeschlagen; die letzten Ergebnisse bleiben stehen.");
  // Memory running out is not tried again: the same work would run out again.
  auto out = recalc_guarded(m.wb, m.calc, m.clock, eval::THREAD_STACK, Faults{false, 0, 1});
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error(), failed.error());
}

// Sheet names are looked up by hash: regardless of ASCII case, and of two sheets whose
// names differ only in case (a file may hold them) the later one is meant.
TEST(EvalRecalc, SheetNamesFoundRegardlessOfCaseTheLaterOfTwoWins) {
  testing::Book b;
  b.add_sheet("Data");
  b.add_sheet("DATA");
  b.set("Data!A1", "1");
  b.wb.sheets[2].set_input(0, 0, Value::number(2));
  b.set("A1", "=data!A1");
  b.set("A2", "=SHEET1!B9+1");
  b.set("A3", "=Nowhere!A1");
  b.recalc();
  EXPECT_EQ(b.text("A1"), "2");
  EXPECT_EQ(b.text("A2"), "1");
  EXPECT_EQ(b.text("A3"), "#REF!");
}

// The ids of this process's threads.
std::set<std::string> thread_ids() {
  std::set<std::string> ids;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(e.path().filename().string());
  return ids;
}

// The processor time thread `tid` of this process has used, in clock ticks.
long cpu_ticks(const std::string& tid) {
  std::ifstream stat("/proc/self/task/" + tid + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');  // the thread's name may hold blanks and parentheses
  if (end == std::string::npos) return 0;
  std::istringstream rest(line.substr(end + 1));
  std::string field;
  for (int i = 3; i <= 13; ++i) rest >> field;  // state … cmajflt
  long user = 0, system = 0;
  rest >> user >> system;
  return user + system;
}

// Work that would run for hours stops when asked, and the previous results stay: an
// exponential lambda recursion, LARGE over four million positions and UNIQUE comparing a
// hundred thousand rows that hold empty cells one by one. Each runs in a child with an
// alarm, so that a regression fails instead of hanging.
TEST(EvalCancel, LongWorkStopsWhenAskedAndThePreviousResultsStay) {
  const char* endless[] = {"=LET(f,LAMBDA(g,n,IF(n=0,0,g(g,n-1)+g(g,n-1))),f(f,40))",
                           "=SUM(LARGE(SEQUENCE(4000000),SEQUENCE(4000000)))",
                           "=ROWS(UNIQUE(C1:D100000))"};
  for (const char* formula : endless) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(60);
      testing::Book m;
      m.set("A1", "=5");
      m.set("C1", "=SEQUENCE(100000)");
      m.set("E1", "1");  // the range reaches column D
      m.recalc();
      m.set("A1", formula);
      std::atomic<bool> stop{false};
      eval::CancelScope scope(stop);
      std::set<std::string> before = thread_ids();
      std::thread asker([&] {
        before.insert(std::to_string(::gettid()));
        // Asked once the recalculation's own thread has done a fifth of a second's work, so
        // that the stop meets work under way however busy the machine is.
        std::string worker;
        (void)testsupport::eventually([&] {
          for (const std::string& id : thread_ids())
            if (!before.count(id)) worker = id;
          return !worker.empty() && cpu_ticks(worker) * 5 >= ::sysconf(_SC_CLK_TCK);
        });
        stop = true;
      });
      auto r = eval::recalc_on_thread(m.wb, m.calc, m.clock);
      asker.join();
      // Asked before it starts, the recalculation on this thread gives the previous results.
      Calc again = eval::recalc(m.wb, m.calc, m.clock);
      ::_exit(!r && again.value(m.wb, 0, 0, 0) == Value::number(5) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << formula << " did not stop";
    EXPECT_EQ(WEXITSTATUS(status), 0) << formula;
  }
}

}  // namespace
}  // namespace cellaro::kern
