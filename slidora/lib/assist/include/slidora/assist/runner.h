// Runs one of the assistant's tool calls on the window's deck: dispatch by tool name, the
// lenient readers of its arguments, one undo step per changing call, and the two reading tools.
// Results are German texts for the assistant; a failing call leaves the deck as it was (at most
// an unchanged undo step, where the tool looks its shape up after the step).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "slidora/model/color.h"
#include "slidora/model/deck.h"
#include "slidora/model/text.h"
#include "plattform/result.h"

namespace slidora::ki {

using Json = nlohmann::json;

// The part of the window the tools read and move.
struct Window {
  slidora::doc::Doc& doc;
  std::size_t& current;                    // the slide the editor shows
  std::vector<std::uint64_t>& selection;   // shape ids on it
  std::optional<slidora::doc::TextEdit>& edit;      // the text being edited
  bool drop_pictures = false;              // set when the picture cache must be built anew
};

// Limits on what one call may ask for; beyond them the call fails before any change.
inline constexpr std::size_t MAX_ARGS_BYTES = 256 * 1024;
inline constexpr std::size_t MAX_ROWS = 100;
inline constexpr std::size_t MAX_COLUMNS = 30;
inline constexpr std::size_t MAX_CATEGORIES = 500;
inline constexpr std::size_t MAX_SERIES = 50;
inline constexpr std::size_t MAX_LINES = 200;
// Font sizes the tools set are held within these points.
inline constexpr float MIN_FONT_SIZE = 1;
inline constexpr float MAX_FONT_SIZE = 400;
// Calls of one answer that run; the rest fail unrun, so the state before them stays in the
// undo history (which keeps slidora::doc::MAX_UNDO steps).
inline constexpr std::size_t MAX_BATCH = 50;

// The outcome: the text on success, the failure text as the error's message.
using Outcome = plattform::Result<std::string>;

Outcome ausfuehren(Window& w, std::string_view name, const Json& args);

// [SECTION] Readers the tools share
// The member, or nothing when it is absent or `args` is no object.
const Json* arg(const Json& args, std::string_view key);
// "slide" as an index from 0 among `slides`.
plattform::Result<std::size_t> folie_arg(const Json& args, std::size_t slides);
// "shape" as a shape id.
plattform::Result<std::uint64_t> form_arg(const Json& args);
// Any JSON number as a float; nothing for other values and for numbers beyond the float range.
std::optional<float> zahl_arg(const Json& args, std::string_view key);
std::optional<std::string> text_arg(const Json& args, std::string_view key);
std::optional<bool> bool_arg(const Json& args, std::string_view key);
// A colour word, a theme colour name or six hex digits.
std::optional<slidora::model::Color> farbe(const Json& value);
// The first placeholder of the slide the word selects ("title", "subtitle", else body).
std::optional<std::uint64_t> platzhalter(const slidora::model::Slide& slide, std::string_view word);
bool ist_linie(std::string_view preset);
// Replaces the whole text, keeping the style of the first character.
void text_setzen(slidora::model::TextBody& body, std::string_view text);
// The record of one slide, its shapes short or detailed.
Json folie_json(const slidora::model::Deck& deck, std::size_t index, bool detailed);

}  // namespace slidora::ki
