// Text of shapes and table cells: paragraphs of styled runs, and the flat character positions
// through which every caller reads and edits it (each paragraph boundary counts as one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "plattform/small_vector.h"
#include "slidora/model/boxed.h"
#include "slidora/model/color.h"

namespace slidora::model {

enum class Anchor : std::uint8_t { Top, Middle, Bottom };
enum class Autofit : std::uint8_t { None, Shrink, Resize };
enum class Align : std::uint8_t { Left, Center, Right, Justify };

// Character formatting; a field that holds nothing is inherited from the layer below.
struct RunStyle {
  std::optional<std::string> font{};  // may be a theme reference such as "+mn-lt"
  std::optional<float> size{};        // points
  std::optional<bool> bold{};
  std::optional<bool> italic{};
  std::optional<bool> underline{};
  std::optional<bool> strike{};
  std::optional<Color> color{};
  std::optional<Color> highlight{};
  std::optional<std::int16_t> baseline{};  // percent of the font size, positive raised
  std::optional<float> spacing{};          // extra space between letters, points
  std::optional<bool> caps{};
  std::optional<std::string> link{};

  // Every field `upper` sets, else the field of `lower`.
  static RunStyle over(const RunStyle& upper, const RunStyle& lower);

  // Field by field; a NaN never equals anything, so runs of such a style never merge.
  bool operator==(const RunStyle&) const = default;
};

// A value held once for the whole process: equal values share one entry of a table, and a
// holder keeps the entry's index (4 bytes instead of a copy). Run styles (about 150 bytes) and
// paragraph formats (about 40) are held so. Entries never change while in use; setting a field
// means making the changed value and assigning it, which finds or adds its entry. An entry no
// holder refers to any more is given back. Reading, copying and interning are safe from any
// thread.
template <class V>
class Shared {
 public:
  Shared() = default;  // the default value
  Shared(const V& value);  // NOLINT: a holder stands for its value
  Shared(const Shared& other) : index_(other.index_) { retain(index_); }
  Shared(Shared&& other) noexcept : index_(other.index_) { other.index_ = 0; }
  Shared& operator=(const Shared& other) {
    retain(other.index_);
    release(index_);
    index_ = other.index_;
    return *this;
  }
  Shared& operator=(Shared&& other) noexcept {
    if (this != &other) {
      release(index_);
      index_ = other.index_;
      other.index_ = 0;
    }
    return *this;
  }
  ~Shared() { release(index_); }

  const V& get() const;
  const V& operator*() const { return get(); }
  const V* operator->() const { return &get(); }
  operator const V&() const { return get(); }  // NOLINT: read as the value it stands for
  std::uint32_t index() const { return index_; }
  // Applies `edit` to a copy of the value and takes the value that results.
  template <typename F>
  void change(F&& edit) {
    V value = get();
    edit(value);
    *this = Shared(value);
  }

  // As the values' own comparison: a value holding a NaN equals no value, not even itself.
  friend bool operator==(const Shared& a, const Shared& b) { return a.index_ == b.index_ && self_equal(a.index_); }
  friend bool operator==(const Shared& a, const V& b) { return a.get() == b; }

  // Entries in use, the default value's included: what interning keeps, for tests and
  // measurements.
  // test hook
  static std::size_t table_size();

 private:
  // The default value's entry is never given back, so it needs no count.
  static void retain(std::uint32_t index) {
    if (index != 0) add_ref(index);
  }
  static void release(std::uint32_t index) noexcept {
    if (index != 0) drop_ref(index);
  }
  static void add_ref(std::uint32_t index);
  static void drop_ref(std::uint32_t index) noexcept;
  static bool self_equal(std::uint32_t index);

  std::uint32_t index_ = 0;
};

// A run style held once: the style that sets nothing by default.
using Style = Shared<RunStyle>;

struct Run {
  std::string text;  // UTF-8
  Style style;
  bool operator==(const Run&) const = default;
};

// Most paragraphs hold one run: that one lies inside the paragraph.
using Runs = plattform::SmallVector<Run, 1>;

struct Bullet {
  struct None {
    bool operator==(const None&) const = default;
  };
  struct Char {
    char32_t c = U'•';
    bool operator==(const Char&) const = default;
  };
  struct Number {
    BoxedText scheme;  // "arabicPeriod", "alphaLcParenR", … (`text::number_label`); apart, so a bullet is small
    bool operator==(const Number&) const = default;
  };
  std::variant<None, Char, Number> v;
  bool operator==(const Bullet&) const = default;
};

// A paragraph's formatting, without its runs and the style of its mark.
struct ParaFormat {
  Align align = Align::Left;
  std::uint8_t level = 0;
  Bullet bullet;
  float margin = 0;
  float indent = 0;  // first line, relative to the margin
  float space_before = 0;
  float space_after = 0;
  float line_spacing = 1;
  bool operator==(const ParaFormat&) const = default;
};

// Paragraphs mostly repeat a few formats: each is held once (see `Shared`), read through the
// accessors and set through the setters.
struct Para {
  Runs runs;
  Shared<ParaFormat> format;
  Style end;  // the paragraph mark's style; that of the last run when there are runs

