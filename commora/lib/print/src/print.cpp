#include "print/print.h"

#include <cups/cups.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace print {
namespace {

bool on_main_thread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

// The first "/MediaBox [x0 y0 x1 y1]" of the file: the writer puts one on every page object,
// and the first page object comes first.
std::optional<std::pair<double, double>> first_media_box(std::string_view pdf) {
  std::size_t at = pdf.find("/MediaBox");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t open = pdf.find('[', at);
  std::size_t close = pdf.find(']', at);
  if (open == std::string_view::npos || close == std::string_view::npos || close < open || close - open > 200) {
    return std::nullopt;
  }
  std::string inner(pdf.substr(open + 1, close - open - 1));
  double v[4];
  if (std::sscanf(inner.c_str(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) != 4) return std::nullopt;
  double w = std::fabs(v[2] - v[0]), h = std::fabs(v[3] - v[1]);
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}

std::string hundredths_mm(double points) { return std::to_string(std::lround(points / 72.0 * 2540.0)); }

// How long a print waits on a server or printer that does not answer before it gives up.
constexpr std::chrono::seconds PATIENCE{30};
// How long the list of printers waits on a silent server.
constexpr std::chrono::seconds LIST_PATIENCE{4};

// Asked by libcups whenever a wait on the server has run a second: go on until the print is
// stopped or has waited long enough.
struct Waiting {
  const std::atomic<bool>* stop = nullptr;
  std::chrono::steady_clock::time_point until;
};

int keep_waiting(http_t*, void* data) {
  const auto* w = static_cast<const Waiting*>(data);
  if (w->stop != nullptr && w->stop->load()) return 0;
  return std::chrono::steady_clock::now() < w->until ? 1 : 0;
}

std::string last_error() {
  const char* e = cupsLastErrorString();
  return e && *e ? e : "print";
}

}  // namespace

namespace {

tl::unexpected<plattform::Error> refuse(std::string_view key, std::vector<std::string> args = {}) {
  std::string text = plattform::fill(key, args);
  return plattform::fail(plattform::ErrorKind::Invalid, std::move(text), std::string(key), std::move(args));
}

}  // namespace

plattform::Result<std::vector<PageSpan>> chosen_pages(const Choices& c) {
  if (c.all_pages) return std::vector<PageSpan>{};
  auto spans = parse_pages(c.pages, c.page_count);
  if (spans && spans->empty()) return refuse(ENTER_PAGES);
  return spans;
}

plattform::Result<std::vector<PageSpan>> parse_pages(std::string_view text, std::uint32_t page_count) {
  std::vector<PageSpan> spans;
  const std::uint32_t end = std::max<std::uint32_t>(page_count, 1);
  std::size_t i = 0;
  auto spaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  // A page number; none when no digit stands here. Numbers past the end stay past it.
  auto number = [&]() -> std::optional<std::uint64_t> {
    spaces();
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    std::uint64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      n = std::min<std::uint64_t>(n * 10 + static_cast<std::uint64_t>(text[i] - '0'), std::uint64_t{1} << 40);
      ++i;
    }
    return n;
  };
  spaces();
  if (i == text.size()) return spans;
  while (true) {
    const std::optional<std::uint64_t> from = number();
    spaces();
    std::optional<std::uint64_t> to = from;
    if (i < text.size() && (text[i] == '-' || text[i] == '\xe2')) {
      // A hyphen, or the en dash (E2 80 93) people type for ranges.
      if (text[i] == '\xe2') {
        if (text.substr(i, 3) != "\xe2\x80\x93") return refuse(ENTER_PAGES);
        i += 3;
      } else {
        ++i;
      }
      to = number();
      if (!from && !to) return refuse(ENTER_PAGES);
      if (!to) to = end;
    }
    if (!to) return refuse(ENTER_PAGES);
    const std::uint64_t first = from.value_or(1), last = *to;
    if (first == 0 || last > end) return refuse(ONLY_PAGES, {std::to_string(page_count)});
    if (first > last) return refuse(ENTER_PAGES);
    spans.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)});
    spaces();
    if (i == text.size()) break;
    if (text[i] != ',' && text[i] != ';') return refuse(ENTER_PAGES);
    ++i;
    spaces();
    if (i == text.size()) break;  // a trailing separator
  }
  // Printers want the ranges ascending and apart.
  std::sort(spans.begin(), spans.end(), [](const PageSpan& a, const PageSpan& b) { return a.first < b.first; });
  std::vector<PageSpan> merged;
  for (const PageSpan& s : spans) {
    if (!merged.empty() && s.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, s.last);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

void add_choices(Job& job, int copies, const std::vector<PageSpan>& pages) {
  const int n = std::clamp(copies, 1, MAX_COPIES);
  if (n > 1) job.options.emplace_back("copies", std::to_string(n));
  if (pages.empty()) return;
  std::string ranges;
  for (const PageSpan& s : pages) {
    if (!ranges.empty()) ranges += ',';
    ranges += std::to_string(s.first) + "-" + std::to_string(s.last);
  }
  job.options.emplace_back("page-ranges", ranges);
}

std::vector<Printer> printers() {
  // Asked on a connection of the list's own with a short patience: the print dialog waits for
  // the answer, and a server that takes the connection and never answers must not hold it.
  http_t* server = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                static_cast<int>(std::chrono::milliseconds(LIST_PATIENCE).count()), nullptr);
  if (!server) return {};
  std::unique_ptr<http_t, void (*)(http_t*)> server_guard(server, httpClose);
  Waiting waiting{nullptr, std::chrono::steady_clock::now() + LIST_PATIENCE};
  httpSetTimeout(server, 1.0, keep_waiting, &waiting);
  std::vector<Printer> out;
  cups_dest_t* dests = nullptr;
  int n = cupsGetDests2(server, &dests);
  for (int i = 0; i < n; ++i) {
    Printer p;
    p.name = dests[i].name ? dests[i].name : "";
    if (dests[i].instance) p.name += std::string("/") + dests[i].instance;
    p.is_default = dests[i].is_default != 0;
    out.push_back(p);
  }
  cupsFreeDests(n, dests);
  std::stable_partition(out.begin(), out.end(), [](const Printer& p) { return p.is_default; });
  return out;
}

