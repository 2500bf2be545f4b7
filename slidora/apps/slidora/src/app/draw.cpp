// The drawing step of a window: the bands, the slide navigator, the selection pane, the slide
// in the central area, the start screen over everything, and the notice.
#include <imgui/imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <string>
#include <vector>
#include <variant>
#include <functional>

#include "app/cloud.h"
#include "app/commands.h"
#include "assistant/assistant.h"
#include "app/dialogs.h"
#include "app/window.h"
#include "canvas/canvas.h"
#include "canvas/gesture.h"
#include "canvas/handles.h"
#include "canvas/ink.h"
#include "canvas/painter_tool.h"
#include "canvas/pointer.h"
#include "canvas/table_select.h"
#include "canvas/text.h"
#include "chrome/chrome.h"
#include "command/command.h"
#include "slidora/doc/menu_edits.h"
#include "gallery/grid.h"
#include "gallery/shape_gallery.h"
#include "gallery/table_picker.h"
#include "io/io.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/look.h"
#include "look/panel.h"
#include "look/progress.h"
#include "menue/leiste.h"
#include "slidora/model/design.h"
#include "navigator/navigator.h"
#include "notes/notes.h"
#include "plattform/gui/painter.h"
#include "plattform/utf8.h"
#include "selection/pane.h"

