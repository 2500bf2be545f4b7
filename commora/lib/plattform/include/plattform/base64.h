// Base64 (RFC 4648) for every program and library: the standard and the URL-safe alphabet,
// a strict reading for our own texts and a forgiving one for texts others wrote.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "plattform/result.h"

namespace plattform::base64 {

enum class Alphabet {
  Standard,  // "+" and "/"
  UrlSafe,   // "-" and "_"
};

// Every 3 bytes give 4 characters; a last group of 1 or 2 bytes gives 2 or 3, followed by
// "==" or "=" when `pad`. No line breaks.
std::string encode(std::string_view bytes, Alphabet alphabet = Alphabet::Standard, bool pad = true);

enum class Rule {
  // One alphabet, whole groups of four, "=" only as the last one or two characters and the
  // bits under it zero: one text for one byte string.
  Strict,
  // Both alphabets at once, "=" skipped wherever it stands, bits left over at the end
  // dropped: what mail and stored records written elsewhere hold.
  Forgiving,
};

struct Reading {
  Rule rule = Rule::Strict;
  Alphabet alphabet = Alphabet::Standard;  // the strict rule's alphabet
  // Space, tab, line feed, form feed and carriage return skipped anywhere; when false a
  // blank is a foreign character like any other.
  bool skip_blanks = true;
  // More decoded bytes than this fail before anything is allocated for them.
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
};

// The bytes of `text`; an Invalid error for a character outside the alphabet or a text the
// rule refuses, TooLarge past `max_bytes`.
Result<std::string> decode(std::string_view text, const Reading& reading = {});

}  // namespace plattform::base64
