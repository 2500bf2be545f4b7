// The deck file's JSON: a generic value tree, the strict reader that builds it (error texts with
// line and column, nesting limit), the compact writers of numbers and strings, and the envelope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace slidora::model::json {

struct Member;

// The intermediate form of a document while it is read. An object holds each key once (the
// last occurrence in the text) and keeps its members in ascending byte order of the key.
struct Value {
  enum class Kind : std::uint8_t { Null, Bool, UInt, Int, Float, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::uint64_t uint = 0;  // a non-negative integer without fraction or exponent
  std::int64_t sint = 0;   // a negative one
  double real = 0;         // every other number
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;
};

struct Member {
  std::string key;
  Value value;
};

// Arrays and objects nest at most this deep; the outermost counts as the first level.
inline constexpr int MAX_DEPTH = 127;

// The whole text as one JSON value. Errors (kind Syntax) end in " at line L column C".
// A value takes about a hundred bytes, so the caller caps the size of the text it hands in.
plattform::Result<Value> parse(std::string_view text);

// How an error names a value it did not expect: "integer `5`", "string \"a\"", "map", ...
std::string describe(const Value& value);

// [SECTION] Writing: compact, no white space.
void write_u64(std::string& out, std::uint64_t value);
void write_i64(std::string& out, std::int64_t value);
// Shortest digits that read back to the same value of the width; NaN and infinities as null.
void write_f32(std::string& out, float value);
// While one lives on a thread, write_f32 there writes the value widened to 64 bits (0.1f as
// 0.10000000149011612): digits that name the value held exactly, for readers of 64-bit floats.
class WideFloats {
 public:
  WideFloats();
  ~WideFloats();
  WideFloats(const WideFloats&) = delete;
  WideFloats& operator=(const WideFloats&) = delete;

 private:
  bool previous_;
};
void write_f64(std::string& out, double value);
void write_string(std::string& out, std::string_view text);

// Rounds to the nearest float; beyond the float range the result is infinite.
float narrow(double value);

// The envelope of "deck.json": the format word, the version and the deck as a generic value.
struct Doc {
  std::string format;
  std::uint32_t version = 0;
  Value deck;

  static constexpr std::uint32_t CURRENT_VERSION = 2;

  // The whole text must be the envelope; every error carries its line and column.
  static plattform::Result<Doc> deserialize(std::string_view bytes);

  // The envelope around the deck that `write_deck(out)` appends.
  template <class WriteDeck>
  static void serialize(std::string& out, WriteDeck&& write_deck) {
    out += R"({"format":"slidora","version":)";
    write_u64(out, CURRENT_VERSION);
    out += R"(,"deck":)";
    write_deck(out);
    out += '}';
  }
};

// The refusal of a file written by a newer program (a version above the current one).
std::optional<plattform::Error> check_version(const Doc& doc);

}  // namespace slidora::model::json
