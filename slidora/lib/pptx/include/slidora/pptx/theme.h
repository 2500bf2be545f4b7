// A theme part read into its name, twelve colours, heading and body fonts and the style lists
// of its format scheme; what the part lacks comes from the built-in design "Orbela".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "slidora/model/color.h"
#include "slidora/pptx/color.h"
#include "slidora/pptx/package.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

struct ThemeInfo {
  std::string path;  // part name it was read from
  std::string name;
  std::string heading_font;
  std::string body_font;
  std::vector<xml::El> fill_styles;
  std::vector<xml::El> line_styles;
  std::vector<xml::El> bg_fill_styles;
  Rels rels;
  std::array<Rgb3, slidora::model::SLOT_COUNT> colors{};  // in slot order

  // The deck's theme made of it.
  slidora::model::Theme model_theme() const;
};

// The design "Orbela" under that part name.
ThemeInfo fallback_theme(std::string path = {});
// The theme part read; never fails: a missing or broken part gives the fallback.
ThemeInfo read_theme(const Package& pkg, const std::string& path);

}  // namespace slidora::pptx::read
