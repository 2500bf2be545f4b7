// The files others shared with the user: the request that loads them, the record of one
// entry with its descriptive line, and the list widget of the open-from-cloud dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "konto/dateien.h"
#include "konto_ui/draw.h"
#include "konto_ui/teilen.h"

namespace konto_ui::teilen {

struct Geteilt {
  std::string id, name;
  std::uint64_t version = 1;
  std::string geaendert_am;  // up to the minute, "T" as a blank
  std::string besitzer;
  bool bearbeiten = false;
  std::vector<std::string> ueber;  // the chats it came through

  static std::optional<Geteilt> from_json(const Json& e);
  std::string zeile(Lang lang) const;
  // The store's record of the entry: its owner and right with it.
  konto::dateien::OrbelaFile file() const;
  bool operator==(const Geteilt&) const = default;
};

// Blocking: the list, or the failure. A service without the list gives an empty list.
plattform::Result<std::vector<Geteilt>> geteilt_laden(Netz& netz, std::string_view app);

// Draws the entries; the index of the one clicked in this frame. Each row is noted in the
// registry of drawn items as "shared/<index>".
std::optional<std::size_t> geteilt_liste(const look::Palette& palette, Lang lang, const std::vector<Geteilt>& entries);

}  // namespace konto_ui::teilen
