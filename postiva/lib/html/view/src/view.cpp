// [SECTION] Layout rules: sizes, spans, markers, pictures, table columns.
// [SECTION] Drawing: blocks at explicit positions within the current toolkit window.
#include "postiva/html_view/view.h"
#include "view_internal.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "look/widgets.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace postiva::html_view {
namespace {

using html::Block;
using html::Run;
using plattform::text::Color;
using plattform::text::TextFormat;

constexpr Color kText{21, 38, 65, 255};
constexpr Color kLink{42, 95, 158, 255};
constexpr Color kTint{244, 241, 234, 255};
constexpr Color kOutline{229, 223, 210, 255};
constexpr Color kQuoteBar{158, 182, 211, 255};
constexpr Color kMarker{92, 107, 131, 255};
constexpr Color kLabel{139, 149, 167, 255};
constexpr Color kWarningFill{248, 239, 222, 255};

constexpr const char* kRegular = "hanken";
constexpr const char* kBold = "hanken-bold";
constexpr const char* kMono = "space-mono";

Color from(html::Color c) { return {c.r, c.g, c.b, 255}; }
ImU32 im(Color c) { return plattform::text::to_im(c); }

std::uint32_t char_count(std::string_view s) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = plattform::utf8_sequence(s, i);
    i += len == 0 ? 1 : len;
    ++n;
  }
  return n;
}

bool only_space(const std::vector<Run>& runs) {
  for (const Run& r : runs)
    if (!plattform::trim(r.text).empty()) return false;
  return true;
}

}  // namespace

// [SECTION] Layout rules

float run_size(const Run& run, float size, bool heading) {
  float s = run.size ? std::clamp(*run.size * size / 14.0f, 11.0f, 30.0f) : size;
  if (heading) s = std::max(s, size);
  return s;
}

float heading_size(std::uint8_t level, float size) {
  if (level == 1) return size * 1.5f;
  if (level == 2) return size * 1.3f;
  if (level == 3) return size * 1.15f;
  return size;
}

ParagraphLayout paragraph_layout(const std::vector<Run>& runs, bool heading, html::TextAlign align,
                                 float size, float wrap_width) {
  ParagraphLayout out;
  if (only_space(runs)) return out;
  out.empty = false;
  out.job.wrap_width = wrap_width;
  out.job.align = align == html::TextAlign::Center  ? plattform::text::Align::center
                  : align == html::TextAlign::Right ? plattform::text::Align::right
                                                    : plattform::text::Align::left;
  out.job.line_spacing = 1.25f;  // about 1.5 times the size with the fonts' own row height
  std::uint32_t at = 0;
  for (const Run& r : runs) {
    TextFormat f;
    const float s = run_size(r, size, heading);
    if (r.mono) {
      f.family = kMono;
      f.size = s * 0.93f;
    } else {
      f.family = r.bold || heading ? kBold : kRegular;
      f.size = s;
      if (r.bold || heading) f.weight = 700;
    }
    f.color = r.link ? kLink : r.color ? from(*r.color) : kText;
    f.underline = r.link.has_value() || r.underline;
    f.strikethrough = r.strike;
    f.italic = r.italic;
    if (r.highlight) f.background = from(*r.highlight);
    else if (r.mono) f.background = kTint;
    out.job.append(r.text, f);
    const std::uint32_t n = char_count(r.text);
    if (r.link) {
      if (!out.spans.empty() && out.spans.back().end == at && out.spans.back().target == *r.link) {
        out.spans.back().end = at + n;
        out.spans.back().text += r.text;
      } else {
        out.spans.push_back({*r.link, at, at + n, r.text});
      }
    }
    at += n;
  }
  return out;
}

const LinkSpan* span_at(const std::vector<LinkSpan>& spans, std::uint32_t position) {
  for (const LinkSpan& s : spans)
    if ((s.start <= position && position < s.end) || (position == s.end && s.end > s.start))
      return &s;
  return nullptr;
}

