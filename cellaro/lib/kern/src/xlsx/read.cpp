// The reading of a whole workbook file: refused containers, the package, the workbook
// part, the shared parts, every sheet, the defined names and the own layout part.
#include "cellaro/kern/xlsx/read.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/exchange.h"
#include "cellaro/kern/xlsx/layout.h"
#include "cellaro/kern/xlsx/pkg.h"
#include "cellaro/kern/xlsx/sheet.h"
#include "cellaro/kern/xlsx/strings.h"
#include "cellaro/kern/xlsx/write_layout.h"
#include "cellaro/kern/xlsx/styles.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern::xlsx {

namespace {

constexpr std::string_view kLabels[kUnkeptCount] = {
    "formulas Cellaro cannot read",
    "PivotTables",
    "charts Cellaro does not know",
    "pictures",
    "shapes, controls and embedded objects",
    "macros",
    "links to other files",
    "data connections and queries",
    "slicers and timelines",
    "sheet and workbook protection",
    "conditional formats with icon sets or formulas",
    "data validation other than lists",
    "sparklines",
    "outline groups",
    "print areas, headers and footers, page breaks",
    "formatting inside a cell",
    "hidden sheets",
    "names Cellaro cannot read",
};

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// A part a workbook relationship names: its bytes, nothing, or the failure.
Res<std::optional<std::string>> related(const Pkg& pkg, const std::vector<Rel>& rels,
                                        std::string_view suffix) {
  const Rel* r = by_suffix(rels, suffix);
  if (!r) return std::optional<std::string>();
  return pkg.part(r->target);
}

}  // namespace

std::string label(Unkept u) {
  auto i = static_cast<std::size_t>(u);
  return i < kUnkeptCount ? std::string(engine_text(kLabels[i])) : std::string();
}

std::optional<Unkept> parts_lost(std::string_view n) {
  if (n.starts_with("xl/pivotTables/") || n.starts_with("xl/pivotCache/")) return Unkept::PivotTables;
  if (n.starts_with("xl/media/")) return Unkept::Pictures;
  if (n.starts_with("xl/embeddings/") || n.starts_with("xl/activeX/") || n.starts_with("xl/ctrlProps/"))
    return Unkept::Objects;
  if (n.ends_with("vbaProject.bin")) return Unkept::Macros;
  if (n.starts_with("xl/externalLinks/")) return Unkept::Links;
  if (n == "xl/connections.xml" || n.starts_with("xl/queryTables/")) return Unkept::Connections;
  if (n.starts_with("xl/slicer") || n.starts_with("xl/timeline")) return Unkept::Slicers;
  return std::nullopt;
}

void tidy(std::vector<Unkept>& unkept) {
  std::stable_sort(unkept.begin(), unkept.end());
  unkept.erase(std::unique(unkept.begin(), unkept.end()), unkept.end());
}

namespace {
Res<Workbook> read_within_budget(std::string_view bytes, Stored* stored);

struct SheetJob {
  std::string_view part, name;
};

// A sheet streamed on another thread: its result and what its budget counted.
struct Streaming {
  std::optional<Res<Streamed>> result;
  ReadBudget::Counts counted;
  bool by_pool = false;
};

// Streams the sheets with big parts at once, each thread over its own package, when there
// are several and the package's total holds them all. The others are left to the caller.
std::vector<Streaming> stream_big_sheets(std::string_view bytes, const Pkg& pkg,
                                         const std::vector<SheetJob>& jobs, const Ctx& ctx,
                                         bool keep_stored) {
  std::vector<Streaming> out(jobs.size());
  const ReadLimits limits = ReadBudget::limits();
  std::vector<std::size_t> big;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (auto size = pkg.declared_size(jobs[i].part); size && *size >= limits.thread_part && *size <= kPartLimit) {
      big.push_back(i);
      sum += *size;
    }
  const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), big.size());
  if (threads < 2 || sum > pkg.left()) return out;

  const ReadBudget::Counts start = ReadBudget::counts();
  ReadBudget::Pool pool(start);
  const std::uint8_t lang = HERE;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    HERE = lang;  // messages in the reading's language
    std::optional<Pkg> own;
    for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < big.size();) {
      Streaming& s = out[big[k]];
      const SheetJob& job = jobs[big[k]];
      try {
        if (!own) {
          auto opened = Pkg::open(bytes);
          if (!opened) {
            s.result.emplace(fail(std::move(opened.error())));
            continue;
          }
          own.emplace(std::move(*opened));
          own->inflate_ahead(false);  // this thread is the one extra
        }
        ReadBudget budget(limits, start, pool);
        s.result.emplace(stream_sheet(*own, job.part, job.name, ctx, keep_stored));
        s.counted = budget.counted();
        s.by_pool = budget.over_by_pool();
      } catch (const std::bad_alloc&) {
        s.result.emplace(fail(too_large()));
      }
    }
  };
  std::vector<std::thread> running;
  running.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    try {
      running.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads then; none at all leaves every sheet to the caller
    }
  }
  for (std::thread& t : running) t.join();
  return out;
}
}  // namespace

