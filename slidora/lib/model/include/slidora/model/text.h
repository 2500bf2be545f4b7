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

// A run style held once for the whole process: equal styles share one entry of a table, and
// a run or paragraph keeps the entry's index (4 bytes instead of a copy of about 150). Entries
// never change while in use; setting a field means making the changed style and assigning it,
// which finds or adds its entry. An entry no style refers to any more is given back. Reading,
// copying and interning are safe from any thread.
class Style {
 public:
  Style() = default;  // the style that sets nothing
  Style(const RunStyle& style);  // NOLINT: a style stands for its values
  Style(const Style& other) : index_(other.index_) { retain(index_); }
  Style(Style&& other) noexcept : index_(other.index_) { other.index_ = 0; }
  Style& operator=(const Style& other) {
    retain(other.index_);
    release(index_);
    index_ = other.index_;
    return *this;
  }
  Style& operator=(Style&& other) noexcept {
    if (this != &other) {
      release(index_);
      index_ = other.index_;
      other.index_ = 0;
    }
    return *this;
  }
  ~Style() { release(index_); }

  const RunStyle& get() const;
  const RunStyle& operator*() const { return get(); }
  const RunStyle* operator->() const { return &get(); }
  operator const RunStyle&() const { return get(); }  // NOLINT: read as the values it stands for
  std::uint32_t index() const { return index_; }
  // Applies `edit` to a copy of the values and takes the style that results.
  template <typename F>
  void change(F&& edit) {
    RunStyle values = get();
    edit(values);
    *this = Style(values);
  }

  // As the styles' own comparison: a style holding a NaN equals no style, not even itself.
  friend bool operator==(const Style& a, const Style& b);
  friend bool operator==(const Style& a, const RunStyle& b) { return a.get() == b; }

  // Entries in use, the empty style's included: what interning keeps, for tests and measurements.
  // test hook
  static std::size_t table_size();

 private:
  // The empty style's entry is never given back, so it needs no count.
  static void retain(std::uint32_t index) {
    if (index != 0) add_ref(index);
  }
  static void release(std::uint32_t index) noexcept {
    if (index != 0) drop_ref(index);
  }
  static void add_ref(std::uint32_t index);
  static void drop_ref(std::uint32_t index) noexcept;

  std::uint32_t index_ = 0;
};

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

struct Para {
  Runs runs;
  Align align = Align::Left;
  std::uint8_t level = 0;
  Bullet bullet;
  float margin = 0;
  float indent = 0;  // first line, relative to the margin
  float space_before = 0;
  float space_after = 0;
  float line_spacing = 1;
  Style end;  // the paragraph mark's style; that of the last run when there are runs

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

// A default-constructed body is the empty body every new text starts from.
struct TextBody {
  Paras paras = Paras(1);  // at least one
  Anchor anchor = Anchor::Top;
  std::array<float, 4> inset{7.2f, 3.6f, 7.2f, 3.6f};  // left, top, right, bottom
  bool wrap = true;
  Autofit autofit = Autofit::None;
  float scale = 1;  // text-size factor when shrinking to fit
  bool vertical = false;
  std::uint8_t columns = 1;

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
