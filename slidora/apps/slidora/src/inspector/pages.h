// The inspector's pages: each draws into the panel's scroll area from what the window shows
// and its own small state, and returns what the user asked for as values, in order. The
// window (app/) does what was asked; nothing here changes the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "slidora/doc/cmd_table.h"
#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/inspect.h"
#include "inspector/animate.h"
#include "inspector/document.h"
#include "inspector/format.h"
#include "look/look.h"
#include "plattform/gui/context.h"

namespace slidora::ui::fonts {
class DocFonts;
}
namespace canvas {
struct Kit;
}

namespace inspector {

// What the pages show: the window's document and view, read only.
struct View {
  const slidora::doc::Doc& doc;
  std::size_t slide = 0;                        // the current slide, within the deck
  std::span<const std::uint64_t> selection;     // shape ids on it, in selection order
  const std::optional<slidora::doc::TextEdit>& edit;     // the text being edited
  const look::Palette& look;
  std::string_view author;                      // the user's name from the preferences
  double clock = 0;                             // the toolkit's time of this frame
  const slidora::ui::fonts::DocFonts* fonts = nullptr;       // the document fonts, for the font list
  canvas::Kit* slides = nullptr;                // the window's slide painter, for the design pictures
  const std::optional<slidora::doc::CellRange>* cells = nullptr;  // table cells chosen on the canvas
};

// What the user asked of a page.
namespace ask {
// A command of the table, run in the next frame.
struct Run {
  std::string id;
};
// A change of every selected shape: one undo step, or with a live key one step per gesture.
struct Shapes {
  slidora::doc::ShapeChange change;
  std::uint64_t key = 0;          // 0: a plain edit of its own step
  bool gesture_goes_on = false;   // the same field is still held or typed in
};
// A character setting of the edited text or of the selected shapes' runs.
struct Runs {
  slidora::doc::StyleChange change;
  std::uint64_t key = 0;  // a dragged or typed value: one step per gesture
  bool gesture_goes_on = false;
};
// A paragraph setting of the edited text or of the selected shapes' paragraphs.
struct Paras {
  slidora::doc::ParaChange change;
  std::uint64_t key = 0;
  bool gesture_goes_on = false;
};
// A change of the deck with the current slide's index: the same step rules as Shapes.
struct Deck {
  std::function<void(slidora::model::Deck&, std::size_t slide)> change;
  std::uint64_t key = 0;
  bool gesture_goes_on = false;
};
// A document edit that takes its own undo step: the document, the current slide's index and
// the selection.
struct Edit {
  std::function<void(slidora::doc::Doc&, std::size_t slide, const std::vector<std::uint64_t>& selection)> run;
};
// A picture file to choose, then what becomes of it.
enum class PictureUse : std::uint8_t { Replace, ShapeFill, Background };
struct Picture {
  PictureUse use = PictureUse::Replace;
  bool tile = false;  // a fill's tiling
};
// A new selection on the current slide.
struct Select {
  std::vector<std::uint64_t> ids;
};
}  // namespace ask
using Request = std::variant<ask::Run, ask::Shapes, ask::Runs, ask::Paras, ask::Deck, ask::Edit, ask::Picture, ask::Select>;
using Requests = std::vector<Request>;

// The three pages, drawn inside the panel's scroll area.
Requests format_page(plattform::gui::Context& ui, const View& view, FormatState& state);
Requests animate_page(plattform::gui::Context& ui, const View& view, AnimateState& state);
Requests document_page(plattform::gui::Context& ui, const View& view, DocumentState& state);

}  // namespace inspector
