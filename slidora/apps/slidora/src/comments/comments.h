// The comments of the current slide as cards: author, date, text, replies, resolve, delete
// and answer. Draws into the current layout and returns what the user asked for; the window
// makes the edits (each one undo step, typing one per pause).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "slidora/doc/doc.h"
#include "look/look.h"
#include "slidora/model/deck.h"

namespace comments {

namespace ask {
struct Delete {
  std::size_t comment = 0;
};
struct ToggleResolved {
  std::size_t comment = 0;
};
struct Reply {
  std::size_t comment = 0;
};
struct Text {
  std::size_t comment = 0;
  std::string text;
};
struct ReplyText {
  std::size_t comment = 0, reply = 0;
  std::string text;
};
}  // namespace ask
using Asked = std::variant<ask::Delete, ask::ToggleResolved, ask::Reply, ask::Text, ask::ReplyText>;

// Opacity of a resolved comment's content; its card keeps its fill.
inline constexpr float RESOLVED_ALPHA = 0.55f;

// Who writes a new comment or reply: the user's name from the preferences, else "Ich" in the
// interface language. Nothing from a document or the network.
std::string author_name(std::string_view preferred);

// The section, only when the slide has comments: heading, then one card per comment. The text
// field of comment `focus` takes the keyboard in this frame.
std::vector<Asked> section(const look::Palette& l, const slidora::model::Slide& slide, std::optional<std::size_t> focus = std::nullopt);

// Does what was asked on slide `slide`; new replies are by `author`, dated `date`.
void apply(slidora::doc::Doc& d, std::size_t slide, const Asked& asked, const std::string& author, const std::string& date);

}  // namespace comments
