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
std::string title_text(Lang lang, std::string_view datei_name);
std::string share_with_text(Lang lang, std::size_t n);
std::string allow_title(Lang lang, std::string_view name);

// [SECTION] Decisions
// Candidates offered: not yet sharing, matching the trimmed, lower-cased search.
std::vector<std::size_t> shown_candidates(const Dialog& d);
bool gewaehlt(const Dialog& d, const Kandidat& k);
void toggle_choice(Dialog& d, std::size_t candidate);
std::vector<const Kandidat*> gewaehlte_chats(const Dialog& d);
// "Share": with chats chosen the question opens, with people only the request starts.
void share_click(Dialog& d, const ContextPtr& ctx);
// A right chosen in the access row of share `i`.
void right_chosen(Dialog& d, const ContextPtr& ctx, std::size_t i, bool bearbeiten);
void remove_click(Dialog& d, std::size_t i);
// The yes button of the open question.
void confirmed(Dialog& d, const ContextPtr& ctx);
// Escape while a question is open and nothing runs: closes it. True when it did.
bool escape(Dialog& d);
// A question whose share index left the list closes itself; true when it did.
bool question_stale(Dialog& d);

// [SECTION] Pieces
void titel(draw::Color colour, std::string_view text);
void klein(draw::Color colour, std::string_view text);
void datei_zeile(const look::Palette& palette, std::string_view name);
void zwei_zeilen(ImDrawList* list, draw::Color first_colour, draw::Color second_colour, std::string_view first,
                 float x, float top, float bottom, std::string_view second);
// Width of the rights chooser for the language and size.
float right_choice_width(Lang lang, bool large);
std::optional<bool> recht_wahl(const look::Palette& palette, Lang lang, bool bearbeiten, bool large);
bool kandidat_zeile(const look::Palette& palette, const Kandidat& k, bool chosen);
struct Control {
  float width = 0, height = 0;
  std::function<void()> draw_frame;  // draws at the cursor
};
void zugriff_zeile(const look::Palette& palette, std::string_view first, std::string_view second,
                   const std::vector<Control>& controls);
bool suchfeld(std::string& suche, std::string_view placeholder, bool set_focus);
void rahmen(const look::Palette& palette, const char* id, float content_height, const std::function<void()>& content);

inline constexpr std::size_t SEARCH_MAX = 120;
inline constexpr float WIDTH = 470;

}  // namespace konto_ui::teilen
