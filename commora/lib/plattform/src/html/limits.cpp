#include "plattform/html/limits.h"

#include <string>
#include <vector>

#include "plattform/format.h"
#include "plattform/lang.h"
#include "plattform/read_budget.h"

namespace plattform::html {

namespace {

constexpr TextRow ROWS[] = {
    {"The file is too complex to open (limit: {} seconds of reading).",
     "Die Datei ist zu komplex zum Öffnen (Grenze: {} Sekunden Lesezeit).",
     "The file is too complex to open (limit: {} seconds of reading).",
     "Dosya açılamayacak kadar karmaşık (sınır: {} saniye okuma süresi).",
     "Plik jest zbyt złożony, aby go otworzyć (limit: {} s czytania)."},
};

}  // namespace

std::span<const TextRow> html_texts() noexcept { return ROWS; }

Error cut_error(Cut cut, const Limits& limits) {
  switch (cut) {
    case Cut::Elements: return too_large_to_open_elements(limits.elements);
    case Cut::Memory: return too_large_to_open_bytes(limits.bytes);
    case Cut::No:
    case Cut::Time: break;
  }
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(limits.time).count();
  std::vector<std::string> args{number_text(static_cast<std::int64_t>(seconds), interface_lang())};
  const TextRow& r = ROWS[0];
  std::string text = fill(r.in(interface_lang()), args);
  return Error{ErrorKind::Timeout, std::move(text), std::string(r.key), std::move(args)};
}

}  // namespace plattform::html
