// Lookups over the catalogue and the number texts of the four languages.
#include "i18n/i18n.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "i18n/catalog.h"
#include "appkit/command.h"
#include "appkit/keys.h"
#include "konto_ui/text.h"
#include "penmoro/doc/docx_messages.h"
#include "plattform/html/limits.h"
#include "plattform/read_budget.h"
#include "plattform/chars.h"
#include "plattform/format.h"

namespace i18n {

namespace {

using plattform::Lang;

constexpr std::array<Lang, 4> LANGS = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};

// The kit's lookup over Penmoro's rows, then the libraries' whose failures the window shows,
// built on first use from any thread, then only read.
const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue built{catalog::rows(), penmoro::doc::docx::message_rows(), plattform::read_budget_texts(),
                                        plattform::html::html_texts(), appkit::command_texts()};
  return built;
}

// The rows whose texts carry shortcuts in glyphs, written the Linux way once per process so
// that a lookup still hands out a view and allocates nothing.
const std::unordered_map<const plattform::TextRow*, std::array<std::string, 4>>& written_keys() {
  static const auto made = [] {
    std::unordered_map<const plattform::TextRow*, std::array<std::string, 4>> out;
    for (const plattform::TextRow& r : catalog::rows()) {
      if (std::ranges::none_of(LANGS, [&](Lang l) { return appkit::keys::has_glyph(r.in(l)); })) continue;
      std::array<std::string, 4>& texts = out[&r];
      for (std::size_t i = 0; i < LANGS.size(); ++i) texts[i] = appkit::keys::rewrite(r.in(LANGS[i]), LANGS[i]);
    }
    return out;
  }();
  return made;
}

std::string_view in(const plattform::TextRow& r, Lang l) {
  const std::string_view text = r.in(l);
  if (!appkit::keys::has_glyph(text)) return text;
  const std::size_t i = static_cast<std::size_t>(std::ranges::find(LANGS, l) - LANGS.begin());
  return written_keys().at(&r)[i];
}

}  // namespace

Lang lang() {
  const Lang l = plattform::interface_lang();
  return static_cast<std::uint8_t>(l) > 3 ? Lang::De : l;
}

void set_lang(Lang l) { plattform::set_interface_lang(l); }

std::string words(const plattform::Error& error) {
  // The account's failures are worded by the kit's account texts.
  const plattform::Catalogue& account = konto_ui::text::account_texts();
  if (!error.key.empty() && catalogue().find(error.key) == nullptr && account.find(error.key) != nullptr)
    return account.words(error);
  return catalogue().words(error);
}

std::string_view turkish(std::string_view key) {
  const plattform::TextRow* r = catalogue().find(key);
  return r != nullptr ? r->tr : std::string_view{};
}

std::string_view polish(std::string_view key) {
  const plattform::TextRow* r = catalogue().find(key);
  return r != nullptr ? r->pl : std::string_view{};
}

std::string_view t(std::string_view key) {
  const plattform::TextRow* r = catalogue().find(key);
  if (r == nullptr) return key;
  return in(*r, lang());
}

std::string number(std::uint64_t n) { return plattform::number_text(n, lang()); }

std::string counted(std::uint64_t n, std::string_view word) {
  const std::string d = number(n);
  std::string key = "{} " + std::string(word);
  if (key.size() > 3 && key[3] >= 'A' && key[3] <= 'Z') key[3] = static_cast<char>(key[3] - 'A' + 'a');
  if (catalogue().find(key) != nullptr) {
    const std::string args[] = {d};
    return catalogue().counted(key, n, args, lang());
  }
  return d + " " + std::string(t(word));
}

std::string decimal(std::string number_text) {
  const std::size_t point = number_text.find('.');
  if (point != std::string::npos) number_text.replace(point, 1, plattform::decimal_separator(lang()));
  return number_text;
}

std::string unsaved_question(std::string_view name) {
  const std::string n(name);
  switch (lang()) {
    case Lang::En: return "Do you want to save the changes you made to \u201C" + n + "\u201D?";
    case Lang::De: return "Möchten Sie die Änderungen an \u201E" + n + "\u201C speichern?";
    case Lang::Tr: return "\u201C" + n + "\u201D belgesinde yaptığınız değişiklikleri kaydetmek istiyor musunuz?";
    case Lang::Pl: return "Czy chcesz zapisać zmiany w dokumencie \u201E" + n + "\u201D?";
  }
  return n;
}

std::string fold(std::string_view text) {
  // The root locale's full lower case: "İ" becomes "i" and a combining dot above.
  const std::string out = plattform::to_lower(text);
  constexpr std::string_view DOT = "\u0307", DOTLESS = "\u0131";
  if (out.find(DOT) == std::string::npos && out.find(DOTLESS) == std::string::npos) return out;
  std::string folded;
  folded.reserve(out.size());
  for (std::size_t i = 0; i < out.size();) {
    if (out.compare(i, 1 + DOT.size(), std::string("i").append(DOT)) == 0) {
      folded += 'i';
      i += 1 + DOT.size();
    } else if (out.compare(i, DOTLESS.size(), DOTLESS) == 0) {
      folded += 'i';
      i += DOTLESS.size();
    } else {
      folded += out[i++];
    }
  }
  return folded;
}

}  // namespace i18n
