// Builders the model tests share: styles and text bodies written as lists of paragraphs of
// (text, style) runs, and the run texts read back the same way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "slidora/model/text.h"

namespace slidora::model::testing {

inline RunStyle bold() {
  RunStyle s;
  s.bold = true;
  return s;
}

inline RunStyle sized(float size) {
  RunStyle s;
  s.size = size;
  return s;
}

using Runs = std::vector<std::pair<std::string, RunStyle>>;

// A body of paragraphs, each of the given runs, taken as they stand (empty runs included).
inline TextBody body_of(const std::vector<Runs>& paras) {
  TextBody b;
  b.paras.clear();
  for (const Runs& runs : paras) {
    Para p;
    for (const auto& [text, style] : runs) p.runs.push_back(Run{text, style});
    b.paras.push_back(std::move(p));
  }
  sync_para_ends(b.paras);
  return b;
}

// A body of one run of the default style per paragraph.
inline TextBody plain_body(const std::vector<std::string>& paras) {
  std::vector<Runs> all;
  for (const std::string& t : paras) all.push_back({{t, RunStyle{}}});
  return body_of(all);
}

// The run texts of each paragraph.
inline std::vector<std::vector<std::string>> run_texts(const TextBody& b) {
  std::vector<std::vector<std::string>> out;
  for (const Para& p : b.paras) {
    std::vector<std::string> runs;
    for (const Run& r : p.runs) runs.push_back(r.text);
    out.push_back(std::move(runs));
  }
  return out;
}

}  // namespace slidora::model::testing