namespace app {

namespace gui = plattform::gui;

namespace {

// The name a picture goes by for the user: that of the first shape showing it.
std::string picture_name(const slidora::model::Deck& deck, const std::string& media) {
  std::string found;
  const std::function<bool(const slidora::model::Shape&)> look = [&](const slidora::model::Shape& s) {
    if (const auto* p = std::get_if<slidora::model::Kind::Picture>(&s.kind.v); p != nullptr && p->media == media) {
      found = s.name;
      return true;
    }
    if (const auto* g = std::get_if<slidora::model::Kind::Group>(&s.kind.v))
      for (const slidora::model::Shape& m : g->members)
        if (look(m)) return true;
    return false;
  };
  for (const slidora::model::Slide& slide : deck.slides)
    for (const slidora::model::Shape& s : slide.shapes)
      if (look(s)) return found.empty() ? media : found;
  return media;
}

// Metafile pictures of a PowerPoint file that the deck's time ran out for while they were
// drawn join those the import had no time for, in the import band's line.
void note_undrawn(App& a) {
  std::vector<std::string> media = a.slides.images.take_timed_out();
  if (media.empty() || !a.doc.pptx) return;
  const std::string before = a.doc.undrawn.empty() ? std::string() : io::undrawn_line(a.doc.undrawn);
  bool added = false;
  for (std::string& m : media) {
    if (std::ranges::find(a.doc.undrawn_media, m) != a.doc.undrawn_media.end()) continue;
    a.doc.undrawn.push_back(picture_name(a.doc.deck, m));
    a.doc.undrawn_media.push_back(std::move(m));
    added = true;
  }
  if (!added) return;
  if (const auto old = std::ranges::find(a.doc.lost, before); !before.empty() && old != a.doc.lost.end()) a.doc.lost.erase(old);
  a.doc.lost.push_back(io::undrawn_line(a.doc.undrawn));
}

// What the small menus grey out: what the dispatcher refuses now.
menus::StatusOf menu_status(const App& a) {
  return [&a](std::string_view id) { return command::kit().status(a, id); };
}

void navigator(App& a, const look::Palette& l, ImVec2 min, ImVec2 size) {
  const navigator::Asked asked = navigator::panel(
      l, a.slides, {a.doc.deck, a.current, !a.edit && a.selection.empty(), a.folded_sections, a.prefs.outline, &a.thumbs},
      min, size);
  take_navigator(a, asked);
  menus::slide_menu(a.slide_menu, asked.menu_for, a.doc.deck, menu_status(a), a.commands);
  menus::section_menu(a.section_menu, asked.section_menu_for, a.commands);
}

// The outline of each selected shape, turned with it.
void selection_frames(const App& a, const look::Palette& l, gui::Vec2 origin, float zoom) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (const std::uint64_t id : a.selection) {
    const slidora::model::Shape* s = a.current_slide().shape(id);
    if (s == nullptr) continue;
    const slidora::model::Rect& f = s->frame;
    const float rad = s->rot * 0.017453292f;
    const float c = std::cos(rad), sn = std::sin(rad);
    const float cx = f.x + f.w / 2, cy = f.y + f.h / 2;
    const auto at = [&](float x, float y) {
      const float dx = x - cx, dy = y - cy;
      return ImVec2{origin.x + (cx + dx * c - dy * sn) * zoom, origin.y + (cy + dx * sn + dy * c) * zoom};
    };
    dl->AddQuad(at(f.x, f.y), at(f.x + f.w, f.y), at(f.x + f.w, f.y + f.h), at(f.x, f.y + f.h), l.accent.to_im(), 1);
  }
}

// The current slide as large as the area allows, centred; the pointer and the keys of text
// editing, then the slide with the edited text's selection and caret.
void central(App& a, gui::Context& ctx, const look::Palette& l, ImVec2 min, ImVec2 size) {
  look::panel("canvas", min, size, l.canvas, [&] {
    // Zoom and scroll first, so that this frame shows them.
    std::erase_if(a.canvas_events, [&](const gui::Event& e) {
      if (e.kind == gui::Event::Kind::zoom) canvas::zoom_scroll(a.zoom, e.factor, {0, 0}, true);
      else if (e.kind == gui::Event::Kind::wheel) canvas::zoom_scroll(a.zoom, 1, e.delta, e.mods.command || e.mods.ctrl);
      else return false;
      return true;
    });
    a.canvas_area = {{min.x, min.y}, {min.x + size.x, min.y + size.y}};
    const canvas::Placement placed = canvas::place(a.zoom, a.canvas_area, a.doc.deck.width, a.doc.deck.height);
    const gui::Vec2 origin = placed.origin;
    const float zoom = placed.zoom;
    const canvas::View view{origin, zoom};
    const std::size_t index = std::min(a.current, a.doc.deck.slides.size() - 1);
    const canvas::Editing editing{a.doc, index, a.selection, a.edit};
    if (!a.edit || !std::holds_alternative<slidora::doc::CellTarget>(a.edit->target)) a.cells.reset();

    ImGui::SetCursorScreenPos(min);
    ImGui::InvisibleButton("canvas", size, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    const look::Response canvas_hit = look::last_response();
    const ImGuiIO& io = ImGui::GetIO();
    const gui::Vec2 pointer{io.MousePos.x, io.MousePos.y};
    const bool secondary = ImGui::IsItemActivated() && ImGui::IsMouseDown(ImGuiMouseButton_Right);
    // An armed pen stays on its slide; Escape puts it away as it does the painter.
    if (a.ink && (a.current != a.ink_slide || look::take_escape(a.canvas_events))) a.ink.reset();
    if (!a.ink) a.ink_points.clear();
    if (a.ink && !secondary) {
      // A chosen pen draws: a press never selects, moves or edits a shape then.
      const bool pressed = ImGui::IsItemActivated() && ImGui::IsMouseDown(ImGuiMouseButton_Left);
      const bool held = canvas_hit.held;
      const gui::Vec2 at{(pointer.x - origin.x) / zoom, (pointer.y - origin.y) / zoom};
      if (const auto drawn = canvas::ink_step(a.doc, index, a.ink_points, *a.ink, at, zoom, pressed, held)) {
        a.edit.reset();
        a.selection = {*drawn};
      }
    } else if (secondary) {
      canvas::secondary_press(editing, view, pointer);
    } else if (ImGui::IsItemActivated()) {
      const int clicks = std::max(a.press_clicks, 1);
      // Shift-click on another cell of the edited table chooses the cells between.
      a.cells = clicks == 1 && io.KeyShift ? canvas::cells_to(editing, a.slides, view, pointer) : std::nullopt;
      const bool painted = clicks == 1 && !a.cells && canvas::painter_press(editing, {a.painter, a.painter_format}, view, pointer);
      a.gesture = clicks == 1 && !a.cells && !painted ? canvas::handle_gesture(editing, view, pointer) : std::nullopt;
      if (!a.gesture && !a.cells && !painted) {
        // Shift or command (control) adds a shape to the selection or takes it out.
        const bool adding = io.KeyShift || io.KeySuper || io.KeyCtrl;
        const canvas::PressAsked asked = canvas::press(editing, a.slides, view, pointer, clicks, adding, a.clock);
        if (asked.picture) a.commands.emplace_back(command::INSERT_PICTURE);
        if (asked.chart) a.commands.emplace_back(command::CHART_DATA);
        if (clicks == 1) a.gesture = canvas::gesture_after_press(editing, view, pointer, {io.KeyShift, false, io.KeyAlt});
      }
      a.text_drag = a.edit.has_value();
    } else if (canvas_hit.active && a.text_drag && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
      a.cells = canvas::cells_to(editing, a.slides, view, pointer);
      if (!a.cells) canvas::drag_to(editing, a.slides, view, pointer, a.clock);
    } else if (canvas_hit.active && a.gesture && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
      canvas::gesture_step(editing, *a.gesture, view, pointer, {io.KeyShift, io.KeySuper || io.KeyCtrl, io.KeyAlt},
                           {a.prefs.guides, a.prefs.snap_grid}, a.guide_lines);
    }
    // A chosen pen draws under the crosshair; an armed painter shows the hand over a shape it
    // would paint.
    if (a.ink && (canvas_hit.hovered || canvas_hit.active)) {
      ctx.show_crosshair();
    } else if (canvas_hit.hovered && !a.gesture && canvas::painter_hover(editing, {a.painter, a.painter_format}, view, pointer)) {
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    } else if (canvas_hit.hovered && !a.gesture)
      if (const auto cursor = canvas::hover_cursor(editing, view, pointer))
        ImGui::SetMouseCursor(*cursor == canvas::HoverCursor::Text   ? ImGuiMouseCursor_TextInput
                              : *cursor == canvas::HoverCursor::NwSe ? ImGuiMouseCursor_ResizeNWSE
                              : *cursor == canvas::HoverCursor::NeSw ? ImGuiMouseCursor_ResizeNESW
                              : *cursor == canvas::HoverCursor::Ns   ? ImGuiMouseCursor_ResizeNS
                                                                     : ImGuiMouseCursor_ResizeEW);
    if (!canvas_hit.active) {
      a.text_drag = false;
      a.gesture.reset();
      a.guide_lines.clear();
    }
    menus::shape_menu(secondary, a.selection.size(), menu_chord, menu_status(a), a.commands);

    canvas::painter_escape(a.canvas_events, {a.painter, a.painter_format});
    if (!a.canvas_events.empty()) {
      const auto geo = a.edit ? canvas::edit_laid(a.slides, a.doc.deck, index, *a.edit, view) : std::nullopt;
      const canvas::KeysAsked asked =
          canvas::keys(editing, std::exchange(a.canvas_events, {}), canvas::lines_of(geo ? &geo->laid : nullptr), a.clock);
      if (asked.copy) ctx.copy_text(*asked.copy);
      if (asked.slide) {
        a.current = *asked.slide;
        a.selection.clear();
        a.edit.reset();
        ctx.request_repaint(ctx.current_viewport());
        return;
      }
    }

    // A fitting text follows what was typed: the box grows, or the text shrinks a step a frame.
    if (a.edit && std::holds_alternative<slidora::doc::BodyTarget>(a.edit->target))
      if (const auto geo = canvas::edit_laid(a.slides, a.doc.deck, index, *a.edit, view)) {
        slidora::model::Shape* shape = slidora::model::find_shape_mut(a.doc.deck.slides[index].shapes, a.edit->shape);
        if (shape != nullptr && canvas::fit_text(*shape, geo->laid.height / zoom, geo->rect.h)) {
          a.doc.touch();
          ctx.request_repaint(ctx.current_viewport());
        }
      }

    const slidora::model::Deck& deck = a.doc.deck;
    gui::Painter painter(ImGui::GetWindowDrawList());
    painter.shadow({origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}}, 0, 12,
                   gui::Color::premultiplied(0, 0, 0, 40), {0, 2});
    const gui::Rect slide_rect{origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}};
    if (inspector::paint_transition_preview(a.inspector.animate, painter, a.slides, deck, index, slide_rect, zoom, a.clock)) {
      ctx.request_repaint(ctx.current_viewport());
    } else if (const auto preview = inspector::preview_frame(a.inspector.animate, deck, index, a.clock)) {
      // The Animate page's preview plays on a copy of the slide until its effects are over.
      canvas::canvas_slide(painter, a.slides, deck, *preview->slide, static_cast<unsigned>(index + 1), origin, zoom, true, preview->fx);
      ctx.request_repaint(ctx.current_viewport());
    } else {
      canvas::canvas_slide(painter, a.slides, deck, deck.slides[index], static_cast<unsigned>(index + 1), origin, zoom, true);
    }
    if (a.ink) canvas::paint_ink(painter, a.ink_points, *a.ink, view, a.doc.deck, index);
    look::note_item("slide", {origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}});
    if (!a.edit) {
      selection_frames(a, l, origin, zoom);
      const gui::Color accent = gui::Color::from_im(l.accent.to_im());
      canvas::paint_handles(painter, deck.slides[index], a.selection, view, accent);
      canvas::paint_guides(painter, deck, a.guide_lines, view, accent);
      if (const auto rect = a.gesture ? canvas::marquee_rect(*a.gesture, view, pointer) : std::nullopt)
        canvas::paint_marquee(painter, *rect, accent);
      return;
    }
    const auto geo = canvas::edit_laid(a.slides, deck, index, *a.edit, view);
    if (!geo) return;
    (void)canvas::paint_edit(painter, *geo, *a.edit, l, a.clock);
    if (a.cells) canvas::paint_cells(painter, a.slides, deck, index, *a.edit, *a.cells, view, gui::Color::from_im(l.accent.to_im()));
    const auto box = geo->quad(-geo->offset.x, -geo->offset.y, geo->size.x * zoom - geo->offset.x,
                               geo->size.y * zoom - geo->offset.y);
    look::note_item("edit", {box[0], box[2]});
    // The caret blinks: the next frame comes when it turns on or off, and only then.
    if (a.edit->caret == a.edit->anchor) {
      const double phase = std::fmod(std::max(0.0, a.clock - a.edit->blink_start), canvas::BLINK_PERIOD);
      const double next = phase < canvas::BLINK_SHOWN ? canvas::BLINK_SHOWN - phase : canvas::BLINK_PERIOD - phase;
      ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(next + 0.001));
    }
  });
}

