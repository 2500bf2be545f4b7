// The kit's multi-line editor: a scroll area of its own holding the wrapped rows. Each frame
// lays the text out, takes the pointer and the keys (the toolkit's state at the frame's end,
// its queue of typed characters whole), lays out again after an edit, and paints the rows in
// view.
#include "look/text_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit_internal.h"
#include "look/items.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/items.h"
#include "plattform/utf8.h"

namespace look {

namespace {

namespace gui = plattform::gui;

// The text laid out in a width: each character's look and advance, the rows and their places.
struct Laid {
  std::vector<TextLook> looks;        // [0] the editor's own
  std::vector<std::uint16_t> look_of;  // per character
  std::vector<float> advance;
  std::vector<flow::Row> rows;
  std::vector<float> top, height, baseline;  // per row, from the content's top
  float total = 0;
};

ImFont* face(const TextLook& l) { return l.font != nullptr ? l.font : ImGui::GetFont(); }
float size_of(const TextLook& l) { return l.size > 0 ? l.size : face(l)->FontSize; }
float line_of(const TextLook& l) { return l.line_height > 0 ? l.line_height : size_of(l); }
float ascent_of(const TextLook& l) { return face(l)->Ascent * size_of(l) / std::max(1.0f, face(l)->FontSize); }

float advance_of(const TextLook& l, char32_t c) {
  ImFont* f = face(l);
  const float scale = size_of(l) / std::max(1.0f, f->FontSize);
  if (c == U'\n') return 0;
  if (c == U'\t') return 4 * f->GetCharAdvance(' ') * scale;
  if (c > 0xFFFF) return f->FallbackAdvanceX * scale;
  return f->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
}

Laid lay_out(const std::u32string& text, const std::string& utf8, const TextEditor& e, float width) {
  Laid l;
  l.looks.push_back(e.look);
  l.look_of.assign(text.size(), 0);
  if (e.styler) {
    for (const TextSection& s : e.styler(utf8)) {
      if (s.start >= s.end || s.start >= text.size() || l.looks.size() >= 0xFFFF) continue;
      l.looks.push_back(s.look);
      std::fill(l.look_of.begin() + static_cast<std::ptrdiff_t>(s.start),
                l.look_of.begin() + static_cast<std::ptrdiff_t>(std::min(s.end, text.size())),
                static_cast<std::uint16_t>(l.looks.size() - 1));
    }
  }
  l.advance.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) l.advance[i] = advance_of(l.looks[l.look_of[i]], text[i]);
  l.rows = flow::wrap(text, l.advance, width);
  float y = 0;
  for (const flow::Row& r : l.rows) {
    // The row is as high as its tallest line; the letters share one baseline.
    float h = 0, above = 0;
    auto take = [&](const TextLook& k) {
      const float lh = line_of(k);
      h = std::max(h, lh);
      above = std::max(above, (lh - size_of(k)) / 2 + ascent_of(k));
    };
    if (r.start == r.end) take(l.looks[r.start < text.size() ? l.look_of[r.start] : r.start > 0 ? l.look_of[r.start - 1] : 0]);
    for (std::size_t i = r.start; i < r.end; ++i) take(l.looks[l.look_of[i]]);
    l.top.push_back(y);
    l.height.push_back(h);
    l.baseline.push_back(above);
    y += h;
  }
  l.total = y;
  return l;
}

// The row at the height `y` from the content's top, the nearest one outside.
std::size_t row_at_y(const Laid& l, float y) {
  const auto it = std::upper_bound(l.top.begin(), l.top.end(), y);
  return it == l.top.begin() ? 0 : static_cast<std::size_t>(it - l.top.begin()) - 1;
}

std::size_t at_point(const std::u32string& text, const Laid& l, ImVec2 local, bool nearest = true) {
  const flow::Row& row = l.rows[row_at_y(l, local.y)];
  return flow::at_x(text, l.advance, row, local.x, nearest);
}

bool pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), true); }

// The characters typed in this frame, as the editor takes them: line breaks as "\n", a tab
// only where tabs are typed, other control characters dropped.
std::u32string typed(bool tabs) {
  std::u32string out;
  const ImVector<ImWchar>& queue = ImGui::GetIO().InputQueueCharacters;
  for (int i = 0; i < queue.Size; ++i) {
    char32_t c = queue[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < queue.Size && queue[i + 1] >= 0xDC00 && queue[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(queue[i + 1]) - 0xDC00);
      ++i;
    }
    if (c == U'\r') c = U'\n';
    if (c == U'\t' && !tabs) continue;
    if ((c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F) continue;
    out += c;
  }
  return out;
}

void to_clipboard(const std::u32string& s) {
  if (!s.empty()) ImGui::SetClipboardText(plattform::encode_utf8(s).c_str());
}

}  // namespace

