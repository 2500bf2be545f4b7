// The sharing dialog's view: its pieces (rows, rights chooser, search field, framed lists) and
// the decisions the view takes on a click, kept apart so that they are tested without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "konto_ui/draw.h"
#include "konto_ui/teilen.h"

namespace konto_ui::teilen {

// [SECTION] Texts the dialog builds per language
std::string titel_text(Lang lang, std::string_view datei_name);
std::string teilen_mit_text(Lang lang, std::size_t n);
std::string erlauben_titel(Lang lang, std::string_view name);

// [SECTION] Decisions
// Candidates offered: not yet sharing, matching the trimmed, lower-cased search.
std::vector<std::size_t> gezeigte_kandidaten(const Dialog& d);
bool gewaehlt(const Dialog& d, const Kandidat& k);
void umschalten(Dialog& d, std::size_t kandidat);
std::vector<const Kandidat*> gewaehlte_chats(const Dialog& d);
// "Share": with chats chosen the question opens, with people only the request starts.
void teilen_klick(Dialog& d, const Kontext& ctx);
// A right chosen in the access row of share `i`.
void recht_gewaehlt(Dialog& d, const Kontext& ctx, std::size_t i, bool bearbeiten);
void entfernen_klick(Dialog& d, std::size_t i);
// The yes button of the open question.
void bestaetigt(Dialog& d, const Kontext& ctx);
// Escape while a question is open and nothing runs: closes it. True when it did.
bool escape(Dialog& d);
// A question whose share index left the list closes itself; true when it did.
bool frage_veraltet(Dialog& d);

// [SECTION] Pieces
void titel(draw::Color colour, std::string_view text);
void klein(draw::Color colour, std::string_view text);
void datei_zeile(const draw::Palette& palette, std::string_view name);
void zwei_zeilen(ImDrawList* list, draw::Color first_colour, draw::Color second_colour, std::string_view first,
                 float x, float top, float bottom, std::string_view second);
// Width of the rights chooser for the language and size.
float recht_wahl_breite(Lang lang, bool gross);
std::optional<bool> recht_wahl(const draw::Palette& palette, Lang lang, bool bearbeiten, bool gross);
bool kandidat_zeile(const draw::Palette& palette, const Kandidat& k, bool chosen);
struct Steuerung {
  float breite = 0, hoehe = 0;
  std::function<void()> zeichnen;  // draws at the cursor
};
void zugriff_zeile(const draw::Palette& palette, std::string_view first, std::string_view second,
                   const std::vector<Steuerung>& steuerung);
bool suchfeld(std::string& suche, std::string_view placeholder, bool fokus_setzen);
void rahmen(const draw::Palette& palette, const char* id, float inhalt_hoehe, const std::function<void()>& inhalt);

inline constexpr std::size_t SUCHE_MAX = 120;
inline constexpr float BREITE = 470;

}  // namespace konto_ui::teilen
