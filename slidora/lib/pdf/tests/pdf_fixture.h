// What the PDF tests share: a small font registry, decks built in a few lines, and the outside
// checking tools run on a written document.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "slidora/fonts/fonts.h"
#include "slidora/model/deck.h"
#include "slidora/pdf/pdf.h"
#include "testsupport/files.h"

namespace pdftest {

inline const slidora::fonts::Fonts& registry() {
  static const slidora::fonts::Fonts f = [] {
    const std::vector<std::filesystem::path> dirs{"/usr/share/fonts/truetype/liberation2",
                                                  "/usr/share/fonts/truetype/dejavu"};
    return slidora::fonts::Fonts::scan(dirs);
  }();
  return f;
}

inline slidora::model::Deck deck() {
  slidora::model::Deck d;
  d.theme.body_font = "Liberation Sans";
  d.theme.heading_font = "Liberation Sans";
  d.theme.colors[static_cast<std::size_t>(slidora::model::Slot::Lt1)] = {255, 255, 255};
  for (std::size_t i = 0; i < 6; ++i)
    d.theme.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1) + i] = {static_cast<std::uint8_t>(40 * i), 90, 200};
  slidora::model::Layout layout;
  layout.id = 1;
  layout.background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 255, 255)}};
  d.layouts.push_back(layout);
  return d;
}

inline slidora::model::Shape text_shape(std::string text, slidora::model::Rect frame = {40, 40, 600, 200}) {
  slidora::model::Shape s = slidora::model::Shape::geom(0, "Text", frame, "rect");
  slidora::model::RunStyle style;
  style.size = 24;
  s.text = slidora::model::TextBody::plain_text(text, style);
  return s;
}

inline slidora::model::Slide& add_slide(slidora::model::Deck& d) {
  slidora::model::Slide s;
  s.id = d.slides.size() + 100;
  s.layout = 1;
  d.slides.push_back(s);
  return d.slides.back();
}

// The document written to a file in `dir`.
inline std::filesystem::path written(const std::filesystem::path& dir, const std::string& bytes,
                                     const std::string& name = "out.pdf") {
  const auto p = dir / name;
  testsupport::spit(p, bytes);
  return p;
}

// A command's standard output.
inline std::string output_of(const std::string& command, const std::filesystem::path& dir) {
  const auto out = dir / "cmd.out";
  testsupport::run(command + " > '" + out.string() + "' 2>/dev/null");
  return testsupport::slurp(out);
}

}  // namespace pdftest