float list_indent(std::uint8_t indent) { return 6.0f + 18.0f * std::min<float>(indent, 6); }

std::string list_marker(const Block::ListItem& item) {
  return item.ordered ? std::to_string(item.number) + "." : "\u2022";
}

ImVec2 picture_size(float tw, float th, std::optional<float> width, std::optional<float> height,
                    float available) {
  float w, h;
  if (width && height) {
    w = *width;
    h = *height;
  } else if (width) {
    w = *width;
    h = th * *width / std::max(tw, 1.0f);
  } else if (height) {
    h = *height;
    w = tw * *height / std::max(th, 1.0f);
  } else {
    w = tw;
    h = th;
  }
  if (w > available && w > 0) {
    h = h * available / w;
    w = available;
  }
  return {w, h};
}

ImVec2 placeholder_size(std::optional<float> width, std::optional<float> height, float available) {
  const float w = std::max(std::min(width.value_or(220.0f), available), 60.0f);
  const float h = std::clamp(height.value_or(56.0f), 28.0f, 160.0f);
  return {w, h};
}

std::string placeholder_label(PictureState state, const std::string& alt) {
  switch (state) {
    case PictureState::Loading:
      return "\u2026";
    case PictureState::Unavailable: {
      const std::string_view t = plattform::trim(alt);
      return t.empty() ? "Bild" : std::string(t);
    }
    default:
      return alt;
  }
}

std::size_t column_count(const std::vector<std::vector<html::Cell>>& rows) {
  std::size_t most = 0;
  for (const auto& row : rows) {
    std::size_t n = 0;
    for (const html::Cell& c : row) n += std::max<std::size_t>(c.colspan, 1);
    most = std::max(most, n);
  }
  return most;
}

float column_width(float available, std::size_t columns) {
  return std::max((std::min(available, 900.0f) - 2.0f) / static_cast<float>(columns), 60.0f);
}

int quote_bars(std::uint8_t quote) { return std::min<int>(quote, 4); }

Block embolden(const Block& block) {
  Block copy = block;
  if (auto* p = std::get_if<Block::Paragraph>(&copy.value))
    for (Run& r : p->runs) r.bold = true;
  return copy;
}

bool has_remote(std::span<const Block> blocks) {
  for (const Block& b : blocks) {
    if (const auto* img = std::get_if<Block::Image>(&b.value)) {
      if (std::holds_alternative<html::ImageSrc::Remote>(img->src.value)) return true;
    } else if (const auto* t = std::get_if<Block::Table>(&b.value)) {
      for (const auto& row : t->rows)
        for (const html::Cell& c : row)
          if (has_remote(c.blocks)) return true;
    }
  }
  return false;
}

// [SECTION] Drawing