plattform::Result<Job> job_for(std::string_view pdf, std::string title) {
  if (!pdf.starts_with("%PDF-") || pdf.find("%%EOF") == std::string_view::npos) {
    return plattform::fail(plattform::ErrorKind::Invalid, "PDF", "The data is no PDF document.");
  }
  Job job;
  job.title = std::move(title);
  job.paper = first_media_box(pdf);
  if (job.paper) {
    auto [w, h] = *job.paper;
    // The media's size in hundredths of a millimetre and no margins; the printer rotates a
    // landscape page itself.
    job.options.emplace_back("media-col", "{media-size={x-dimension=" + hundredths_mm(w) + " y-dimension=" +
                                               hundredths_mm(h) +
                                               "} media-top-margin=0 media-bottom-margin=0 media-left-margin=0 "
                                               "media-right-margin=0}");
  }
  job.options.emplace_back("print-scaling", "none");
  job.options.emplace_back("document-format", "application/pdf");
  return job;
}

namespace {

plattform::Result<int> send_until(std::string_view pdf, const Job& job, const Printer& printer,
                                  const std::atomic<bool>* stop) {
  Waiting waiting{stop, std::chrono::steady_clock::now() + PATIENCE};
  // The local server is asked on a connection of this print's own, so that a server that
  // accepts and never answers keeps it waiting no longer than its patience.
  http_t* server = nullptr;
  if (printer.uri.empty()) {
    server = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          static_cast<int>(std::chrono::milliseconds(PATIENCE).count()), nullptr);
    if (!server) return plattform::fail_outside(plattform::ErrorKind::Unavailable, last_error());
    httpSetTimeout(server, 1.0, keep_waiting, &waiting);
  }
  std::unique_ptr<http_t, void (*)(http_t*)> server_guard(server, [](http_t* h) {
    if (h) httpClose(h);
  });
  cups_dest_t* dest = printer.uri.empty() ? cupsGetNamedDest(server, printer.name.c_str(), nullptr)
                                          : cupsGetDestWithURI(printer.name.empty() ? nullptr : printer.name.c_str(),
                                                               printer.uri.c_str());
  if (!dest) {
    if (stop != nullptr && stop->load()) return plattform::fail_keyed(plattform::ErrorKind::Failed, "cancelled");
    // A server that did not answer is no answer that the printer is missing.
    if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
      return plattform::fail_outside(plattform::ErrorKind::Unavailable, last_error());
    return plattform::fail_keyed(plattform::ErrorKind::NotFound, "no such printer: {}", {printer.name});
  }
  std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest_guard(dest, [](cups_dest_t* d) { cupsFreeDests(1, d); });
  http_t* http = cupsConnectDest(dest, printer.uri.empty() ? CUPS_DEST_FLAGS_NONE : CUPS_DEST_FLAGS_DEVICE,
                                 static_cast<int>(std::chrono::milliseconds(PATIENCE).count()),
                                 nullptr, nullptr, 0, nullptr, nullptr);
  if (!http) return plattform::fail_outside(plattform::ErrorKind::Unavailable, last_error());
  std::unique_ptr<http_t, void (*)(http_t*)> http_guard(http, httpClose);
  httpSetTimeout(http, 1.0, keep_waiting, &waiting);
  cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
  if (!info) return plattform::fail_outside(plattform::ErrorKind::Unavailable, last_error());
  std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info_guard(info, cupsFreeDestInfo);
  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [name, value] : job.options) {
    if (name == "document-format") continue;
    count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
  }
  std::unique_ptr<cups_option_t, std::function<void(cups_option_t*)>> options_guard(
      options, [count](cups_option_t* o) { cupsFreeOptions(count, o); });
  int job_id = 0;
  if (cupsCreateDestJob(http, dest, info, &job_id, job.title.c_str(), count, options) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return plattform::fail_outside(plattform::ErrorKind::Failed, last_error());
  }
  if (cupsStartDestDocument(http, dest, info, job_id, job.title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE) {
    return plattform::fail_outside(plattform::ErrorKind::Failed, last_error());
  }
  if (cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDestDocument(http, dest, info);
    return plattform::fail_outside(plattform::ErrorKind::Io, last_error());
  }
  if (cupsFinishDestDocument(http, dest, info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return plattform::fail_outside(plattform::ErrorKind::Failed, last_error());
  }
  return job_id;
}

}  // namespace

