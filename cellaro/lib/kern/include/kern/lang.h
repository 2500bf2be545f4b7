// The engine language: which of the four texts the engine shows, and which notation it
// reads and writes. One process-wide setting, overridable per thread for a stretch of work.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace kern {

// The engine's own numbering; the application's interface language numbers differently.
enum class Lang : std::uint8_t { De = 0, En = 1, Tr = 2, Pl = 3 };

// Process-wide language, written by the main thread and read by any thread. Relaxed
// access is enough: nothing else is published through it. A value above 3 reads as De.
inline std::atomic<std::uint8_t> LANG{0};

// Per-thread override; 255 means unset. Threads never inherit it.
inline constexpr std::uint8_t HERE_UNSET = 255;
inline thread_local std::uint8_t HERE = HERE_UNSET;

// The language in force on the calling thread: HERE when set, else LANG.
inline Lang lang() noexcept {
  std::uint8_t v = HERE;
  if (v == HERE_UNSET) v = LANG.load(std::memory_order_relaxed);
  return v <= 3 ? static_cast<Lang>(v) : Lang::De;
}

inline void set_lang(Lang l) noexcept {
  LANG.store(static_cast<std::uint8_t>(l), std::memory_order_relaxed);
}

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

// One engine text in its four versions, German, English, Turkish, Polish. No fallback
// between them: an empty version stays empty. Placeholders "{}" are filled by the caller.
struct Texts {
  std::string_view de, en, tr, pl;

  constexpr std::string_view in(Lang l) const noexcept {
    switch (l) {
      case Lang::En: return en;
      case Lang::Tr: return tr;
      case Lang::Pl: return pl;
      case Lang::De: break;
    }
    return de;
  }
  // The version of the language in force, without copying.
  std::string_view get() const noexcept { return in(lang()); }
};

// A copy of the text for the language in force.
inline std::string say(std::string_view de, std::string_view en, std::string_view tr,
                       std::string_view pl) {
  return std::string(Texts{de, en, tr, pl}.get());
}

}  // namespace kern