// What a click in the selection pane asked for: shapes hidden or shown as one undo step each,
// a new selection, a layer command; editing ends when the shapes change under it.
void pane_asked(App& a, const selection::Asked& asked) {
  if (asked.close) a.selection_pane = false;
  if (asked.renamed) slidora::doc::rename_shape(a.doc, a.current, asked.renamed->id, asked.renamed->text);
  if (asked.command) a.commands.push_back(*asked.command);
  if (asked.show) selection::set_hidden(a.doc, a.current, *asked.show, false, a.selection);
  if (asked.hide) {
    selection::set_hidden(a.doc, a.current, *asked.hide, true, a.selection);
    a.edit.reset();
  }
  if (asked.select) {
    a.selection = *asked.select;
    a.edit.reset();
  }
}

// Under the "Neue Folie" button that was clicked, else at the pointer.
ImVec2 gallery_anchor() {
  const ImVec2 pointer = ImGui::GetIO().MousePos;
  for (const char* path : {"ribbon/Home/New Slide", "ribbon/Insert/New Slide", "toolbar/Slide"})
    if (const auto r = look::item(path); r && pointer.x >= r->min.x && pointer.x <= r->max.x && pointer.y >= r->min.y &&
                                         pointer.y <= r->max.y)
      return {r->min.x, r->max.y + 2};
  return pointer;
}