TextEditorResponse text_editor(std::string_view id, std::string& text, TextEditorState& state, const TextEditor& e) {
  const std::string name(id);
  ImVec2 size = e.size;
  const ImVec2 room = ImGui::GetContentRegionAvail();
  if (size.x <= 0) size.x = room.x;
  if (size.y <= 0) size.y = room.y;
  const ImGuiID key = ImGui::GetID((name + "/text").c_str());
  const bool was_active = gui::is_active(key);
  bool want = e.take_focus || e.select.has_value() ||
              (e.take_keyboard_on_open && !has_had_keyboard(name + "/keyboard", was_active));

  edit::Buffer& b = state.buffer;
  if (!state.started || text != state.seen) {
    const std::u32string now = plattform::decode_utf8(text);
    if (!state.started) {
      b.text = now;
      edit::select(b, b.text.size(), b.text.size());
    } else {
      edit::take_outside(b, now);
    }
    state.started = true;
    state.seen = text;
  }
  if (e.select) {
    edit::select(b, e.select->first, e.select->second);
    state.follow = true;
    state.goal_x = -1;
  }

  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::BeginChild(name.c_str(), size, false, ImGuiWindowFlags_NoBackground);
  ImGui::PopStyleVar();
  const ImVec2 view_min = ImGui::GetWindowPos();
  const float view_h = ImGui::GetWindowHeight();
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x - 2 * e.padding.x);
  const ImVec2 content = ImGui::GetCursorScreenPos();
  const ImVec2 origin{content.x + e.padding.x, content.y + e.padding.y};
  const ImGuiIO& io = ImGui::GetIO();

  Laid laid = lay_out(b.text, text, e, width);
  bool edited = false, moved = false, changed = false;
  auto relay = [&] {
    std::string now = plattform::encode_utf8(b.text);
    if (now != text) {
      text = std::move(now);
      changed = true;
    }
    state.seen = text;
    laid = lay_out(b.text, text, e, width);
  };

  // [SECTION] Pointer
  const ImVec2 mouse = io.MousePos;
  const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && mouse.x >= view_min.x &&
                    mouse.y >= view_min.y && mouse.x < view_min.x + ImGui::GetWindowWidth() &&
                    mouse.y < view_min.y + view_h;
  Response r;
  r.hovered = over;
  const ImVec2 local{mouse.x - origin.x, mouse.y - origin.y};
  if (over) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
  if (over && ImGui::IsMouseClicked(0)) {
    const int clicks = std::clamp(ImGui::GetMouseClickedCount(0), 1, 3);
    const std::size_t at = at_point(b.text, laid, local);
    r.clicked = true;
    r.double_clicked = clicks == 2;
    want = true;
    state.dragging = true;
    state.drag_clicks = clicks;
    std::pair<std::size_t, std::size_t> range{at, at};
    if (clicks == 2) range = flow::word_at(b.text, at_point(b.text, laid, local, false));
    if (clicks == 3) range = flow::line_at(b.text, at);
    if (clicks == 1 && io.KeyShift) {
      edit::move(b, at, true);
      range = {b.anchor, b.anchor};
    } else {
      edit::select(b, range.first, range.second);
    }
    state.drag_from = range.first;
    state.drag_to = range.second;
    state.goal_x = -1;
  } else if (state.dragging && ImGui::IsMouseDown(0)) {
    std::size_t at = at_point(b.text, laid, local);
    if (state.drag_clicks > 1) {
      const auto piece = state.drag_clicks == 2 ? flow::word_at(b.text, at_point(b.text, laid, local, false))
                                                : flow::line_at(b.text, at);
      if (at < state.drag_from) edit::select(b, state.drag_to, piece.first);
      else edit::select(b, state.drag_from, std::max(piece.second, state.drag_to));
    } else {
      edit::select(b, state.drag_from, at);
    }
    state.goal_x = -1;
    state.follow = true;
  } else {
    state.dragging = false;
  }
  r.held = state.dragging;
  r.dragged = state.dragging && gui::dragged_past_threshold(0);

  // [SECTION] Keyboard
  if (want && !was_active) gui::take_text_keyboard(key);
  bool active = gui::is_active(key);
  if (active && ImGui::IsMouseClicked(0) && !over) {
    gui::clear_active();
    active = false;
  }
  if (active) {
    gui::hold_text_keyboard(key);
    const bool ctrl = io.KeyCtrl, shift = io.KeyShift;
    const bool writable = !e.read_only;
    const std::size_t caret_before = b.caret, anchor_before = b.anchor;
    // Typed characters first, as the toolkit's own fields take them.
    if (writable) {
      const std::u32string chars = typed(e.tab_types);
      for (std::size_t from = 0; from < chars.size();) {
        const std::size_t cut = chars.find(U'\n', from);
        const std::size_t to = cut == std::u32string::npos ? chars.size() : cut + 1;
        edit::insert(b, std::u32string_view(chars).substr(from, to - from), edit::Kind::typing);
        from = to;
        edited = true;
      }
      if (!chars.empty()) ImGui::GetIO().InputQueueCharacters.resize(0);
      if (edited) relay();
    }
    const std::u32string_view t = b.text;
    auto go = [&](std::size_t pos) {
      edit::move(b, pos, shift);
      moved = true;
    };
    auto vertical = [&](float dy_rows, float dy_points) {
      const std::size_t row = flow::row_of(laid.rows, b.caret);
      if (state.goal_x < 0) state.goal_x = flow::x_in_row(laid.advance, laid.rows[row], b.caret);
      const float goal = state.goal_x;
      std::size_t target = row;
      if (dy_points != 0) {
        target = row_at_y(laid, laid.top[row] + dy_points);
      } else if (dy_rows < 0) {
        if (row == 0) {
          go(0);
          state.goal_x = goal;
          return;
        }
        target = row - 1;
      } else {
        if (row + 1 >= laid.rows.size()) {
          go(t.size());
          state.goal_x = goal;
          return;
        }
        target = row + 1;
      }
      go(flow::at_x(t, laid.advance, laid.rows[target], goal));
      state.goal_x = goal;
    };
    const float goal_kept = state.goal_x;
    state.goal_x = -1;
    if (pressed(ImGuiKey_LeftArrow)) {
      if (b.has_selection() && !shift) go(b.selection().first);
      else go(ctrl ? flow::word_left(t, b.caret) : flow::previous_stop(t, b.caret));
    } else if (pressed(ImGuiKey_RightArrow)) {
      if (b.has_selection() && !shift) go(b.selection().second);
      else go(ctrl ? flow::word_right(t, b.caret) : flow::next_stop(t, b.caret));
    } else if (pressed(ImGuiKey_UpArrow)) {
      state.goal_x = goal_kept;
      vertical(-1, 0);
    } else if (pressed(ImGuiKey_DownArrow)) {
      state.goal_x = goal_kept;
      vertical(1, 0);
    } else if (pressed(ImGuiKey_PageUp)) {
      state.goal_x = goal_kept;
      vertical(0, -std::max(1.0f, view_h - 2 * e.padding.y));
    } else if (pressed(ImGuiKey_PageDown)) {
      state.goal_x = goal_kept;
      vertical(0, std::max(1.0f, view_h - 2 * e.padding.y));
    } else if (pressed(ImGuiKey_Home)) {
      go(ctrl ? 0 : flow::row_home(laid.rows[flow::row_of(laid.rows, b.caret)]));
    } else if (pressed(ImGuiKey_End)) {
      go(ctrl ? t.size() : flow::row_end(t, laid.rows[flow::row_of(laid.rows, b.caret)]));
    } else if (ctrl && pressed(ImGuiKey_A)) {
      edit::select(b, 0, t.size());
      moved = true;
    } else if ((ctrl && pressed(ImGuiKey_C)) || (ctrl && pressed(ImGuiKey_Insert))) {
      to_clipboard(b.selected());
    } else if (writable && ((ctrl && pressed(ImGuiKey_X)) || (shift && pressed(ImGuiKey_Delete)))) {
      if (b.has_selection()) {
        to_clipboard(b.selected());
        edit::erase_to(b, b.caret);
        edited = true;
      }
    } else if (writable && ((ctrl && pressed(ImGuiKey_V)) || (shift && pressed(ImGuiKey_Insert)))) {
      const char* clip = ImGui::GetClipboardText();
      std::u32string s = plattform::decode_utf8(clip != nullptr ? clip : "");
      std::erase(s, U'\r');
      if (!s.empty()) {
        edit::insert(b, s, edit::Kind::other);
        edited = true;
      }
    } else if (writable && ctrl && ((shift && pressed(ImGuiKey_Z)) || pressed(ImGuiKey_Y))) {
      edited = edit::redo(b);
    } else if (writable && ctrl && pressed(ImGuiKey_Z)) {
      edited = edit::undo(b);
    } else if (writable && pressed(ImGuiKey_Backspace)) {
      edit::erase_to(b, ctrl ? flow::word_left(t, b.caret) : flow::previous_stop(t, b.caret));
      edited = true;
    } else if (writable && pressed(ImGuiKey_Delete)) {
      edit::erase_to(b, ctrl ? flow::word_right(t, b.caret) : flow::next_stop(t, b.caret));
      edited = true;
    } else if (writable && !ctrl && pressed(ImGuiKey_Enter)) {
      edit::insert(b, U"\n", edit::Kind::typing);
      edited = true;
    } else if (writable && e.tab_types && !ctrl && pressed(ImGuiKey_Tab)) {
      edit::insert(b, U"\t", edit::Kind::typing);
      edited = true;
    } else if (pressed(ImGuiKey_Escape)) {
      gui::clear_active();
    }
    if (edited) relay();
    if (edited || moved || b.caret != caret_before || b.anchor != anchor_before) state.follow = true;
    active = gui::is_active(key);
  }

  // [SECTION] Paint
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::u32string& t = b.text;
  const float scroll = ImGui::GetScrollY();
  const auto [sel_lo, sel_hi] = b.selection();
  const std::size_t first = row_at_y(laid, scroll - e.padding.y);
  std::string piece;
  for (std::size_t ri = first; ri < laid.rows.size(); ++ri) {
    const float top = origin.y + laid.top[ri];
    if (top > view_min.y + view_h) break;
    const flow::Row& row = laid.rows[ri];
    // The selection under the row, a little past its end where it goes on to the next.
    if (sel_lo < sel_hi && sel_lo <= row.end && sel_hi > row.start) {
      const float x0 = flow::x_in_row(laid.advance, row, std::max(sel_lo, row.start));
      float x1 = flow::x_in_row(laid.advance, row, std::min(sel_hi, row.end));
      if (sel_hi > row.end) x1 += advance_of(laid.looks[0], U' ') * 0.6f;
      if (x1 > x0)
        dl->AddRectFilled({origin.x + x0, top}, {origin.x + x1, top + laid.height[ri]}, im(e.selection));
    }
    float x = origin.x;
    for (std::size_t i = row.start; i < row.end;) {
      const std::uint16_t k = laid.look_of[i];
      std::size_t j = i;
      float w = 0;
      while (j < row.end && laid.look_of[j] == k && t[j] != U'\t') w += laid.advance[j++];
      if (j == i) {  // a tab: room only
        x += laid.advance[i];
        ++i;
        continue;
      }
      const TextLook& look = laid.looks[k];
      const float s = size_of(look);
      const float y = top + laid.baseline[ri] - ascent_of(look);
      piece = plattform::encode_utf8(std::u32string_view(t).substr(i, j - i));
      const int first_vertex = dl->VtxBuffer.Size;
      plattform::gui::want_glyphs(piece);
      dl->AddText(face(look), s, {x, y}, im(look.colour), piece.data(), piece.data() + piece.size());
      if (look.italic) {
        const float base = top + laid.baseline[ri];
        for (int v = first_vertex; v < dl->VtxBuffer.Size; ++v) dl->VtxBuffer[v].pos.x += (base - dl->VtxBuffer[v].pos.y) * 0.2f;
      }
      if (look.underline) dl->AddLine({x, top + laid.baseline[ri] + 1.5f}, {x + w, top + laid.baseline[ri] + 1.5f}, im(look.colour), 1);
      if (look.strike) dl->AddLine({x, y + s * 0.55f}, {x + w, y + s * 0.55f}, im(look.colour), 1);
      x += w;
      i = j;
    }
  }
  if (t.empty() && !active && !e.hint.empty()) {
    const TextLook& look = laid.looks[0];
    dl->AddText(face(look), size_of(look), {origin.x, origin.y + laid.baseline[0] - ascent_of(look)}, im(e.hint_colour),
                e.hint.c_str());
  }
  const std::size_t crow = flow::row_of(laid.rows, b.caret);
  const float cx = origin.x + flow::x_in_row(laid.advance, laid.rows[crow], b.caret);
  const float cy = origin.y + laid.top[crow];
  if (active) {
    dl->AddLine({std::round(cx) + 0.5f, cy}, {std::round(cx) + 0.5f, cy + laid.height[crow]}, im(e.caret), 1);
    gui::set_ime_pos({cx, cy + laid.height[crow]});
  }
  // The view follows the caret after it moved or the text changed.
  if (state.follow) {
    const float local_top = cy - content.y, local_bottom = local_top + laid.height[crow];
    if (local_top < scroll) ImGui::SetScrollY(std::max(0.0f, local_top - e.padding.y));
    else if (local_bottom > scroll + view_h) ImGui::SetScrollY(local_bottom - view_h + e.padding.y);
    state.follow = false;
  }
  state.rows = laid.rows.size();
  ImGui::Dummy({1, laid.total + 2 * e.padding.y});
  ImGui::EndChild();

  r.rect = {view_min, {view_min.x + size.x, view_min.y + size.y}};
  r.id = key;
  r.active = active;
  r.changed = changed;
  note_item(label_key(id), r.rect);
  TextEditorResponse out{r, b.anchor, b.caret};
  return out;
}

}  // namespace look