Res<Workbook> read(std::string_view bytes, Stored* stored) {
  // A file within the limits can still ask for more than the machine has: then this file
  // fails, not the program.
  try {
    ReadBudget budget(ReadLimitsScope::current());
    return read_within_budget(bytes, stored);
  } catch (const std::bad_alloc&) {
    if (stored) stored->clear();
    return fail(too_large());
  }
}

namespace {

Res<Workbook> read_within_budget(std::string_view bytes, Stored* stored) {
  if (auto m = old_container(bytes)) return fail(std::move(*m));
  auto pkg = Pkg::open(bytes);
  if (!pkg) return fail(std::move(pkg.error()));

  auto top = pkg->rels("");
  if (!top) return fail(std::move(top.error()));
  std::string book_part = "xl/workbook.xml";
  if (const Rel* r = by_suffix(*top, "/officeDocument")) book_part = r->target;
  auto book_bytes = pkg->part(book_part);
  if (!book_bytes) return fail(std::move(book_bytes.error()));
  if (!*book_bytes) return fail(damaged());
  auto root = tree(**book_bytes);
  if (!root) return fail(std::move(root.error()));
  book_bytes->reset();
  auto rels = pkg->rels(book_part);
  if (!rels) return fail(std::move(rels.error()));

  std::vector<Unkept> unkept;
  for (const std::string& n : pkg->names())
    if (auto u = parts_lost(n)) unkept.push_back(*u);

  Ctx ctx;
  {
    auto theme = related(*pkg, *rels, "/theme");
    if (!theme) return fail(std::move(theme.error()));
    auto pal = palette(*theme ? &**theme : nullptr);
    if (!pal) return fail(std::move(pal.error()));
    ctx.palette = *pal;
  }
  {
    auto part = related(*pkg, *rels, "/styles");
    if (!part) return fail(std::move(part.error()));
    if (*part) {
      auto sheet = styles(**part, ctx.palette);
      if (!sheet) return fail(std::move(sheet.error()));
      ctx.styles = std::move(sheet->styles);
      // Found in the style table once here, not once per cell.
      ctx.cell_styles.assign(ctx.styles.begin(), ctx.styles.end());
      ctx.dxfs = std::move(sheet->looks);
    }
  }
  if (const Rel* r = by_suffix(*rels, "/sharedStrings")) {
    auto part = pkg->stream(r->target);
    if (!part) return fail(std::move(part.error()));
    if (*part) {
      auto sst = shared_strings(**part);
      if (!sst) return fail(std::move(sst.error()));
      ctx.strings = std::move(sst->texts);
      if (sst->rich) unkept.push_back(Unkept::RichText);
    }
  }
  if (const El* pr = root->kid("workbookPr")) ctx.date1904 = on(pr->attr("date1904"));
  if (const El* wp = root->kid("workbookProtection"))
    if (on(wp->attr("lockStructure")) || wp->attr("workbookPassword"))
      unkept.push_back(Unkept::Protection);

  // The workbook's relationships by id (the first of an id counts): one per sheet, so a
  // search per sheet would make a workbook of many sheets quadratic.
  std::unordered_map<std::string_view, const Rel*> rel_by_id;
  rel_by_id.reserve(rels->size());
  for (const Rel& r : *rels) rel_by_id.emplace(r.id, &r);
  std::vector<SheetJob> jobs;
  // The workbook sheet of each entry of the file's sheet list (none for a chart sheet):
  // what a sheet's own defined name (localSheetId) belongs to.
  std::vector<std::optional<std::size_t>> listed;
  for (const El* s : El::each(root->kid("sheets"), "sheet")) {
    listed.emplace_back();
    auto state = s->attr("state");
    if (state == std::optional<std::string_view>("hidden") ||
        state == std::optional<std::string_view>("veryHidden"))
      unkept.push_back(Unkept::HiddenSheets);
    auto id = s->attr("id");
    auto found = id ? rel_by_id.find(*id) : rel_by_id.end();
    const Rel* rel = found != rel_by_id.end() ? found->second : nullptr;
    if (!rel || !rel->kind.ends_with("/worksheet")) {
      unkept.push_back(Unkept::Charts);
      continue;
    }
    listed.back() = jobs.size();
    jobs.push_back({rel->target, s->attr("name").value_or("")});
  }
  std::vector<Streaming> streamed = stream_big_sheets(bytes, *pkg, jobs, ctx, stored != nullptr);

  Workbook wb;
  if (stored) stored->clear();
  // In sheet order, as if every sheet was read here: the first failure counts.
  bool own = false;  // from here on every sheet is streamed here
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    Streaming& done = streamed[i];
    // A thread stopped by the others' cells alone says nothing about this sheet.
    if (done.result && !*done.result && done.by_pool) own = true;
    if (done.result && !own) {
      if (auto c = pkg->count(jobs[i].part); !c) return fail(std::move(c.error()));
      if (!ReadBudget::absorb(done.counted)) return fail(too_large());
    } else {
      done.result.emplace(stream_sheet(*pkg, jobs[i].part, jobs[i].name, ctx, stored != nullptr));
    }
    Res<Streamed> sheet_stream = std::move(*done.result);
    done.result.reset();
    if (!sheet_stream) return fail(std::move(sheet_stream.error()));
    std::vector<std::pair<Pos, Value>> cached;
    auto sheet = finish_sheet(*pkg, jobs[i].part, std::move(*sheet_stream), ctx, unkept,
                              stored ? &cached : nullptr);
    if (!sheet) return fail(std::move(sheet.error()));
    wb.sheets.push_back(std::move(*sheet));
    if (stored) stored->push_back(std::move(cached));
  }
  if (wb.sheets.empty()) return fail(damaged());