namespace {

bool hovering(ImVec2 min, ImVec2 max) {
  return ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseHoveringRect(min, max);
}

struct Ctx {
  plattform::gui::Context& gui;
  plattform::text::TextPainter& painter;
  const Callbacks& callbacks;
  std::uint32_t call = 0;    // which drawing of blocks this is in the frame
  std::uint32_t tables = 0;  // the tables drawn so far in it
};

// The drawings of blocks so far in the current frame of the current toolkit context.
std::uint32_t next_call() {
  static const void* context = nullptr;
  static int frame = -1;
  static std::uint32_t calls = 0;
  if (context != ImGui::GetCurrentContext() || frame != ImGui::GetFrameCount()) {
    context = ImGui::GetCurrentContext();
    frame = ImGui::GetFrameCount();
    calls = 0;
  }
  return calls++;
}

constexpr Color kSelection{229, 234, 238, 255};

// The byte offset of a character index in UTF-8 text.
std::size_t byte_of(std::string_view s, std::uint32_t index) {
  std::size_t i = 0;
  for (std::uint32_t n = 0; n < index && i < s.size(); ++n) {
    const std::size_t len = plattform::utf8_sequence(s, i);
    i += len == 0 ? 1 : len;
  }
  return i;
}

// Drag selection of one laid-out text, kept by the toolkit under the text's position: the
// anchor and the moving end (character indices, -1 for none) and whether a drag is on.
// Draws the selection under the text and answers the copy command while it is not empty.
void selectable(Ctx& c, const plattform::text::Galley& galley, const std::string& text, ImVec2 pos,
                float width, bool over_link) {
  ImGui::PushID(static_cast<int>(pos.x));
  const ImGuiID id = ImGui::GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(pos.y)));
  ImGui::PopID();
  ImGuiStorage* st = ImGui::GetStateStorage();
  int anchor = st->GetInt(id, -1);
  int moving = st->GetInt(id + 1, -1);
  bool dragging = st->GetBool(id + 2, false);
  const ImVec2 end{pos.x + width, pos.y + galley.height};
  const bool inside = hovering(pos, end);
  const ImVec2 m = ImGui::GetIO().MousePos;
  auto hit = [&] { return static_cast<int>(galley.hit_test(m.x - pos.x, m.y - pos.y).index); };
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    if (inside && !over_link) {
      anchor = moving = hit();
      dragging = true;
    } else {
      anchor = moving = -1;
      dragging = false;
    }
  } else if (dragging) {
    if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) moving = hit();
    else dragging = false;
  }
  if (inside && !over_link) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
  st->SetInt(id, anchor);
  st->SetInt(id + 1, moving);
  st->SetBool(id + 2, dragging);
  if (anchor < 0 || anchor == moving) return;
  const auto from = static_cast<std::uint32_t>(std::min(anchor, moving));
  const auto to = static_cast<std::uint32_t>(std::max(anchor, moving));
  plattform::text::draw_selection(ImGui::GetWindowDrawList(), galley, from, to, {pos, 1.0f, 0.0f},
                                  kSelection);
  auto& events = c.gui.input().events;
  for (auto it = events.begin(); it != events.end(); ++it) {
    if (it->kind != plattform::gui::Event::Kind::copy) continue;
    const std::size_t a = byte_of(text, from), b = byte_of(text, to);
    c.gui.copy_text(text.substr(a, b - a));
    events.erase(it);
    break;
  }
}

// `kept`: the heights of these blocks kept by the caller; none for the blocks inside a table,
// which are drawn with their table.
float draw_blocks(Ctx& c, ImVec2 pos, float width, std::span<const Block> blocks, float size,
                  Heights* kept = nullptr);

std::atomic<std::size_t> laid_out{0};

std::atomic<std::size_t> built{0};

// The layout of a paragraph: `kept`'s when it was built from the same runs at the same width
// and size (a body that does not change is not laid out again every frame), else built anew
// and kept there, its galley to be asked for again.
const ParagraphLayout& layout_of(const std::vector<Run>& runs, bool heading, html::TextAlign align,
                                 float size, float width, ParagraphLayout& scratch,
                                 KeptLayout* kept) {
  if (kept && kept->width == width && kept->size == size && kept->heading == heading &&
      kept->align == align && kept->runs == runs)
    return kept->layout;
  built.fetch_add(1, std::memory_order_relaxed);
  ParagraphLayout p = paragraph_layout(runs, heading, align, size, width);
  if (!kept) {
    scratch = std::move(p);
    return scratch;
  }
  kept->runs = runs;
  kept->heading = heading;
  kept->align = align;
  kept->size = size;
  kept->width = width;
  kept->layout = std::move(p);
  kept->galley.reset();
  return kept->layout;
}

