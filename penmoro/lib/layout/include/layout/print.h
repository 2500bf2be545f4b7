// Printing goes through the exported PDF: the bytes are sent as one CUPS job on the first
// page's paper, without scaling and without margins, so that the printed pages are exactly
// the exported ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The queues of the local CUPS server, the default first.
std::vector<Printer> printers();

// Checks the bytes and builds the job: "PDF" when they are no PDF; a PDF without pages
// keeps the printer's own paper.
plattform::Result<Job> job_for(std::string_view pdf, std::string title);

// Sends the job; returns the printer's job id.
plattform::Result<int> send(std::string_view pdf, const Job& job, const Printer& printer);

// The whole print: chooser, job, sending. A cancelled choice is a success that prints nothing.
plattform::Result<void> pdf(std::string_view bytes, std::string title, Chooser& chooser);

}  // namespace print
