// The last step of writing a document: qpdf sets the information dictionary and adds the link
// annotations (with quadrilaterals, which cairo cannot write). Plain C++17 types only: qpdf's
// headers do not build as C++20 with this toolchain, so its file is compiled apart.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace slidora::pdf::qpdf_pass {

struct Link {
  std::array<double, 8> quad{};  // PDF space (y up): top left, top right, bottom left, bottom right
  std::array<double, 4> rect{};  // x0, y0, x1, y1
  std::string uri;               // already checked and escaped
};

struct Info {
  std::string title, author, creator, producer, creation_date;  // empty: not set
};

std::optional<std::string> finish(const std::string& raw, const Info& info,
                                  const std::vector<std::vector<Link>>& pages);

}  // namespace slidora::pdf::qpdf_pass