float draw_paragraph(Ctx& c, ImVec2 pos, float width, const std::vector<Run>& runs, bool heading,
                     html::TextAlign align, float size, KeptLayout* kept = nullptr) {
  ParagraphLayout scratch;
  const ParagraphLayout& p = layout_of(runs, heading, align, size, std::max(width, 1.0f), scratch, kept);
  if (p.empty) return 0;
  laid_out.fetch_add(p.job.text.size(), std::memory_order_relaxed);
  std::shared_ptr<const plattform::text::Galley> galley;
  if (kept && kept->galley) {
    galley = kept->galley;
  } else {
    galley = c.painter.galley(p.job);
    if (kept) kept->galley = galley;
  }
  const LinkSpan* under = nullptr;
  if (!p.spans.empty() && hovering(pos, {pos.x + width, pos.y + galley->height})) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    const float x = m.x - pos.x, y = m.y - pos.y;
    for (const auto& row : galley->rows) {
      if (y < row.top || y >= row.top + row.height || x < row.left || x > row.left + row.width) continue;
      under = span_at(p.spans, galley->hit_test(x, y).index);
      break;
    }
  }
  selectable(c, *galley, p.job.text, pos, width, under != nullptr);
  // Long bodies: only the text in the visible part of the pane is painted.
  if (!ImGui::IsRectVisible(pos, {pos.x + width, pos.y + galley->height})) return galley->height;
  c.painter.draw(ImGui::GetWindowDrawList(), galley, {pos, 1.0f, 0.0f});
  if (under) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    look::tooltip(under->target);
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && c.callbacks.link)
      c.callbacks.link(under->target, under->text);
  }
  return galley->height;
}

float draw_placeholder(Ctx& c, ImVec2 pos, ImVec2 box, const std::string& label) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(pos, {pos.x + box.x, pos.y + box.y}, im(kTint), 4.0f);
  list->AddRect(pos, {pos.x + box.x, pos.y + box.y}, im(kOutline), 4.0f, 0, 1.0f);
  if (!label.empty()) {
    TextFormat f;
    f.family = kRegular;
    f.size = 12;
    f.color = kLabel;
    std::string shown = label;
    const float room = box.x - 12.0f;
    if (c.painter.measure(shown, f).x > room) {
      // Shorten by characters until it fits with an ellipsis.
      std::u32string chars;
      for (std::size_t i = 0; i < label.size();) {
        const std::size_t len = plattform::utf8_sequence(label, i);
        chars += len == 0 ? U'\uFFFD' : plattform::utf8_scalar(label, i, len);
        i += len == 0 ? 1 : len;
      }
      while (!chars.empty()) {
        chars.pop_back();
        shown.clear();
        for (char32_t ch : chars) plattform::append_utf8(shown, ch);
        shown += "\u2026";
        if (c.painter.measure(shown, f).x <= room) break;
      }
    }
    const ImVec2 m = c.painter.measure(shown, f);
    c.painter.text(list, {pos.x + 6.0f, pos.y + (box.y - m.y) / 2.0f}, shown, f);
  }
  return box.y;
}

float draw_picture(Ctx& c, ImVec2 pos, float width, const Block::Image& img) {
  const Picture pic = c.callbacks.picture ? c.callbacks.picture(img.src) : Picture{};
  if (pic.state != PictureState::Ready)
    return draw_placeholder(c, pos, placeholder_size(img.width, img.height, width),
                            placeholder_label(pic.state, img.alt));
  const ImVec2 s = picture_size(pic.width, pic.height, img.width, img.height, width);
  const ImVec2 end{pos.x + s.x, pos.y + s.y};
  ImGui::GetWindowDrawList()->AddImage(pic.texture, pos, end);
  if (hovering(pos, end)) {
    if (img.link) {
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      look::tooltip(*img.link);
      if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && c.callbacks.link) c.callbacks.link(*img.link, "");
    } else if (!img.alt.empty()) {
      look::tooltip(img.alt);
    }
  }
  return s.y;
}

