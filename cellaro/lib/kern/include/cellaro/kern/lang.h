// The engine language: which of the four texts the engine shows, and which notation it
// reads and writes. The process's interface language, overridable per thread for a stretch
// of work (writing a file in English notation, say, while the window stays German).
#pragma once

#include <cstdint>

#include "plattform/lang.h"

namespace cellaro::kern {

using plattform::Lang;

// Per-thread override; 255 means unset. Threads never inherit it.
inline constexpr std::uint8_t HERE_UNSET = 255;
inline thread_local std::uint8_t HERE = HERE_UNSET;

// The language in force on the calling thread: HERE when set, else the interface language.
inline Lang lang() noexcept {
  const std::uint8_t v = HERE;
  if (v == HERE_UNSET || v > 3) return plattform::interface_lang();
  return static_cast<Lang>(v);
}

// Sets the process-wide language (the interface language every library reads).
inline void set_lang(Lang l) noexcept { plattform::set_interface_lang(l); }

// Sets HERE for the lifetime of the scope and puts back exactly what it found, also when
// the work unwinds. Scopes nest.
class LangScope {
 public:
  explicit LangScope(Lang l) noexcept : saved_(HERE) { HERE = static_cast<std::uint8_t>(l); }
  ~LangScope() { HERE = saved_; }
  LangScope(const LangScope&) = delete;
  LangScope& operator=(const LangScope&) = delete;

 private:
  std::uint8_t saved_;
};

}  // namespace cellaro::kern
