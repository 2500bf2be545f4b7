// The comments of a slide: adding, answering, writing, resolving and deleting them, each one
// undo step of the document. The author and the time stamp come from the caller (the user's
// own name, the clock); a text is stored as typed and only ever shown as plain text. A slide,
// comment or reply that does not exist changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// Typing in a comment, and in a reply, merges into one undo step under these keys.
inline constexpr std::uint64_t COMMENT_KEY = static_cast<std::uint64_t>(-8);
inline constexpr std::uint64_t REPLY_KEY = static_cast<std::uint64_t>(-9);

// Where a new comment's marker sits on the slide, in points.
inline constexpr float COMMENT_X = 20, COMMENT_Y = 20;

// Appends an empty, open comment; gives its index.
std::optional<std::size_t> add_comment(Doc& d, std::size_t slide, const std::string& author, const std::string& date);
// Appends an empty reply to the comment.
void add_reply(Doc& d, std::size_t slide, std::size_t comment, const std::string& author, const std::string& date);
// Typed text (keyed). The undo step is taken even when the comment has gone in the meantime,
// as the typing happened.
void set_comment_text(Doc& d, std::size_t slide, std::size_t comment, const std::string& text);
void set_reply_text(Doc& d, std::size_t slide, std::size_t comment, std::size_t reply, const std::string& text);
// Resolves an open comment and reopens a resolved one.
void toggle_resolved(Doc& d, std::size_t slide, std::size_t comment);
// Removes the comment with its replies.
void delete_comment(Doc& d, std::size_t slide, std::size_t comment);

// The date part of a time stamp: its first ten bytes, or nothing when it is shorter or those
// bytes would end inside a character.
std::string_view stamp_date(std::string_view stamp);

}  // namespace slidora::doc