float draw_pre(Ctx& c, ImVec2 pos, float width, const Block::Pre& pre, float size) {
  TextFormat f;
  f.family = kMono;
  f.size = 0.9f * size;
  f.color = kText;
  auto job = plattform::text::LayoutJob::simple(pre.text, f, std::max(width - 20.0f, 1.0f));
  laid_out.fetch_add(job.text.size(), std::memory_order_relaxed);
  const auto galley = c.painter.galley(job);
  const float h = galley->height + 16.0f;
  const ImVec2 at{pos.x + 10.0f, pos.y + 8.0f};
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(pos, {pos.x + width, pos.y + h}, im(kTint), 4.0f);
  selectable(c, *galley, job.text, at, width - 20.0f, false);
  if (!ImGui::IsRectVisible(pos, {pos.x + width, pos.y + h})) return h;
  c.painter.draw(list, galley, {at, 1.0f, 0.0f});
  return h;
}

float draw_table(Ctx& c, ImVec2 pos, float width, const Block::Table& t, float size) {
  const std::size_t columns = column_count(t.rows);
  if (t.rows.empty() || columns == 0) return 0;
  const float col = column_width(width, columns);
  const float table_w = col * static_cast<float>(columns);
  const bool scrolls = table_w > width;
  // The height of the last frame: the scroll area must be sized before its cells are drawn.
  ImGui::SetCursorScreenPos(pos);
  // Named by its place among the frame's tables, neither by where it stands nor by its message:
  // the toolkit keeps every scroll area it ever made, so areas named by position would pile up
  // while a body scrolls, and areas named by message with every message read.
  const std::uint32_t n = c.tables++;
  const ImGuiID mixed = 0x7AB1E000u ^ (c.call * 0x9E3779B1u) ^ ((n + 1) * 0x85EBCA77u);
  const ImGuiID id = mixed != 0 ? mixed : 1;
  ImGuiStorage* storage = ImGui::GetStateStorage();
  float known = storage->GetFloat(id, static_cast<float>(t.rows.size()) * (1.5f * size + 12.0f));
  const float bar = scrolls ? ImGui::GetStyle().ScrollbarSize : 0.0f;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::BeginChild(id, {width, known + bar}, false,
                    ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                        ImGuiWindowFlags_NoBackground);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  float y = origin.y;
  for (const auto& row : t.rows) {
    ImDrawListSplitter split;
    split.Split(list, 2);
    split.SetCurrentChannel(list, 1);
    float content = 0;
    float x = origin.x;
    std::vector<std::pair<float, float>> spans;  // left and width of each cell
    for (const html::Cell& cell : row) {
      const float w = static_cast<float>(std::max<int>(cell.colspan, 1)) * col;
      std::vector<Block> emboldened;
      std::span<const Block> shown = cell.blocks;
      if (cell.header) {
        for (const Block& b : cell.blocks) emboldened.push_back(embolden(b));
        shown = emboldened;
      }
      content = std::max(content, draw_blocks(c, {x + 8.0f, y + 6.0f}, w - 16.0f, shown, 0.95f * size));
      spans.emplace_back(x, w);
      x += w;
    }
    const float h = std::max(content + 12.0f, 1.5f * size + 12.0f);
    split.SetCurrentChannel(list, 0);
    std::size_t k = 0;
    for (const html::Cell& cell : row) {
      const auto [left, w] = spans[k++];
      const ImVec2 a{left, y}, b{left + w, y + h};
      if (cell.background) list->AddRectFilled(a, b, im(from(*cell.background)));
      else if (cell.header) list->AddRectFilled(a, b, im(kTint));
      list->AddRect(a, b, im(kOutline), 0.0f, 0, 1.0f);
    }
    split.Merge(list);
    y += h;
  }
  const float height = y - origin.y;
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({table_w, height});
  ImGui::EndChild();
  ImGui::PopStyleVar();
  storage->SetFloat(id, height);
  return height + bar;
}

