// The display form of a message body: blocks of styled runs, pictures and tables with a quote
// depth each. A self-contained value, built on a worker thread and only read afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace postiva::html {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class TextAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct Run {
  std::string text;                  // never empty; "\n" is a forced line break
  std::optional<std::string> link;   // already cleaned
  std::optional<float> size;         // CSS pixels
  std::optional<Color> color;
  std::optional<Color> highlight;
  bool bold = false, italic = false, underline = false, strike = false, mono = false;
  friend bool operator==(const Run&, const Run&) = default;
};

struct ImageSrc {
  struct Cid {
    std::string id;
    friend bool operator==(const Cid&, const Cid&) = default;
  };
  struct Data {
    std::string mime;  // lower case, "image/..."
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Data&, const Data&) = default;
  };
  struct Remote {
    std::string url;  // http or https
    friend bool operator==(const Remote&, const Remote&) = default;
  };
  std::variant<Cid, Data, Remote> value;
  friend bool operator==(const ImageSrc&, const ImageSrc&) = default;
};

struct Block;

struct Cell {
  std::vector<Block> blocks;
  std::optional<Color> background;
  std::uint16_t colspan = 1;
  bool header = false;
};

struct Block {
  struct Paragraph {
    std::vector<Run> runs;
    TextAlign align = TextAlign::Left;
    std::uint8_t quote = 0;
  };
  struct Heading {
    std::vector<Run> runs;
    TextAlign align = TextAlign::Left;
    std::uint8_t level = 1;
    std::uint8_t quote = 0;
  };
  struct ListItem {
    std::vector<Run> runs;
    bool ordered = false;
    std::uint32_t number = 0;
    std::uint8_t indent = 0;
    std::uint8_t quote = 0;
  };
  struct Pre {
    std::string text;
    std::uint8_t quote = 0;
  };
  struct Rule {
    std::uint8_t quote = 0;
  };
  struct Image {
    std::string alt;
    std::optional<std::string> link;
    ImageSrc src;
    std::optional<float> width, height;
    std::uint8_t quote = 0;
  };
  struct Table {
    std::vector<std::vector<Cell>> rows;
    std::uint8_t quote = 0;
  };

  std::variant<Paragraph, Heading, ListItem, Pre, Rule, Image, Table> value;

  std::uint8_t quote() const;
  // The block's text without formatting: runs joined, a table's cells by space, tab and line.
  std::string plain_text() const;
};

struct Document {
  std::vector<Block> blocks;
  std::uint32_t remote_count = 0;  // remote pictures anywhere, table cells included
  // The body ran past what one message may cost (memory or elements) and shows only its
  // beginning; the reading pane says so.
  bool cut = false;
};

// The most text bytes of one paragraph, heading, list item or preformatted block: longer ones
// become several blocks in a row, broken at a blank near the bound (or between characters of
// one long word), so that laying out one block on screen never costs more than this.
inline constexpr std::size_t kBlockText = std::size_t{16} << 10;
void split_long_blocks(Document& doc, std::size_t most = kBlockText);

namespace dom {
// Whether a character shows nothing on screen (controls, white space, zero-width marks).
bool is_invisible(char32_t c);
}  // namespace dom

}  // namespace postiva::html