// The notice: opaque for a while, then fading; frames keep coming only while it shows.
void toast(App& a, gui::Context& ctx, const look::Palette& l, ImVec2 size) {
  if (!a.notice) return;
  const double age = a.clock - a.notice->posted;
  if (age > NOTICE_SECONDS) {
    a.notice.reset();
    return;
  }
  const float fade = static_cast<float>(std::clamp((age - NOTICE_FADE_FROM) / (NOTICE_SECONDS - NOTICE_FADE_FROM), 0.0, 1.0));
  const float opacity = 1 - fade;
  const std::string text = notice_words(*a.notice);
  const float font = 12.5f;
  const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
  const float scale = font / ImGui::GetFontSize();
  const ImVec2 box{ts.x * scale + 32, ts.y * scale + 14};
  const ImVec2 at{(size.x - box.x) / 2, size.y - 60 - box.y};
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  dl->AddRectFilled(at, {at.x + box.x, at.y + box.y}, look::to_im(l.panel, static_cast<std::uint8_t>(255 * opacity * 0.86f)), 14);
  dl->AddText(nullptr, font, {at.x + 16, at.y + 7}, look::to_im(l.text, static_cast<std::uint8_t>(255 * opacity)), text.c_str());
  look::note_item("toast", {at, {at.x + box.x, at.y + box.y}});
  ctx.request_repaint(ctx.current_viewport());
}