// `kept`: where the block's paragraph layout is kept between calls, if anywhere.
float draw_block(Ctx& c, ImVec2 pos, float width, const Block& b, float size, KeptLayout* kept = nullptr) {
  if (const auto* p = std::get_if<Block::Paragraph>(&b.value))
    return draw_paragraph(c, pos, width, p->runs, false, p->align, size, kept);
  if (const auto* h = std::get_if<Block::Heading>(&b.value))
    return draw_paragraph(c, pos, width, h->runs, true, h->align, heading_size(h->level, size), kept);
  if (const auto* li = std::get_if<Block::ListItem>(&b.value)) {
    const float indent = list_indent(li->indent);
    TextFormat f;
    f.family = kRegular;
    f.size = size;
    f.color = kMarker;
    const std::string marker = list_marker(*li);
    const ImVec2 m = c.painter.measure(marker, f);
    const float column_right = pos.x + indent + 22.0f;
    c.painter.text(ImGui::GetWindowDrawList(), {column_right - 7.0f - m.x, pos.y + 0.1f * size}, marker, f);
    const float text_h = draw_paragraph(c, {column_right, pos.y}, width - indent - 22.0f, li->runs,
                                        false, html::TextAlign::Left, size, kept);
    return std::max(text_h, 1.5f * size);
  }
  if (const auto* pre = std::get_if<Block::Pre>(&b.value)) return draw_pre(c, pos, width, *pre, size);
  if (std::holds_alternative<Block::Rule>(b.value)) {
    ImGui::GetWindowDrawList()->AddLine({pos.x, pos.y + 4.0f}, {pos.x + width, pos.y + 4.0f}, im(kOutline), 1.0f);
    return 9.0f;
  }
  if (const auto* img = std::get_if<Block::Image>(&b.value)) return draw_picture(c, pos, width, *img);
  return draw_table(c, pos, width, std::get<Block::Table>(b.value), size);
}

// The text bytes of a block whose layout may be put off while it is off screen; 0 for the
// others (pictures, rules and tables are always drawn).
std::size_t text_bytes(const Block& b) {
  return std::visit(
      [](const auto& v) -> std::size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Block::Pre>) {
          return v.text.size();
        } else if constexpr (requires { v.runs; }) {
          std::size_t n = 0;
          for (const Run& r : v.runs) n += r.text.size();
          return n;
        } else {
          return 0;
        }
      },
      b.value);
}

// A block's height before it was ever laid out at this width: its text in lines of an average
// character width, at least one line.
float guessed_height(const Block& b, std::size_t bytes, float width, float size) {
  const float per_line = std::max(1.0f, width / (0.5f * size));
  float lines = std::ceil(static_cast<float>(bytes) / per_line);
  if (const auto* pre = std::get_if<Block::Pre>(&b.value))
    lines += static_cast<float>(std::count(pre->text.begin(), pre->text.end(), '\n'));
  return std::max(1.0f, lines) * 1.4f * size;
}

