// Start-up decisions: language, the first document, the file-store request.
#include "app/start.h"

#include "plattform/utf8.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "chrome/chrome.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "menue/model.h"
#include "sample/sample.h"
#include "settings/settings.h"

namespace app {

namespace fs = std::filesystem;

cellaro::kern::Lang start_lang(std::optional<cellaro::kern::Lang> stored) { return plattform::chosen_lang(stored); }

void apply_lang(cellaro::kern::Lang lang) {
  // One process value: the catalogue, the engine and the menu strip all read it.
  plattform::set_interface_lang(lang);
}

namespace {

bool regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

}  // namespace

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
    if (plattform::valid_utf8(a)) out.push_back(a);
  return out;
}

cellaro::doc::Doc sample_doc() {
  cellaro::kern::Workbook book;
  {
    // The German sample in every interface language, its formulas read as typed in German.
    cellaro::kern::LangScope german(cellaro::kern::Lang::De);
    book = sample::german();
  }
  return cellaro::doc::Doc::new_(std::move(book));
}

cellaro::doc::Doc start_doc(const std::vector<std::string>& args) {
  if (args.empty()) return cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
  const std::string& first = args.front();
  if (!regular_file(first)) {
    if (first == "--beispiel") return sample_doc();
    if (first.starts_with("--")) return cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
  }
  // A path: a missing file or a folder gets the alert File > Open gives, in front of the
  // blank workbook.
  // The recalculation runs beside the window, which shows at once and can cancel it.
  auto opened = cellaro::doc::Doc::open(fs::path(first), false);
  if (opened) {
    opened->recalc();
    return std::move(*opened);
  }
  alert(i18n::t("The file can't be opened."), i18n::words(opened.error()));
  return cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) { return chrome::parse_unsigned(text); }

std::optional<cellaro::doc::Remote> cloud_args(const std::vector<std::string>& args) {
  if (args.size() < 4 || args[0] != "--orbela" || args[1].empty()) return std::nullopt;
  auto version = parse_unsigned(args[2]);
  if (!version) return std::nullopt;
  cellaro::doc::Remote f{args[1], args[3], {}, *version};
  if (args.size() >= 6) {
    f.owner = args[5];
    f.right = args[4] == "bearbeiten" ? konto::dateien::Right::Edit : konto::dateien::Right::View;
  }
  return f;
}

bool hands_over(const std::vector<std::string>& args) {
  return !args.empty() && regular_file(args.front());
}

}  // namespace app
