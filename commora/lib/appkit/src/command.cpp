// The dispatcher's own texts and the failure of an id that no record runs.
#include "appkit/command.h"

#include <array>
#include <string>

namespace appkit {

namespace {

constexpr std::array<plattform::TextRow, 1> TEXTS{{
    {"Unknown command: {}", "Unbekannter Befehl: {}", "Unknown command: {}", "Bilinmeyen komut: {}",
     "Nieznane polecenie: {}"},
}};

const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue c{std::span<const plattform::TextRow>(TEXTS)};
  return c;
}

}  // namespace

std::span<const plattform::TextRow> command_texts() { return TEXTS; }

plattform::Error unknown_command(std::string_view id) {
  std::vector<std::string> args{std::string(id)};
  std::string message = catalogue().filled(TEXTS[0].key, args, plattform::interface_lang());
  return plattform::Error{plattform::ErrorKind::Invalid, std::move(message), std::string(TEXTS[0].key), std::move(args)};
}

}  // namespace appkit
