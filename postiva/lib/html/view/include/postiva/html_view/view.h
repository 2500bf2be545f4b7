// Drawing display documents in the reading pane: wrapped text with clickable links, list
// markers, preformatted boxes, rules, pictures or their placeholders, tables in a sideways
// scroll area and quote bars. Holds nothing between frames but what the caller keeps for it
// (`Heights`), and loads nothing itself.
#pragma once

#include <imgui/imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "postiva/html/document.h"
#include "plattform/catalogue.h"
#include "plattform/gui/context.h"
#include "plattform/lang.h"
#include "plattform/text/draw.h"
#include "plattform/text/layout.h"

namespace postiva::html_view {

enum class PictureState : std::uint8_t { Ready, Loading, Failed, Unavailable };

struct Picture {
  PictureState state = PictureState::Unavailable;
  ImTextureID texture = nullptr;
  float width = 0, height = 0;  // pixels of the texture
};

struct Callbacks {
  std::function<Picture(const html::ImageSrc&)> picture;
  // A clicked link: its target and its visible text (empty for a picture).
  std::function<void(const std::string& target, const std::string& text)> link;
};

// A link of a laid-out paragraph: character offsets into its text, end exclusive.
struct LinkSpan {
  std::string target;
  std::uint32_t start = 0, end = 0;
  std::string text;
};

struct ParagraphLayout {
  plattform::text::LayoutJob job;
  std::vector<LinkSpan> spans;
  bool empty = true;  // only white space: nothing is drawn
};

// A paragraph's layout as last drawn, with what it was built from: drawn again from the same
// runs at the same width and size, it is not built anew.
struct KeptLayout {
  std::size_t index = 0;  // the block's
  std::vector<html::Run> runs;
  bool heading = false;
  html::TextAlign align = html::TextAlign::Left;
  float size = 0, width = 0;
  ParagraphLayout layout;
  std::shared_ptr<const plattform::text::Galley> galley;  // of `layout`, once drawn
  bool drawn = false;                                     // in the current call
};

// The heights of a document's blocks as last drawn, kept with the document by the caller: a
// block off screen takes its height from here and is not laid out. Goes with the document.
struct Heights {
  float width = -1, size = 0;  // what the heights were drawn at; another width or size forgets them
  std::vector<float> of;       // by block index; negative until the block was measured
  // The layouts of the paragraphs drawn last time: only those, so this holds what shows.
  std::vector<KeptLayout> layouts;
};

// [SECTION] Layout rules, without a window
float run_size(const html::Run& run, float size, bool heading);
float heading_size(std::uint8_t level, float size);
ParagraphLayout paragraph_layout(const std::vector<html::Run>& runs, bool heading,
                                 html::TextAlign align, float size, float wrap_width);
const LinkSpan* span_at(const std::vector<LinkSpan>& spans, std::uint32_t position);
float list_indent(std::uint8_t indent);
std::string list_marker(const html::Block::ListItem& item);
ImVec2 picture_size(float texture_w, float texture_h, std::optional<float> width,
                    std::optional<float> height, float available);
ImVec2 placeholder_size(std::optional<float> width, std::optional<float> height, float available);
// The placeholder's label for a picture that is not ready.
std::string placeholder_label(PictureState state, const std::string& alt);
std::size_t column_count(const std::vector<std::vector<html::Cell>>& rows);
float column_width(float available, std::size_t columns);
int quote_bars(std::uint8_t quote);
html::Block embolden(const html::Block& block);
bool has_remote(std::span<const html::Block> blocks);

// [SECTION] Drawing, inside an open toolkit window at its cursor, which moves below what was
// drawn. Texts can be selected by dragging and copied with the copy command of `ctx`.
void blocks(plattform::gui::Context& ctx, plattform::text::TextPainter& painter,
            const Callbacks& callbacks, std::span<const html::Block> blocks, float size, Heights& heights);

// The line above a body that ran past its budget (`Document::cut`): only its beginning shows.
inline constexpr std::string_view kCutNotice = "This message is too large. Only its beginning is shown.";
void cut_notice(plattform::text::TextPainter& painter, plattform::Lang lang);

}  // namespace postiva::html_view
