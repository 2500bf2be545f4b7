// Small builders and readers shared by the document tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "penmoro/doc/model.h"

namespace penmoro::doc::testing {

inline CharFormat bold() {
  CharFormat f;
  f.bold = true;
  return f;
}

inline CharFormat italic() {
  CharFormat f;
  f.italic = true;
  return f;
}

// A document whose body paragraphs hold these texts in the default format.
inline Doc doc_of(const std::vector<std::string>& texts) {
  Doc d;
  d.body.clear();
  for (const auto& t : texts) d.body.push_back(Para::with_text(t, {}));
  d.tidy();
  return d;
}

inline std::vector<std::string> texts(const std::vector<Para>& paras) {
  std::vector<std::string> out;
  for (const Para& p : paras) out.push_back(p.text());
  return out;
}
inline std::vector<std::string> texts(const Doc& d) { return texts(d.body); }

inline std::vector<std::string> run_texts(const Para& p) {
  std::vector<std::string> out;
  for (const Run& r : p.runs) out.push_back(r.text);
  return out;
}

// The smallest picture bytes the signature check accepts.
inline std::string png_bytes(const std::string& tail = "") {
  return std::string("\x89PNG\r\n\x1a\n", 8) + tail;
}

}  // namespace penmoro::doc::testing

namespace penmoro::doc {
// Readable failure output: one line per paragraph with its style and runs.
inline void PrintTo(const Doc& d, std::ostream* os) {
  for (const Para& p : d.body) {
    *os << "\n  [" << int(p.style) << (p.cell ? " cell" : "") << (p.list ? " list" : "")
        << (p.page_break_before ? " break" : "") << "]";
    for (const Run& r : p.runs)
      *os << " |" << r.text << "|" << (r.format.bold ? "b" : "") << (r.format.italic ? "i" : "")
          << (r.format.link ? "l" : "") << (r.format.font ? *r.format.font : "");
  }
  *os << "\n  tables " << d.tables.size();
}
}  // namespace penmoro::doc
