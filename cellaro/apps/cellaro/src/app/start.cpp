// Start-up decisions: language, the first document, the file-store request.
#include "app/start.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "files/files.h"
#include "i18n/i18n.h"
#include "menue/modell.h"
#include "sample/sample.h"
#include "settings/settings.h"

namespace app {

namespace fs = std::filesystem;

kern::Lang start_lang(std::optional<kern::Lang> stored, const char* override_code,
                      const std::vector<std::string>& preferred) {
  if (stored) return *stored;
  if (override_code != nullptr)
    if (auto l = settings::lang_from_code(override_code)) return *l;
  for (const std::string& tag : preferred)
    if (auto l = settings::lang_from_code(tag)) return *l;
  return kern::Lang::En;
}

void apply_lang(kern::Lang lang) {
  i18n::LANG.store(static_cast<std::uint8_t>(lang));
  kern::set_lang(lang);
  menue::set_lang(settings::lang_code(lang));
}

namespace {

bool regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

}  // namespace

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xc2 && c <= 0xdf) {
      n = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      n = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3f);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF.
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += n + 1;
  }
  return true;
}

// Both go through the files module, the one way to the dialogs.
void set_alert(Alert alert) { files::set_alert_hook(std::move(alert)); }

void alert(std::string_view title, std::string_view text) { files::alert(text, title); }

std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}

std::vector<std::string> utf8_only(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const std::string& a : args)
    if (valid_utf8(a)) out.push_back(a);
  return out;
}

doc::Doc sample_doc() {
  kern::Workbook book;
  {
    kern::LangScope german(kern::Lang::De);
    book = sample::german();
  }
  return doc::Doc::new_(std::move(book));
}

doc::Doc start_doc(const std::vector<std::string>& args) {
  if (args.empty()) return doc::Doc::new_(kern::Workbook::new_());
  const std::string& first = args.front();
  if (regular_file(first)) {
    auto opened = doc::Doc::open(fs::path(first));
    if (opened) return std::move(*opened);
    alert(i18n::t("Die Datei lässt sich nicht öffnen."), opened.error());
    return doc::Doc::new_(kern::Workbook::new_());
  }
  if (first == "--beispiel") return sample_doc();
  return doc::Doc::new_(kern::Workbook::new_());
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

std::optional<CloudFile> cloud_args(const std::vector<std::string>& args) {
  if (args.size() < 4 || args[0] != "--orbela" || args[1].empty()) return std::nullopt;
  auto version = parse_unsigned(args[2]);
  if (!version) return std::nullopt;
  CloudFile f{args[1], *version, args[3], {}, std::nullopt};
  if (args.size() >= 6) f.shared = CloudFile::Shared{args[5], args[4] == "bearbeiten"};
  return f;
}

bool hands_over(const std::vector<std::string>& args) {
  return !args.empty() && regular_file(args.front());
}

}  // namespace app
