// Printing goes through the exported PDF: the bytes are sent as one CUPS job on the first
// page's paper, without scaling and without margins, so that the printed pages are exactly
// the exported ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/job.h"
#include "plattform/result.h"

namespace print {

// A print queue: a CUPS destination by name, or a printer reached directly by its IPP URI.
struct Printer {
  std::string name;
  std::string uri;  // empty for a queue of the local CUPS server
  bool is_default = false;
};

// Picks the printer of a job; the window puts its dialog behind this, tests a script.
class Chooser {
 public:
  virtual ~Chooser() = default;
  // None: the user cancelled.
  virtual std::optional<Printer> choose(const std::vector<Printer>& printers) = 0;
};

// What is sent to the printer besides the bytes.
struct Job {
  std::string title;
  std::optional<std::pair<double, double>> paper;  // first page's media box, points
  std::vector<std::pair<std::string, std::string>> options;
};

// A run of pages, numbered from 1, first <= last.
struct PageSpan {
  std::uint32_t first = 1, last = 1;
  bool operator==(const PageSpan&) const = default;
};

// The pages typed in the print dialog: numbers and ranges separated by commas or semicolons
// ("1-3, 5", "4-" to the end, "-2" from the start), sorted and merged; empty text means every
// page (no spans). Else Invalid, keyed ENTER_PAGES for what is no numbers and ranges, and
// ONLY_PAGES (with the page count) for page 0 or a page after the document's last one.
plattform::Result<std::vector<PageSpan>> parse_pages(std::string_view text, std::uint32_t page_count);

inline constexpr int MAX_COPIES = 999;

// [SECTION] What the programs' print dialogs choose
// The texts are English; each program shows them through its own catalogue.
inline constexpr std::string_view ENTER_PAGES = "Enter the pages to print, for example 1-3, 5.";
inline constexpr std::string_view ONLY_PAGES = "This document has pages 1 to {} only.";
inline constexpr std::string_view NO_PRINTER =
    "No printer is set up. Add one in the system's printer settings, or export the document as a PDF.";

struct Choices {
  std::vector<Printer> printers;  // the default first; empty: none is set up
  std::size_t printer = 0;
  int copies = 1;
  bool all_pages = true;
  std::string pages;  // typed, used when not all pages
  std::uint32_t page_count = 1;
  std::string error;  // why the last Print was refused, in the interface language
};

// The pages the choices print (none: all), or why they cannot: Invalid, with the English
// text (ENTER_PAGES, ONLY_PAGES) as message and key and its arguments for a catalogue.
plattform::Result<std::vector<PageSpan>> chosen_pages(const Choices& c);

// Adds the copies (clamped to 1..MAX_COPIES) and the page ranges to a job.
void add_choices(Job& job, int copies, const std::vector<PageSpan>& pages);

// The queues of the local CUPS server, the default first.
std::vector<Printer> printers();

// Checks the bytes and builds the job: "PDF" when they are no PDF; a PDF without pages
// keeps the printer's own paper.
plattform::Result<Job> job_for(std::string_view pdf, std::string title);

// Sends the job; returns the printer's job id.
plattform::Result<int> send(std::string_view pdf, const Job& job, const Printer& printer);

// The whole print: chooser, job, sending. A cancelled choice is a success that prints nothing.
plattform::Result<void> pdf(std::string_view bytes, std::string title, Chooser& chooser);

// A print the window's dialog has settled: job, copies and pages, sending.
plattform::Result<void> pdf(std::string_view bytes, std::string title, const Printer& printer, int copies,
                            const std::vector<PageSpan>& pages);

// A settled print sent on a thread of its own, so that the window keeps drawing and taking
// keys while the print server or the printer answers, or does not: the window takes the
// result when the job has ended. A stopped print gives up at the server's next silent second;
// one that is not stopped gives up after half a minute of silence.
using Sending = work::Job<plattform::Result<void>>;
// What the job runs, from any thread; `stop` may be none.
plattform::Result<void> send_settled(std::string_view bytes, std::string title, const Printer& printer, int copies,
                                     const std::vector<PageSpan>& pages, const std::atomic<bool>* stop);
std::shared_ptr<Sending> start(std::string bytes, std::string title, Printer printer, int copies,
                               std::vector<PageSpan> pages);

}  // namespace print