  Align align() const { return format->align; }
  std::uint8_t level() const { return format->level; }
  const Bullet& bullet() const { return format->bullet; }
  float margin() const { return format->margin; }
  float indent() const { return format->indent; }
  float space_before() const { return format->space_before; }
  float space_after() const { return format->space_after; }
  float line_spacing() const { return format->line_spacing; }
  void set_align(Align v) { format.change([&](ParaFormat& f) { f.align = v; }); }
  // kept public: the editing commands set the level and the margin in one change
  void set_level(std::uint8_t v) { format.change([&](ParaFormat& f) { f.level = v; }); }
  void set_bullet(Bullet v) { format.change([&](ParaFormat& f) { f.bullet = std::move(v); }); }
  void set_margin(float v) { format.change([&](ParaFormat& f) { f.margin = v; }); }
  void set_indent(float v) { format.change([&](ParaFormat& f) { f.indent = v; }); }
  void set_space_before(float v) { format.change([&](ParaFormat& f) { f.space_before = v; }); }
  void set_space_after(float v) { format.change([&](ParaFormat& f) { f.space_after = v; }); }
  void set_line_spacing(float v) { format.change([&](ParaFormat& f) { f.line_spacing = v; }); }

  std::size_t len() const;  // characters of all runs
  // The same paragraph without its runs: what a paragraph end carries.
  Para props() const;
  bool operator==(const Para&) const = default;
};

// Most bodies, a table cell's above all, hold one paragraph: that one lies inside the body.
using Paras = plattform::SmallVector<Para, 1>;

// One element of a flattened body: element i lies between flat positions i and i + 1.
struct Ch {
  struct Char {
    char32_t c;
    Style style;
    bool operator==(const Char&) const = default;
  };
  struct ParaEnd {
    Para props;  // without runs
    bool operator==(const ParaEnd&) const = default;
  };
  std::variant<Char, ParaEnd> v;
  bool operator==(const Ch&) const = default;
};

// The flattened body and the properties of its last paragraph.
struct Flat {
  std::vector<Ch> list;
  Para trailing;
};

// A half-open range: flat positions (start, end), or paragraph indices (first, end).
using Span = std::pair<std::size_t, std::size_t>;

// A text body's own properties, without its paragraphs.
struct BodyFormat {
  Anchor anchor = Anchor::Top;
  std::array<float, 4> inset{7.2f, 3.6f, 7.2f, 3.6f};  // left, top, right, bottom
  bool wrap = true;
  Autofit autofit = Autofit::None;
  float scale = 1;  // text-size factor when shrinking to fit
  bool vertical = false;
  std::uint8_t columns = 1;
  bool operator==(const BodyFormat&) const = default;
};

// A default-constructed body is the empty body every new text starts from.
struct TextBody {
  Paras paras = Paras(1);  // at least one
  Shared<BodyFormat> format;  // held once, as a paragraph's

  Anchor anchor() const { return format->anchor; }
  const std::array<float, 4>& inset() const { return format->inset; }
  bool wrap() const { return format->wrap; }
  Autofit autofit() const { return format->autofit; }
  float scale() const { return format->scale; }
  bool vertical() const { return format->vertical; }
  std::uint8_t columns() const { return format->columns; }
  void set_anchor(Anchor v) { format.change([&](BodyFormat& f) { f.anchor = v; }); }
  void set_inset(const std::array<float, 4>& v) { format.change([&](BodyFormat& f) { f.inset = v; }); }
  void set_wrap(bool v) { format.change([&](BodyFormat& f) { f.wrap = v; }); }
  void set_autofit(Autofit v) { format.change([&](BodyFormat& f) { f.autofit = v; }); }
  void set_scale(float v) { format.change([&](BodyFormat& f) { f.scale = v; }); }
  void set_vertical(bool v) { format.change([&](BodyFormat& f) { f.vertical = v; }); }
  // kept public: readers set every field at once; the set of setters is kept whole
  void set_columns(std::uint8_t v) { format.change([&](BodyFormat& f) { f.columns = v; }); }

  // One paragraph per line of `text` (line feeds split), each one run of `style`.
  static TextBody plain_text(std::string_view text, const RunStyle& style);

  std::string plain() const;  // paragraphs joined by "\n"
  std::string slice(std::size_t start, std::size_t end) const;
  // Case-insensitive (full lower case), first match starting at or after `from`.
  std::optional<Span> find(std::string_view needle, std::size_t from) const;
  // (paragraph, offset); the end of a paragraph belongs to it, past the end clamps.
  std::pair<std::size_t, std::size_t> locate(std::size_t position) const;
  std::size_t para_start(std::size_t para) const;  // para ≤ number of paragraphs; kept public
  Span para_range(std::size_t start, std::size_t end) const;

  Flat flatten() const;
  // Paragraphs from the list, merging neighbouring characters of equal style into runs.
  void rebuild(const std::vector<Ch>& list, const Para& trailing);
  // Replaces the flat range by `text` ("\n" and U+2029 end paragraphs, "\r" is dropped) and
  // gives the position after the inserted text.
  std::size_t replace(std::size_t start, std::size_t end, std::string_view text, const RunStyle& style);
  // The style of the character before the position (at a paragraph start the first
  // non-empty run's); an empty paragraph gives its end style.
  RunStyle style_at(std::size_t position) const;
  // A new plain text, changing only what lies between the common prefix and suffix.
  void set_plain(std::string_view text);

  // The word around the position (letters, digits, "_" and "-"); (p, p) between non-words.
  Span word_at(std::size_t position) const;
  // Where a word-wise caret move lands (letters and digits only).
  std::size_t word_step(std::size_t position, bool forward) const;

  bool operator==(const TextBody&) const = default;
};

// Every paragraph with runs takes the style of its last run as its end style.
void sync_para_ends(Paras& paras);

namespace text {

// The label of list item `number` (counted from 1) in a numbering scheme: "3.", "b)", "(IV)".
std::string number_label(std::string_view scheme, unsigned number);

}  // namespace text

}  // namespace slidora::model