float draw_blocks(Ctx& c, ImVec2 pos, float width, std::span<const Block> blocks, float size, Heights* kept) {
  const float gap = 0.6f * size;
  float y = pos.y;
  bool first = true;
  const float margin = 2.0f * size;
  if (kept && (kept->width != width || kept->size != size || kept->of.size() != blocks.size())) {
    kept->width = width;
    kept->size = size;
    kept->of.assign(blocks.size(), -1.0f);
    kept->layouts.clear();
  }
  // The kept layouts are in block order, as the blocks are drawn.
  std::size_t next_kept = 0;
  auto kept_layout = [&](std::size_t index) -> KeptLayout* {
    auto& all = kept->layouts;
    while (next_kept < all.size() && all[next_kept].index < index) ++next_kept;
    if (next_kept == all.size() || all[next_kept].index != index) {
      all.insert(all.begin() + static_cast<std::ptrdiff_t>(next_kept), KeptLayout{});
      all[next_kept].index = index;
    }
    all[next_kept].drawn = true;
    return &all[next_kept];
  };
  for (std::size_t index = 0; index < blocks.size(); ++index) {
    const Block& b = blocks[index];
    const float top = first ? y : y + gap;
    const int bars = quote_bars(b.quote());
    const float shift = 12.0f * static_cast<float>(bars);
    const float inner = bars > 0 ? std::max(width - shift, 80.0f) : width;
    // Text off screen is not laid out: it takes the height it had when it was last on screen
    // at this width, or a guess until then. A long body costs the layout of what shows.
    float h = 0;
    const std::size_t bytes = text_bytes(b);
    if (bytes > 0 && kept) {
      float& known = kept->of[index];
      if (known < 0) known = guessed_height(b, bytes, inner, size);
      if (!ImGui::IsRectVisible({pos.x + shift, top - margin}, {pos.x + shift + inner, top + known + margin})) {
        if (known <= 0) continue;
        y = top + known;
        first = false;
        continue;
      }
      const bool paragraph = std::holds_alternative<Block::Paragraph>(b.value) ||
                             std::holds_alternative<Block::Heading>(b.value) ||
                             std::holds_alternative<Block::ListItem>(b.value);
      h = draw_block(c, {pos.x + shift, top}, inner, b, size, paragraph ? kept_layout(index) : nullptr);
      kept->of[index] = std::max(h, 0.0f);
    } else {
      h = draw_block(c, {pos.x + shift, top}, inner, b, size);
    }
    if (h <= 0) continue;  // nothing drawn takes no room
    for (int i = 0; i < bars; ++i) {
      const float x = pos.x + 3.0f + 12.0f * static_cast<float>(i);
      ImGui::GetWindowDrawList()->AddRectFilled({x, top}, {x + 2.0f, top + h}, im(kQuoteBar));
    }
    y = top + h;
    first = false;
  }
  if (kept) {
    // Only what was drawn now stays kept: what scrolled away is let go.
    std::erase_if(kept->layouts, [](const KeptLayout& k) { return !k.drawn; });
    for (KeptLayout& k : kept->layouts) k.drawn = false;
  }
  return y - pos.y;
}

}  // namespace

namespace {

constexpr plattform::TextRow kTexts[] = {
    {kCutNotice, "Diese Nachricht ist zu groß. Gezeigt wird nur ihr Anfang.", kCutNotice,
     "Bu ileti çok büyük. Yalnızca başı gösteriliyor.", "Ta wiadomość jest za duża. Pokazano tylko jej początek."},
};

}  // namespace

std::span<const plattform::TextRow> view_texts() noexcept { return kTexts; }

void cut_notice(plattform::text::TextPainter& painter, plattform::Lang lang) {
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  TextFormat f;
  f.family = kRegular;
  f.size = 13;
  f.color = kText;
  const auto galley = painter.galley(
      plattform::text::LayoutJob::simple(kTexts[0].in(lang), f, std::max(width - 20.0f, 1.0f)));
  const float h = galley->height + 12.0f;
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(pos, {pos.x + width, pos.y + h}, im(kWarningFill), 4.0f);
  painter.draw(list, *galley, {{pos.x + 10.0f, pos.y + 6.0f}, 1.0f, 0.0f});
  ImGui::Dummy({width, h});
}

std::size_t text_laid_out() noexcept { return laid_out.load(std::memory_order_relaxed); }
std::size_t paragraphs_built() noexcept { return built.load(std::memory_order_relaxed); }

void blocks(plattform::gui::Context& ctx, plattform::text::TextPainter& painter,
            const Callbacks& callbacks, std::span<const Block> list, float size, Heights& heights) {
  Ctx c{ctx, painter, callbacks, next_call()};
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const float h = draw_blocks(c, pos, width, list, size, &heights);
  ImGui::SetCursorScreenPos(pos);
  ImGui::Dummy({width, std::max(h, 0.0f)});
}

}  // namespace postiva::html_view