plattform::Result<void> send_settled(std::string_view bytes, std::string title, const Printer& printer, int copies,
                                     const std::vector<PageSpan>& pages, const std::atomic<bool>* stop) {
  auto job = job_for(bytes, std::move(title));
  if (!job) return tl::unexpected(job.error());
  add_choices(*job, copies, pages);
  auto sent = send_until(bytes, *job, printer, stop);
  if (!sent) return tl::unexpected(sent.error());
  return {};
}

plattform::Result<int> send(std::string_view pdf, const Job& job, const Printer& printer) {
  return send_until(pdf, job, printer, nullptr);
}

plattform::Result<void> pdf(std::string_view bytes, std::string title, Chooser& chooser) {
  if (!on_main_thread()) return plattform::fail_keyed(plattform::ErrorKind::Failed, "not on the main thread");
  auto job = job_for(bytes, std::move(title));
  if (!job) return tl::unexpected(job.error());
  std::optional<Printer> printer = chooser.choose(printers());
  if (!printer) return {};
  auto sent = send(bytes, *job, *printer);
  if (!sent) return tl::unexpected(sent.error());
  return {};
}

plattform::Result<void> pdf(std::string_view bytes, std::string title, const Printer& printer, int copies,
                            const std::vector<PageSpan>& pages) {
  if (!on_main_thread()) return plattform::fail_keyed(plattform::ErrorKind::Failed, "not on the main thread");
  return send_settled(bytes, std::move(title), printer, copies, pages, nullptr);
}

std::shared_ptr<Sending> start(std::string bytes, std::string title, Printer printer, int copies,
                               std::vector<PageSpan> pages) {
  return std::make_shared<Sending>([bytes = std::move(bytes), title = std::move(title), printer = std::move(printer), copies,
                                    pages = std::move(pages)](const std::atomic<bool>& stop) {
    return send_settled(bytes, title, printer, copies, pages, &stop);
  });
}

}  // namespace print
