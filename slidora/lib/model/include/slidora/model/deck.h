// The presentation in memory: a deck of layouts and slides with their shapes, properties, show
// settings, sections and media, as plain values; copying a deck shares only the media bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/color.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"
#include "plattform/picture_convert.h"

namespace slidora::model {

enum class TransitionKind : std::uint8_t {
  None, Fade, Push, Wipe, Cover, Reveal, Split, Zoom, Dissolve, Flip, Cut, Flash, RandomBars,
  Blinds, Checker, Comb, Circle, Diamond, Doors, Window, Gallery,
};
enum class Dir : std::uint8_t { Left, Right, Up, Down };
enum class AnimClass : std::uint8_t { Entrance, Emphasis, Exit };
enum class Effect : std::uint8_t { Appear, Fade, Fly, Float, Wipe, Zoom, Grow, Spin, Pulse, Bounce, Split, Teeter };
enum class Start : std::uint8_t { OnClick, WithPrevious, AfterPrevious };

struct Transition {
  TransitionKind kind = TransitionKind::None;
  Dir dir = Dir::Left;
  float duration = 0;  // seconds
  bool on_click = true;
  std::optional<float> after{};  // advance by itself after this many seconds
  bool operator==(const Transition&) const = default;
};

struct Anim {
  std::uint64_t shape = 0;  // a shape on the same slide
  AnimClass class_ = AnimClass::Entrance;  // "class" in the file
  Effect effect = Effect::Appear;
  Dir dir = Dir::Left;
  Start start = Start::OnClick;
  float duration = 0;
  float delay = 0;
  bool operator==(const Anim&) const = default;
};

struct Reply {
  std::string author, text, date;
  bool operator==(const Reply&) const = default;
};

struct Comment {
  std::string author;
  std::string text;
  float x = 0, y = 0;  // on the slide
  std::string date;
  std::vector<Reply> replies;
  bool done = false;
  bool operator==(const Comment&) const = default;
};

struct Slide {
  std::uint64_t id = 0;
  std::uint64_t layout = 0;
  std::optional<Fill> background{};  // nothing: the layout's
  std::vector<Shape> shapes{};       // back to front
  std::string notes{};
  Transition transition{};
  std::vector<Anim> anims{};  // in playing order
  bool hidden = false;
  std::vector<Comment> comments{};

  const Shape* shape(std::uint64_t id) const;
  // The first title placeholder's text, soft line breaks as spaces.
  std::string title() const;

  bool operator==(const Slide&) const = default;
};

struct Layout {
  std::uint64_t id = 0;
  std::string name;
  Fill background;
  std::vector<Shape> shapes;  // decorations, and the placeholders new slides copy
  bool operator==(const Layout&) const = default;
};

struct Props {
  std::string title, author, created, modified;
  bool operator==(const Props&) const = default;
};

struct ShowSetup {
  bool looped = false;
  bool kiosk = false;
  bool operator==(const ShowSetup&) const = default;
};

struct Section {
  std::string name;
  std::uint64_t first = 0;  // id of the slide that opens it
  bool operator==(const Section&) const = default;
};

// The slides a section covers: indices, `end` exclusive.
struct SectionRange {
  std::size_t section = 0;
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const SectionRange&) const = default;
};

// Media bytes are immutable and shared by every copy of a deck.
using MediaBytes = std::shared_ptr<const std::string>;

struct Deck {
  float width = 960;
  float height = 540;
  Theme theme;
  std::vector<Layout> layouts;
  std::vector<Slide> slides;
  Props props;
  ShowSetup show;
  std::vector<Section> sections;
  std::uint64_t next_id = 0;  // the last id handed out
  std::map<std::string, MediaBytes> media;  // by name, in byte order
  // The conversions of its metafile pictures under one budget, shared by every copy; not part
  // of the document.
  std::shared_ptr<plattform::MetafileDrawings> metafiles = std::make_shared<plattform::MetafileDrawings>();

  // The slide's own background, else its layout's, else the theme's Lt1.
  Fill background(const Slide& slide) const;
  // The theme colour text reads in on the slide: Dk1, or Lt1 when that stands out more from
  // the background, as on the dark designs (a picture background keeps Dk1).
  Slot text_slot(const Slide& slide) const;
  // Every media name the layouts and slides use, sorted, each once.
  std::vector<std::string> used_media() const;
  // The document's title: its own, trimmed, else the first slide's; empty when neither has one.
  std::string title() const;
  std::vector<SectionRange> section_ranges() const;
  // Inserts a copy with fresh ids right after the slide; gives the copy's index.
  std::size_t duplicate_slide(std::size_t index);
  // Stores the bytes under a name made from their hash and the extension; gives the name.
  std::string add_media(std::string bytes, std::string_view extension);

  // Media bytes compare by content.
  bool operator==(const Deck& other) const;
};

// The native file's envelope.
struct Doc {
  std::string format;
  std::uint32_t version = 0;
  Deck deck;
  bool operator==(const Doc&) const = default;
};

}  // namespace slidora::model
