// Sets the interface language for one test and restores the previous one afterwards.
#pragma once

#include "plattform/lang.h"

struct LangGuard {
  explicit LangGuard(plattform::Lang lang) : saved(plattform::interface_lang()) { plattform::set_interface_lang(lang); }
  ~LangGuard() { plattform::set_interface_lang(saved); }
  LangGuard(const LangGuard&) = delete;
  LangGuard& operator=(const LangGuard&) = delete;
  plattform::Lang saved;
};
