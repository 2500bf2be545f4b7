// A pull tokenizer for XML held in memory, for the document readers. Events are views into
// the input where possible; nothing is allocated per event once the scratch buffers grew.
//
// Never processed: document type declarations (skipped whole, so no entity a file declares
// is ever expanded and no external entity is ever fetched), comments, processing
// instructions and the XML declaration (all skipped). Namespaces are not resolved; names
// come as written ("r:id"), local_name() drops the prefix.
//
// Profiles:
//   Strict   well-formed XML or an error: UTF-8 and XML characters checked, end tags must
//            match their start tags, only the five predefined entities and character
//            references, no repeated attribute, no '<' in attribute values, every element
//            closed at the end. Unlike a full XML parser it accepts several top-level
//            elements and text outside the root (the caller decides), "--" inside comments,
//            "]]>" in text and any non-ASCII character in names.
//   Lenient  for files of careless writers; never reports an error. An end tag closes the
//            open elements up to the nearest one of its name (one matching nothing is
//            dropped); unknown entities and a bare '&' stay literal text; invalid UTF-8
//            bytes become U+FFFD; repeated attributes are all reported (up to
//            kMaxLenientAttrs a tag, the rest are read over); elements still open at the end
//            are closed. Malformed markup ("<" not starting a tag) is text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plattform/result.h"
#include "plattform/utf8.h"

namespace plattform::xml {

enum class Profile : std::uint8_t { Strict, Lenient };

// Valid: the caller has made sure the input is valid UTF-8, so the lenient profile does not
// check it again (the strict one still checks, as it also refuses characters XML forbids).
enum class Utf8 : std::uint8_t { Unchecked, Valid };

enum class Kind : std::uint8_t {
  Start,  // name, attrs; an empty element <a/> is a Start with empty=true, then an End
  End,    // name (trailing white space dropped)
  Text,   // text: character data with line ends normalised (CR LF and CR become LF)
  CData,  // text: the section's content (line ends normalised, nothing else changed)
  Ref,    // name: what stood between '&' and ';' ("amp", "#65", "#x41"); text: its characters
  Eof,    // end of input; stays Eof
  Error,  // text: the message (also error()); stays Error
};

struct Attr {
  std::string_view name;   // as written, prefix included
  std::string_view value;  // references resolved, white space characters normalised to ' '
};

struct Event {
  Kind kind = Kind::Eof;
  std::string_view name;
  std::string_view text;
  std::span<const Attr> attrs;
  bool empty = false;  // Start and End of an element written <a/>
};

// The part of a qualified name after the first ':' (the whole name when there is none).
constexpr std::string_view local_name(std::string_view qname) noexcept {
  // Names are short: a loop here costs less than the library's search call, and a view made
  // directly less than substr's checked call.
  for (std::size_t i = 0; i < qname.size(); ++i)
    if (qname[i] == ':') return std::string_view(qname.data() + i + 1, qname.size() - i - 1);
  return qname;
}

// Hands a streaming reader its next piece of input: writes up to into.size() bytes and
// tells how many; 0 ends the input. A failure ends the reading with that error.
using Pull = std::function<Result<std::size_t>(std::span<char> into)>;

// Far above any real tag; a tag of millions would otherwise hold a slot each.
inline constexpr std::size_t kMaxLenientAttrs = std::size_t{1} << 16;

class Reader {
 public:
  // The input must outlive the reader and every view it handed out.
  explicit Reader(std::string_view input, Profile profile = Profile::Strict, Utf8 utf8 = Utf8::Unchecked);
  // Strict XML read as it comes, `piece` bytes asked for at a time: only the unread rest of
  // the input is held, and the token being read whole. The events are those of reading all
  // the input at once, except that a byte that is no valid UTF-8 is reported when reading
  // gets to it (the events before it, or a fault before it, come out first) and a failure
  // of `pull` is the error.
  explicit Reader(Pull pull, std::size_t piece = std::size_t{64} << 10);

  // The next event. Views in it stay valid until the following call of next().
  const Event& next();
  const Event& event() const noexcept { return ev_; }

  // Set once next() returned Error: kind Invalid, message with line and column.
  const Error& error() const noexcept { return err_; }
  // Depth of open elements (after a Start it counts that element).
  std::size_t depth() const noexcept { return open_.size(); }
  // Byte offset of the next unread input.
  std::size_t offset() const noexcept { return base_ + pos_; }

 private:
  const Event& fail(std::size_t at, std::string_view what);
  const Event& emit(Kind k, std::string_view name, std::string_view text);
  const Event& start_tag();
  const Event* end_tag();  // nullptr: nothing to report
  const Event& text();
  const Event& reference();
  const Event& close_pending();
  std::string_view pop_open();
  std::string_view pop_held();  // the held name of the element just popped
  bool skip_markup(bool& failed);  // comments, PIs, DOCTYPE; true when something was skipped
  bool read_attr_value(std::size_t& p, char quote, std::string_view& out);
  bool decode_ref(std::size_t& p, std::string& out, bool in_attr);
  bool check_utf8();
  // Streaming: more input after the unread rest; false with the Error event set.
  bool refill();
  template <class Ready>
  bool await(Ready ready);
  bool markup_ready() const;

  std::string_view in_;
  std::string repaired_;  // the lenient profile's copy with invalid UTF-8 replaced
  Profile profile_;
  Utf8 utf8_ = Utf8::Unchecked;
  std::size_t pos_ = 0;
  Event ev_;
  Error err_;
  std::vector<std::string_view> open_;
  std::vector<Attr> attrs_;
  std::vector<std::size_t> value_spans_;  // decoded attribute values: index, offset, size
  std::vector<std::string_view> sorted_;  // attribute names, for the repetition check
  std::string scratch_;                   // decoded attribute values and normalised text
  std::string ref_;                       // characters of the current reference
  std::size_t pending_ends_ = 0;          // lenient: End events still to give out
  // Lenient: how often each name is open below open_[indexed_], so that end tags matching
  // nothing under a deep stack cost no scan of it each (built only once such a scan is long).
  std::unordered_map<std::string_view, std::size_t> open_count_;
  std::size_t indexed_ = 0;
  std::string_view pending_name_;
  bool pending_empty_end_ = false;        // an End for the <a/> just reported
  bool started_ = false;
  bool done_ = false;

  // Streaming. buf_ holds the unread input from in_ on; a token starting before last_lt_
  // (the last '<' read) ends inside it, so only a token at or after it needs more input.
  Pull pull_;
  std::size_t piece_ = 0;
  // Not zeroed when it grows: a small part touches only the memory its bytes fill.
  std::unique_ptr<char[]> buf_;
  std::size_t buf_size_ = 0;
  // Names of the bottom open elements whose input is gone, one string each so that those
  // already held never move; open_[i] views held_names_[i] for every i below its size.
  // Made by the first refill: a deque allocates when it is made, and most readers never stream.
  std::optional<std::deque<std::string>> held_names_;
  std::string held_gone_;  // the last held name popped, which the current event may view
  std::size_t last_lt_ = 0;
  std::size_t checked_ = 0;     // input checked for UTF-8 up to here
  std::size_t base_ = 0;        // offset of in_[0] in the whole input
  std::size_t lines_gone_ = 0;  // line ends in input no longer held
  std::size_t col_gone_ = 0;    // bytes after the last of them
  bool final_ = true;           // all of the input is in in_
};

using plattform::append_utf8;

}  // namespace plattform::xml