// The band over the work while a file is being read; Cancel drops the opening.
void opening_band(App& a, gui::Context& ctx, const look::Palette& l, gui::Rect area) {
  if (!a.opening) return;
  const std::string name = plattform::repair_utf8(a.opening->path.filename().string());
  const std::string what = slidora::i18n::fill(slidora::i18n::t("Opening “{}”…"), {name});
  if (look::progress_band(ctx, l, {.what = what, .cancel = slidora::i18n::t("Cancel"), .seconds = a.clock}, area)) a.cancel_open(ctx);
}

}  // namespace

void draw_window(App& a, gui::Context& ctx) {
  const look::Palette l = look::Palette::of(a.prefs.appearance == prefs::Appearance::Dark, false);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  a.slides.begin_frame();
  about_window(a, ctx);
  settings_window(a, ctx);
  // A show takes the whole window in place of the editor.
  if (a.show) {
    a.show_frame(ctx);
    if (a.show) {
      if (a.slides.end_frame()) ctx.request_repaint(ctx.current_viewport());
      return;
    }
  }
  // The menu strip lies under the title band (Window::frame keeps the band's room free).
  chrome::title_band(ctx, a.doc.name(slidora::i18n::t("Untitled")), chrome::save_state_text(save_state(a)), l, size, 0, [&] { title_row(a, ctx, l, size.x, 0); });
  const float strip = TITLE_HEIGHT + menue::strip_height() + update_band(a, l, TITLE_HEIGHT + menue::strip_height(), size.x);
  const float bottom = size.y - chrome::STATUS_HEIGHT;
  const chrome::View bands{a.prefs.ribbon, a.zoom.fixed.value_or(a.zoom.fit), a.current, a.doc.deck.slides.size(),
                           ribbon::selected_kind(a.current_slide(), a.selection)};
  chrome::Asked tools;
  const auto [share_ok, share_why] = share_offered(a);
  a.ribbon.live = {&a.doc, a.current, a.selection, &a.edit, a.doc_fonts.get(), a.inspector.format.aspect_lock, share_ok,
                   shown_text(share_why), &a.slides, a.ink,
                   [&a](std::string_view id) { return command::kit().status(a, id).enabled; },
                   [&a](std::string_view id) { return command::kit().status(a, id).checked; }};
  float below = strip + chrome::tool_band(bands, l, {0, strip}, size.x, a.ribbon, tools);
  take_inspector(a, std::exchange(a.ribbon.asked, {}));
  below += notices_bar(a, l, {0, below}, size.x);
  if (tools.command) a.commands.push_back(std::move(*tools.command));
  menus::drop_menu(a.drop, view_marks(a), a.commands);
  gallery::layout_gallery(std::exchange(a.layout_gallery, false), gallery_anchor(), l, a.slides, a.doc.deck, a.commands);
  gallery::table_size_picker(std::exchange(a.table_picker, false), l, a.table_pick, a.commands);
  gallery::shape_gallery(std::exchange(a.shape_gallery, false), l, a.commands);
  const chrome::Asked status = chrome::status_bar(bands, l, size);
  if (status.command) a.commands.push_back(*status.command);
  if (status.zoom) a.zoom.fixed = *status.zoom;
  a.thumbs.waiting = 0;  // counted again by the strip or the sorter when one shows
  float left = 0;
  if (a.prefs.navigator && !a.sorter) {
    left = a.navigator_width;
    navigator(a, l, {0, below}, {left, bottom - below});
  }
  float right = size.x;
  if (a.selection_pane && !a.sorter) {
    const selection::Asked pane = selection::panel(a.current_slide(), a.selection, l, size.x, below, bottom, a.pane_rename);
    pane_asked(a, pane);
    right -= selection::WIDTH;
  }
  if (a.prefs.inspector && !a.sorter) {
    const inspector::View shown{a.doc, a.current, a.selection, a.edit, l, a.prefs.author, a.clock, a.doc_fonts.get(), &a.slides, &a.cells};
    take_inspector(a, inspector::panel(ctx, shown, a.inspector, *a.prefs.inspector, right, below, bottom));
    right -= inspector::WIDTH;
  }
  // The assistant lies between the canvas and the inspector.
  if (!a.sorter) {
    const float w = look::dragged_width(a.assistant_width, 0, true, assistant::MIN_WIDTH, right - left);
    // The canvas keeps some room however wide the panel is dragged.
    if (assistant_panel(a, ctx, l, {right - w, below}, {w, bottom - below}, right - left - 200)) right -= w;
  }
  if (a.sorter) {
    const navigator::Asked asked =
        navigator::sorter(l, a.slides, {a.doc.deck, a.current, false, {}, false, &a.thumbs}, {left, below}, {right - left, bottom - below});
    take_navigator(a, asked);
    menus::slide_menu(a.slide_menu, asked.menu_for, a.doc.deck, menu_status(a), a.commands);
  } else {
    float canvas_bottom = bottom;
    if (a.prefs.notes) {
      const float most = bottom - below - notes::CANVAS_ROOM;
      const float h = look::dragged_height(a.notes_height, 0, true, notes::MIN_HEIGHT, most);
      canvas_bottom -= h;
      notes::Edit edit = notes::strip(l, a.current_slide().id, a.current_slide().notes, {left, canvas_bottom}, {right - left, h});
      if (edit.height_dy != 0) a.notes_height = look::dragged_height(h, edit.height_dy, true, notes::MIN_HEIGHT, most);
      take_notes(a, std::move(edit.text));
      if (edit.ended) end_notes_edit(a);
    }
    central(a, ctx, l, {left, below}, {right - left, canvas_bottom - below});
  }
  note_undrawn(a);
  // Thumbnails that waited for this frame's budget get their pictures in the next.
  if (a.thumbs.waiting > 0) ctx.request_repaint(ctx.current_viewport());
  if (a.find) take_find(a, find::dialog(l, *a.find));
  opening_band(a, ctx, l, {{left, below}, {right, bottom}});
  // The start screen is a dialog over the dimmed window; a dialog it opens lies over it.
  new_presentation_screen(a, l, [&a, &l] { draw_dialog(a, l); });
  share_window(a, ctx, l);
  toast(a, ctx, l, size);
  if (a.slides.end_frame()) ctx.request_repaint(ctx.current_viewport());
}

}  // namespace app
