// cellaro-dump FILE: opens a workbook, recalculates it in English and prints one line per
// cell for differential tests against other programs. Keep the format stable:
//   sheet TAB A1 TAB input TAB kind TAB value TAB shown
// input: the typed value or "=" and the formula (English notation); kind: empty, number,
// text, bool, error; value: numbers in shortest round-trip form, TRUE/FALSE, errors in
// English. Tabs, line feeds, carriage returns and backslashes in texts are written as
// \t, \n, \r and \\. Cells that only hold a spilled array element have an empty input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "dump_lines.h"
#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/files.h"
#include "plattform/memory.h"
#include "plattform/read_budget.h"
#include "plattform/signals.h"
#include "plattform/catalogue.h"
#include "plattform/watchdog.h"

namespace {

using namespace cellaro::kern;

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
  static const plattform::Catalogue texts{phrases(), plattform::read_budget_texts()};
  return texts.words(e, user);
}

// Now as a day number of the 1900 system.
double now_serial() {
  using namespace std::chrono;
  double secs = duration<double>(system_clock::now().time_since_epoch()).count();
  return 25569.0 + secs / 86400.0;
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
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
  const std::vector<dump::Batch> batches = dump::batches(*wb);
  const std::size_t threads = std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 1u), 5) - 1;
  dump::write_in_order(
      batches.size(), threads,
      [&](std::size_t b, std::string& out, const dump::Spill& spill) { dump::print_rows(*wb, calc, batches[b], out, spill); },
      [](std::string_view lines) {
        // A reader that went away (`| head`) ends the run: a broken pipe no longer ends the
        // program, and a hostile sheet's lines could go on for hours.
        if (std::fwrite(lines.data(), 1, lines.size(), stdout) != lines.size()) std::_Exit(1);
      });
  return 0;
}

