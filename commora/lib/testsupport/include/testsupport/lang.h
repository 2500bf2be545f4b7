// The interface language for one test: whatever the test sets, the language found at the
// start is back when the guard goes, so the next test starts as this one did.
#pragma once

#include "plattform/lang.h"

namespace testsupport {

class LangGuard {
 public:
  // Keeps the current language and puts it back at scope end (the test sets others itself).
  LangGuard() noexcept : saved_(plattform::interface_lang()) {}
  // Sets `lang` for the scope.
  explicit LangGuard(plattform::Lang lang) noexcept : LangGuard() { plattform::set_interface_lang(lang); }
  ~LangGuard() { plattform::set_interface_lang(saved_); }
  LangGuard(const LangGuard&) = delete;
  LangGuard& operator=(const LangGuard&) = delete;

 private:
  plattform::Lang saved_;
};

}  // namespace testsupport
