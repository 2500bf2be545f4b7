#include "plattform/read_budget.h"

#include <algorithm>
#include <array>
#include <string>

#include "plattform/catalogue.h"
#include "plattform/utf8.h"
#include "plattform/format.h"
#include "plattform/lang.h"

namespace plattform {

namespace {

constexpr TextRow ROWS[] = {
    {"The file is too large to open (limit: {} elements).",
     "Die Datei ist zu groß zum Öffnen (Grenze: {} Elemente).",
     "The file is too large to open (limit: {} elements).",
     "Dosya açılamayacak kadar büyük (sınır: {} öğe).",
     "Plik jest zbyt duży, aby go otworzyć (limit: {} elementów)."},
    {"The file is too large to open (limit: {} MB of memory).",
     "Die Datei ist zu groß zum Öffnen (Grenze: {} MB Arbeitsspeicher).",
     "The file is too large to open (limit: {} MB of memory).",
     "Dosya açılamayacak kadar büyük (sınır: {} MB bellek).",
     "Plik jest zbyt duży, aby go otworzyć (limit: {} MB pamięci)."},
    {"The file is too large to open (not enough memory).",
     "Die Datei ist zu groß zum Öffnen (nicht genug Arbeitsspeicher).",
     "The file is too large to open (not enough memory).",
     "Dosya açılamayacak kadar büyük (yeterli bellek yok).",
     "Plik jest zbyt duży, aby go otworzyć (za mało pamięci)."},
    // A file the system would not hand over, named by its file name only.
    {"The file “{}” does not exist (any more).", "Die Datei „{}“ gibt es nicht (mehr).",
     "The file “{}” does not exist (any more).", "“{}” dosyası artık yok.", "Plik „{}” nie istnieje (już)."},
    {"You are not allowed to read “{}”.", "Sie dürfen „{}“ nicht lesen.", "You are not allowed to read “{}”.",
     "“{}” dosyasını okuma izniniz yok.", "Nie masz uprawnień do odczytu pliku „{}”."},
    {"“{}” is not an ordinary file.", "„{}“ ist keine gewöhnliche Datei.", "“{}” is not an ordinary file.",
     "“{}” sıradan bir dosya değil.", "„{}” nie jest zwykłym plikiem."},
    {"An error occurred while reading “{}”.", "Beim Lesen von „{}“ ist ein Fehler aufgetreten.",
     "An error occurred while reading “{}”.", "“{}” okunurken bir hata oluştu.",
     "Podczas odczytu pliku „{}” wystąpił błąd."},
};

Error made(std::size_t row, std::vector<std::string> args, ErrorKind kind = ErrorKind::TooLarge) {
  const TextRow& r = ROWS[row];
  std::string text = fill(r.in(interface_lang()), args);
  return Error{kind, std::move(text), std::string(r.key), std::move(args)};
}

}  // namespace

std::span<const TextRow> read_budget_texts() noexcept { return ROWS; }

Error ReadBudget::error() const {
  if (over_ == Over::Bytes) return too_large_to_open_bytes(limits_.bytes);
  return too_large_to_open_elements(limits_.elements);
}

Error too_large_to_open_elements(std::uint64_t elements) {
  return made(0, {number_text(elements, interface_lang())});
}

Error too_large_to_open_bytes(std::uint64_t bytes) {
  return made(1, {number_text(bytes >> 20, interface_lang())});
}

Error too_large_to_open_memory() { return made(2, {}); }

Error unreadable(const std::filesystem::path& path, const Error& why) {
  // "folder/" names the folder.
  const std::filesystem::path named = path.filename().empty() ? path.parent_path() : path;
  std::vector<std::string> name{repair_utf8(named.filename().string())};
  switch (why.kind) {
    case ErrorKind::TooLarge: return why;
    case ErrorKind::NotFound: return made(3, std::move(name), why.kind);
    case ErrorKind::Permission: return made(4, std::move(name), why.kind);
    case ErrorKind::Invalid: return made(5, std::move(name), why.kind);
    default: return made(6, std::move(name), why.kind);
  }
}

}  // namespace plattform
