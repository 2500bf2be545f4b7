// The dispatcher's own texts as catalogue rows, header-only so that a program's catalogue can
// hold them where it is built without the window's libraries.
#pragma once

#include <array>

#include "plattform/catalogue.h"

namespace appkit {

// The words of `unknown_command`: its key is the English text, its argument the id.
inline constexpr std::array<plattform::TextRow, 1> COMMAND_TEXTS{{
    {"Unknown command: {}", "Unbekannter Befehl: {}", "Unknown command: {}", "Bilinmeyen komut: {}",
     "Nieznane polecenie: {}"},
}};

}  // namespace appkit
