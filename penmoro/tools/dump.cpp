// penmoro-dump FILE: the paragraphs of a document, one line each, body first, then header
// and footer: story, index, style, list level and text, tab-separated, for differential tests.
// Reading takes the programs' own budgets; --time-limit SECONDS stops a read that takes longer.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "penmoro/doc/files.h"
#include "plattform/lang.h"
#include "plattform/memory.h"
#include "plattform/signals.h"
#include "plattform/watchdog.h"

namespace {

const char* style_name(penmoro::doc::Style s) {
  static const char* names[] = {"Normal", "Title",    "Subtitle", "Heading1", "Heading2", "Heading3",
                                "Quote",  "Code",     "Toc1",     "Toc2",     "Toc3"};
  const auto i = static_cast<std::size_t>(s);
  return i < std::size(names) ? names[i] : "?";
}

void story(std::string& out, const char* name, const std::vector<penmoro::doc::Para>& paras, bool cells) {
  for (std::size_t i = 0; i < paras.size(); ++i) {
    const penmoro::doc::Para& p = paras[i];
    if (cells && p.cell) {
      out += "cell(";
      out += std::to_string(p.cell->row);
      out += ',';
      out += std::to_string(p.cell->col);
      out += ')';
    } else {
      out += name;
    }
    out += '\t';
    out += std::to_string(i);
    out += '\t';
    out += style_name(p.style);
    out += '\t';
    out += p.list ? std::to_string(p.list->level) : std::string("-");
    out += '\t';
    // Run by run: escaping goes character by character, so the paragraph's text need not be
    // put together first.
    for (const penmoro::doc::Run& run : p.runs) out += plattform::tsv_field(run.text);
    out += '\n';
    // Written as it goes: a long document's lines would otherwise all be held at once.
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  const auto args = plattform::tool_args(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: penmoro-dump [--time-limit SECONDS] FILE\n");
    return 2;
  }
  const double seconds = args->seconds;
  const char* file = args->file;
  // A large document's inflated parts and trees are freed and asked for again as reading
  // goes on; kept for reuse, their pages are not faulted in anew.
  plattform::keep_freed_memory();
  // Messages in the user's language; the lines written do not depend on it.
  plattform::set_interface_lang(plattform::chosen_lang());
  plattform::Watchdog watchdog(seconds, std::string(file) + ": stopped after the time limit");
  auto d = penmoro::doc::open(file);
  if (!d) {
    std::string msg = d.error().message;
    for (char& c : msg)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s: %s\n", file, msg.c_str());
    return 1;
  }
  std::string out;
  story(out, "body", d->body, true);
  story(out, "header", d->header, false);
  story(out, "footer", d->footer, false);
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Out at once: freeing a long document node by node only to end the process costs more
  // than printing it.
  std::_Exit(std::fflush(stdout) == 0 ? 0 : 1);
}
