// One font library with the word processor's font set installed, shared by the tests.
#pragma once

#include <string_view>

#include "doc/model.h"
#include "layout/fonts.h"
#include "layout/text.h"
#include "plattform/text/font.h"

namespace layout::testing {

struct Fonts {
  plattform::text::FontLibrary library;
  FontSet set = FontSet::load();
  FontContext context{library};
  Fonts() { set.install(library); }
};

inline Fonts& fonts() {
  static Fonts f;
  return f;
}

inline doc::Para para(std::string_view text, doc::CharFormat format = {}) {
  return doc::Para::with_text(text, format);
}

}  // namespace layout::testing