  std::unordered_set<std::string> kept;
  for (const El* d : El::each(root->kid("definedNames"), "definedName")) {
    auto name = d->attr("name");
    if (!name || name->empty()) continue;
    if (*name == "_xlnm.Print_Area" || *name == "_xlnm.Print_Titles") {
      unkept.push_back(Unkept::PrintSetup);
      continue;
    }
    if (name->starts_with("_xlnm.")) continue;
    // A name of one sheet: dropped with its sheet (a chart sheet), never made workbook-wide.
    std::optional<std::size_t> scope;
    if (auto local = d->attr("localSheetId")) {
      std::size_t at = 0;
      auto [end, ec] = std::from_chars(local->data(), local->data() + local->size(), at);
      if (ec != std::errc() || end != local->data() + local->size() || at >= listed.size() || !listed[at] ||
          *listed[at] >= wb.sheets.size()) {
        unkept.push_back(Unkept::Names);
        continue;
      }
      scope = *listed[at];
    }
    auto f = Formula::parse(d->text, Notation::english());
    const std::string key = (scope ? std::to_string(*scope) : std::string()) + "!" + lower_ascii(*name);
    if (!f || !kept.insert(key).second) {
      unkept.push_back(Unkept::Names);
      continue;
    }
    (scope ? wb.sheets[*scope].names : wb.names).emplace_back(Text(*name), from_excel(*f));
  }

  if (const Rel* r = by_type(*top, kLayoutType))
    if (auto part = pkg->part(r->target); part && *part) {
      apply_layout(wb.sheets, **part);
      // Lists the worksheet XML cannot hold travel in the layout part.
      apply_layout_validations(wb.sheets, **part);
    }

  tidy(unkept);
  wb.unkept = std::move(unkept);
  return wb;
}

}  // namespace
}  // namespace cellaro::kern::xlsx
