// One font library with the word processor's font set installed, shared by the tests.
#pragma once

#include <string_view>

#include "penmoro/doc/model.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/text.h"
#include "plattform/text/font.h"

namespace penmoro::layout::testing {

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

inline penmoro::doc::Para para(std::string_view text, penmoro::doc::CharFormat format = {}) {
  return penmoro::doc::Para::with_text(text, format);
}

}  // namespace penmoro::layout::testing

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "plattform/dirs.h"
#include "testsupport/files.h"

namespace penmoro::layout::testing {

// A private temporary folder, removed with everything in it.
struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("layout-test", plattform::runtime_dir()) {}
  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
    return path / name;
  }
};

}  // namespace penmoro::layout::testing
