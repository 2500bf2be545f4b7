// The tools behind the runner's dispatch, by family, and what they share.
#pragma once

#include <string>
#include <string_view>

#include <initializer_list>

#include "slidora/assist/runner.h"
#include "plattform/format.h"

namespace slidora::ki::tools {

// A tool's refusal is an answer to the assistant service in the words of its protocol (German,
// as the tools' names); the user never reads it as interface text, so no catalogue words it.
inline plattform::Error failure(std::string text) { return plattform::outside_words(plattform::ErrorKind::Invalid, std::move(text)); }
inline tl::unexpected<plattform::Error> failed(std::string text) { return tl::unexpected(failure(std::move(text))); }

// A theme slot as a colour that follows the design.
inline slidora::model::Color slot_colour(slidora::model::Slot slot, float bright = 0) { return slidora::model::Color::Theme{slot, bright, 255}; }

// The kit's filler: each "{}" takes the next argument.
using plattform::fill;
std::string num(std::uint64_t n);

// A member that is a non-negative integer written without fraction or exponent.
std::optional<std::uint64_t> whole_arg(const Json& args, std::string_view key);

// Right before a tool's first change: the editor's next typing starts a step of its own, and
// the deck as it stands goes onto the undo list.
void edit_step(Window& w);

// Lower case for the ASCII letters and the Latin-1 capitals (names such as "Überschrift").
std::string lower(std::string_view text);
bool same_ascii(std::string_view a, std::string_view b);
// A JSON value as a cell text: strings as they are, anything else as compact JSON.
std::string cell_text(const Json& v);
// Compact JSON that never throws on bad UTF-8 in the deck's texts.
std::string compact(const Json& v);

Outcome add_slide(Window& w, const Json& args);
Outcome delete_slide(Window& w, const Json& args);
Outcome move_slide(Window& w, const Json& args);
Outcome go_to_slide(Window& w, const Json& args);
Outcome set_notes(Window& w, const Json& args);
Outcome set_design(Window& w, const Json& args);
Outcome set_transition(Window& w, const Json& args);
Outcome set_background(Window& w, const Json& args);

Outcome set_text(Window& w, const Json& args);
Outcome add_text_box(Window& w, const Json& args);
Outcome add_shape(Window& w, const Json& args);
Outcome update_shape(Window& w, const Json& args);
Outcome format_text(Window& w, const Json& args);
Outcome delete_shape(Window& w, const Json& args);
Outcome add_animation(Window& w, const Json& args);

Outcome insert_table(Window& w, const Json& args);
Outcome insert_chart(Window& w, const Json& args);

}  // namespace slidora::ki::tools
