#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include <imgui/imgui.h>

#include "plattform/gui/glyphs.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "look/framed.h"
#include "look/items.h"
#include "plattform/chars.h"
#include "plattform/gui/items.h"

namespace editor {

namespace gui = plattform::gui;

namespace {

const look::Palette& palette(theme::Look look) { return theme::palette(look, std::nullopt); }

bool& focus_pending() {
  static bool pending = false;
  return pending;
}

std::string& hint_text() {
  static std::string shown;
  return shown;
}

void repaint_if_pending(gui::Context& ctx) {
  if (focus_pending()) ctx.request_repaint(ctx.current_viewport());
  focus_pending() = false;
}

struct FieldData {
  std::string* text;
  bool to_end;
};

int field_callback(ImGuiInputTextCallbackData* d) {
  auto* u = static_cast<FieldData*>(d->UserData);
  if (d->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    u->text->resize(static_cast<std::size_t>(d->BufTextLen));
    d->Buf = u->text->data();
  } else if (d->EventFlag == ImGuiInputTextFlags_CallbackAlways && u->to_end) {
    // The program changed the text (or opened the edit): show its text, caret at the end.
    if (std::string_view(d->Buf, static_cast<std::size_t>(d->BufTextLen)) != *u->text) {
      d->DeleteChars(0, d->BufTextLen);
      d->InsertChars(0, u->text->data(), u->text->data() + u->text->size());
    }
    d->CursorPos = d->SelectionStart = d->SelectionEnd = d->BufTextLen;
    u->to_end = false;
  }
  return 0;
}

// Decodes one UTF-8 character at i; advances i.
char32_t next_char(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (i + n > s.size()) n = 1;
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return c;
}

// Letters and digits of any script, and the dot of names such as F.TEST.
bool word_char(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
  if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;               // Latin-1 signs
  if (c >= 0x2000 && c <= 0x2BFF) return false;                         // punctuation, symbols
  if (c >= 0x3000 && c <= 0x303F) return false;                         // CJK punctuation
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  return true;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

bool Edit::pointing() const {
  if (text.empty() || text.front() != '=') return false;
  if (point) return true;
  const std::string_view typed = plattform::trim_end(text, plattform::Space::xml);
  if (typed.empty()) return false;
  static constexpr std::string_view OPS = "-=*+/^&(;,<>:";
  return OPS.find(typed.back()) != std::string_view::npos;
}

// ---- The field ---------------------------------------------------------------------------------

bool field(const char* id, std::string& text, gui::Rect rect, float font_size, theme::Color color,
           float margin, bool take_focus, VAlign valign, std::uint32_t* toolkit_id) {
  ImGui::SetCursorScreenPos({rect.min.x, rect.min.y});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                           ImGuiWindowFlags_NoBackground;
  bool focused = false;
  if (ImGui::BeginChild(id, {std::max(1.0f, rect.width()), std::max(1.0f, rect.height())}, false, flags)) {
    ImFont* font = ImGui::GetFont();
    if (font != nullptr && font->FontSize > 0) ImGui::SetWindowFontScale(font_size / font->FontSize);
    const float line = ImGui::GetFontSize();
    const float pad = std::clamp(std::round(margin), -128.0f, 127.0f);
    float y = rect.min.y;
    if (valign == VAlign::Bottom) y = rect.max.y - line;
    else if (valign == VAlign::Centre) y = rect.min.y + (rect.height() - line) / 2;
    ImGui::SetCursorScreenPos({rect.min.x, std::max(rect.min.y, y)});
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {pad, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, color.to_im());
    ImGui::SetNextItemWidth(rect.width());

    ImGuiID item = ImGui::GetID(id);
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID want_key = item + 1;
    if (take_focus) {
      storage->SetBool(want_key, true);
      if (!plattform::gui::is_active(item)) ImGui::SetKeyboardFocusHere();
    }
    plattform::gui::want_glyphs(text);
    FieldData data{&text, storage->GetBool(want_key, false)};
    ImGui::InputText(id, text.data(), text.capacity() + 1,
                     ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackAlways, field_callback,
                     &data);
    focused = look::last_response().active;
    if (focused && !data.to_end) storage->SetBool(want_key, false);
    // The toolkit hands the focus over in a later frame: make sure that frame comes.
    if (storage->GetBool(want_key, false)) focus_pending() = true;
    if (toolkit_id) *toolkit_id = plattform::gui::last_item_id();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  return focused;
}

// ---- The two editors ----------------------------------------------------------------------------

Asked cell(gui::Context& ctx, const Shown& shown, std::optional<Edit>& edit, gui::Rect cell_rect) {
  gui::Rect visible = cell_rect;
  if (ImGui::GetCurrentContext() != nullptr) {
    ImVec2 clip_max = ImGui::GetWindowDrawList()->GetClipRectMax();
    ImVec2 clip_min = ImGui::GetWindowDrawList()->GetClipRectMin();
    visible = {{clip_min.x, clip_min.y}, {clip_max.x, clip_max.y}};
  }
  return cell(ctx, shown, edit, cell_rect, visible);
}

Asked cell(gui::Context& ctx, const Shown& shown, std::optional<Edit>& edit, gui::Rect r, gui::Rect visible) {
  Asked asked;
  if (!edit || ImGui::GetCurrentContext() == nullptr) return asked;
  Edit& e = *edit;
  const look::Palette& p = palette(shown.look);
  const cellaro::kern::Style& st = e.sheet < shown.doc.book.sheets.size()
                              ? shown.doc.book.sheets[e.sheet].style(e.pos.row, e.pos.col)
                              : cellaro::kern::PLAIN;
  const float zoom = shown.zoom;
  const float size = st.size.value_or(12.0f) * zoom;
  float text_w = 0;
  if (ImFont* f = ImGui::GetFont())
    text_w = f->CalcTextSizeA(size, 1e9f, 0, e.text.data(), e.text.data() + e.text.size()).x;
  const float cell_w = r.width();
  const float width = std::min(std::max(cell_w, text_w + 14 * zoom), std::max(visible.max.x - r.min.x, cell_w));
  gui::Rect R{{r.min.x, r.min.y}, {r.min.x + width, r.max.y}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled({R.min.x, R.min.y}, {R.max.x, R.max.y}, p.field.to_im());
  dl->AddRect({R.min.x, R.min.y}, {R.max.x, R.max.y}, p.accent.to_im(), 0, 0, 2.0f);

  bool take = false;
  if (!e.in_bar) {
    take = e.fresh;
    e.fresh = false;
  }
  VAlign v = st.valign == 1 ? VAlign::Centre : st.valign == 2 ? VAlign::Top : VAlign::Bottom;
  gui::Rect inner{{R.min.x, R.min.y + 2 * zoom}, {R.max.x, R.max.y - 2 * zoom}};
  std::uint32_t id = 0;
  bool focused = field("cell-editor", e.text, inner, size, p.text, 5 * zoom, take, v, &id);
  if (id != 0) asked.toolkit_id = id;
  if (focused) {
    asked.focused = true;
    e.in_bar = false;
  }
  if (edit && !edit->in_bar) suggestions(shown.look, edit, R.min.x, r.max.y + 4);
  repaint_if_pending(ctx);
  return asked;
}

Asked bar(gui::Context& ctx, const Shown& shown_doc, std::optional<Edit>& edit, std::string_view own, gui::Rect r) {
  Asked asked;
  if (ImGui::GetCurrentContext() == nullptr) return asked;
  const look::Palette& p = palette(shown_doc.look);
  std::uint32_t id = 0;
  if (!edit) {
    std::string shown(own);
    bool focused = field("bar-editor", shown, r, 13, p.text, 6, false, VAlign::Centre, &id);
    if (id != 0) asked.toolkit_id = id;
    if (focused || shown != own) {
      asked.focused = focused;
      asked.start = std::move(shown);
    }
    return asked;
  }
  Edit& e = *edit;
  bool take = false;
  if (e.in_bar) {
    take = e.fresh;
    e.fresh = false;
  }
  bool focused = field("bar-editor", e.text, r, 13, p.text, 6, take, VAlign::Centre, &id);
  if (id != 0) asked.toolkit_id = id;
  if (focused) {
    asked.focused = true;
    e.in_bar = true;
  }
  if (edit && edit->in_bar) suggestions(shown_doc.look, edit, r.min.x, r.max.y + 4);
  repaint_if_pending(ctx);
  return asked;
}

// ---- Suggestions and hints ----------------------------------------------------------------------

std::optional<std::string> open_call(std::string_view text) {
  bool in_string = false;
  std::string word;
  std::vector<std::string> stack;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    char32_t c = next_char(text, i);
    if (c == '"') {
      in_string = !in_string;
      continue;
    }
    if (in_string) continue;
    if (c == '(') {
      stack.push_back(word);
      word.clear();
    } else if (c == ')') {
      if (!stack.empty()) stack.pop_back();
      word.clear();
    } else if (word_char(c)) {
      word.append(text.substr(at, i - at));
    } else {
      word.clear();
    }
  }
  if (stack.empty()) return std::nullopt;
  return stack.back();
}

std::string_view trailing_word(std::string_view text) {
  std::size_t start = 0;  // just after the last character that is no word character
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = next_char(text, i);
    if (!word_char(c)) start = i;
  }
  return text.substr(start);
}

std::vector<std::string> candidates(std::string_view text) {
  std::string_view word = trailing_word(text);
  if (word.empty() || (word.front() >= '0' && word.front() <= '9')) return {};
  if (word.size() <= 3 && cellaro::kern::addr::parse_ref(word)) return {};
  const std::string upper = upper_ascii(word);
  std::vector<std::string> out;
  for (const std::string& name : cellaro::kern::functions::names()) {
    std::string shown = cellaro::kern::lang() == cellaro::kern::Lang::De ? std::string(cellaro::kern::formula::german_name(name)) : name;
    if (shown.compare(0, upper.size(), upper) == 0) out.push_back(std::move(shown));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.size() == 1 && out.front() == upper) out.clear();
  return out;
}

std::string signature(const cellaro::kern::hilfe::Hilfe& help) {
  if (cellaro::kern::lang() == cellaro::kern::Lang::De) return std::string(help.syntax);
  std::string_view syntax = help.syntax;
  std::size_t open = syntax.find('(');
  if (open == std::string_view::npos) return std::string(help.name) + "()";
  std::string_view args = syntax.substr(open + 1);
  while (!args.empty() && args.back() == ')') args.remove_suffix(1);
  const std::string_view joiner = cellaro::kern::lang() == cellaro::kern::Lang::En ? ", " : "; ";
  std::string out(help.name);
  out += "(";
  bool first = true;
  std::size_t at = 0;
  while (at <= args.size()) {
    std::size_t next = args.find("; ", at);
    std::string_view piece = args.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    if (!piece.empty()) {
      if (!first) out += joiner;
      out += cellaro::kern::hilfe::english_arg(piece);
      first = false;
    }
    if (next == std::string_view::npos) break;
    at = next + 2;
  }
  out += ")";
  return out;
}

const std::string& shown_hint() { return hint_text(); }

void suggestions(theme::Look look, std::optional<Edit>& edit, float x, float y) {
  hint_text().clear();
  if (!edit || edit->text.empty() || edit->text.front() != '=') return;
  if (ImGui::GetCurrentContext() == nullptr) return;
  const look::Palette& p = palette(look);
  const std::string text = edit->text;
  const ImGuiWindowFlags popup = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav;

  std::vector<std::string> names = candidates(text);
  if (!names.empty()) {
    ImGui::SetNextWindowPos({x, y});
    ImGui::SetNextWindowSizeConstraints({180, 0}, {FLT_MAX, FLT_MAX});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.0f, 0.5f});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, p.surface.to_im());
    ImGui::PushStyleColor(ImGuiCol_Border, p.line.to_im());
    ImGui::PushStyleColor(ImGuiCol_Button, p.surface.to_im());
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, p.accent_tint.to_im());
    std::optional<std::string> chosen;
    if (ImGui::Begin("formula-suggestions", nullptr, popup)) {
      plattform::gui::bring_window_to_front();
      ImGui::PushStyleColor(ImGuiCol_Text, p.text.to_im());
      ImGui::SetWindowFontScale(12.5f / std::max(1.0f, ImGui::GetFont()->FontSize));
      look::ItemScope scope("formula-suggestions");
      for (std::size_t i = 0; i < names.size() && i < 8; ++i)
        if (look::framed_button(names[i], {172, 22}).clicked) chosen = names[i];
      ImGui::PopStyleColor();
    }
    ImGui::End();
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(2);
    if (chosen && edit) {
      std::string_view word = trailing_word(edit->text);
      edit->text.resize(edit->text.size() - word.size());
      edit->text += *chosen + "(";
      edit->fresh = true;
    }
  }

  std::optional<std::string> call = open_call(text);
  if (call && !call->empty()) {
    const cellaro::kern::hilfe::Hilfe* help = cellaro::kern::hilfe::get(cellaro::kern::formula::english_name(*call));
    if (help) {
      ImGui::SetNextWindowPos({x, y});
      ImGui::SetNextWindowSizeConstraints({420, 0}, {FLT_MAX, FLT_MAX});
      ImGui::PushStyleColor(ImGuiCol_WindowBg, p.surface.to_im());
      ImGui::PushStyleColor(ImGuiCol_PopupBg, p.surface.to_im());
      ImGui::PushStyleColor(ImGuiCol_Border, p.line.to_im());
      if (ImGui::Begin("formula-hint", nullptr, popup | ImGuiWindowFlags_Tooltip)) {
        const float base = std::max(1.0f, ImGui::GetFont()->FontSize);
        ImGui::SetWindowFontScale(12.0f / base);
        ImGui::PushStyleColor(ImGuiCol_Text, p.text.to_im());
        hint_text() = signature(*help);
        ImGui::TextUnformatted(hint_text().c_str());
        ImGui::PopStyleColor();
        if (std::string_view about = cellaro::kern::hilfe::description(*help, cellaro::kern::lang()); !about.empty()) {
          ImGui::SetWindowFontScale(11.0f / base);
          ImGui::PushStyleColor(ImGuiCol_Text, p.muted.to_im());
          ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 412);
          ImGui::TextUnformatted(about.data(), about.data() + about.size());
          ImGui::PopTextWrapPos();
          ImGui::PopStyleColor();
        }
      }
      ImGui::End();
      ImGui::PopStyleColor(3);
    }
  }
}

}  // namespace editor
