// The window shell: page choice, the mail window's layout and its layers, in the frame's order.
#include "postiva/ui/shell/shell.h"

#include <algorithm>
#include <optional>
#include <string>

#include <imgui/imgui.h>

#include "look/items.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/shell/cards.h"
#include "postiva/ui/shell/faces.h"
#include "postiva/ui/shell/keys.h"
#include "postiva/ui/shell/sidebar.h"
#include "postiva/ui/shell/toasts.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::shell {

namespace {

using plattform::gui::Color;
using text::t;

void draw_view(const Views::Draw& view, MailApp& app) {
  if (view) view(app);
}

bool panel(const char* id, ImVec2 size, Color fill) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, fill.to_im());
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  const bool open = ImGui::BeginChild(id, size, false);
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return open;
}

// A drag handle along a panel's edge; the distance dragged in this frame.
float handle(const char* id, ImVec2 at, ImVec2 size, ImGuiMouseCursor cursor) {
  const ImVec2 kept = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(at);
  ImGui::InvisibleButton(id, size);
  if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(cursor);
  const float moved = ImGui::IsItemActive() ? (cursor == ImGuiMouseCursor_ResizeEW ? ImGui::GetIO().MouseDelta.x
                                                                                   : ImGui::GetIO().MouseDelta.y)
                                            : 0.0f;
  ImGui::SetCursorScreenPos(kept);
  return moved;
}

}  // namespace

Shows page_for(MailApp& app) {
  if (app.services.account_host && !std::holds_alternative<account::SignedIn>(app.services.account_host->status()))
    return Shows::SignIn;
  if (!app.start) return Shows::FirstLoad;
  return Shows::Mail;
}

float list_width(float stored, float available) {
  const float upper = std::max(available - 380, 300.0f);
  return std::clamp(stored, 300.0f, upper);
}

float list_height(float available) {
  const float upper = std::max(available - 200, 160.0f);
  return std::clamp(0.42f * available, 160.0f, upper);
}

std::optional<plattform::gui::Rect> mail_page(MailApp& app, const Views& views) {
  std::optional<plattform::gui::Rect> editor;
  // The reading panel holds the editor: its rectangle right after it ends.
  auto reading_ended = [&] {
    if (is_open(views.compose_open, app)) editor = plattform::gui::Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  };
  if (views.top_bar) views.top_bar(app);
  const ImVec2 room = ImGui::GetContentRegionAvail();
  switch (app.prefs.reading_pane) {
    case ReadingPane::Right: {
      const float w = list_width(app.prefs.list_width, room.x);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      if (panel("mail-list", {w, room.y}, theme::PAPER)) draw_view(views.list, app);
      ImGui::EndChild();
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->AddLine({at.x + w - 0.5f, at.y}, {at.x + w - 0.5f, at.y + room.y}, theme::CARD_LINE.to_im(), 1.0f);
      const float moved = handle("mail-list-edge", {at.x + w - 3, at.y}, {6, room.y}, ImGuiMouseCursor_ResizeEW);
      app.prefs.list_width = list_width(w + moved, room.x);
      ImGui::SameLine(0, 0);
      if (panel("reading", {0, room.y}, theme::BACKGROUND)) draw_view(views.reading, app);
      ImGui::EndChild();
      reading_ended();
      break;
    }
    case ReadingPane::Bottom: {
      ImGuiStorage* kept = ImGui::GetStateStorage();
      const ImGuiID key = ImGui::GetID("mail-list-top-height");
      const float upper = std::max(room.y - 200, 160.0f);
      const float h = std::clamp(kept->GetFloat(key, list_height(room.y)), 160.0f, upper);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      if (panel("mail-list-top", {room.x, h}, theme::PAPER)) draw_view(views.list, app);
      ImGui::EndChild();
      ImGui::GetWindowDrawList()->AddLine({at.x, at.y + h - 0.5f}, {at.x + room.x, at.y + h - 0.5f},
                                          theme::OUTLINE.to_im(), 1.0f);
      const float moved = handle("mail-list-top-edge", {at.x, at.y + h - 3}, {room.x, 6}, ImGuiMouseCursor_ResizeNS);
      kept->SetFloat(key, std::clamp(h + moved, 160.0f, upper));
      if (panel("reading", {0, 0}, theme::BACKGROUND)) draw_view(views.reading, app);
      ImGui::EndChild();
      reading_ended();
      break;
    }
    case ReadingPane::Off: {
      if (app.opened || is_open(views.compose_open, app)) {
        if (panel("reading", {0, 0}, theme::BACKGROUND)) draw_view(views.reading, app);
      } else {
        if (panel("mail-list", {0, 0}, theme::PAPER)) draw_view(views.list, app);
      }
      ImGui::EndChild();
      reading_ended();
      break;
    }
  }
  return editor;
}

void show(MailApp& app, plattform::gui::Context& ctx, const Views& views) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->WorkPos);
  ImGui::SetNextWindowSize(vp->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  const plattform::gui::Rect content{{vp->WorkPos.x, vp->WorkPos.y},
                                     {vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y}};
  const bool open = ImGui::Begin("##postiva", nullptr, flags);
  ImGui::PopStyleColor();
  std::optional<plattform::gui::Rect> editor;
  if (open) {
    switch (page_for(app)) {
      case Shows::SignIn: {
        AccountHost& host = *app.services.account_host;
        const Account account = host.status();
        if (std::holds_alternative<account::LookingUp>(account) || std::holds_alternative<account::SigningIn>(account))
          ctx.request_animation_frame(ctx.current_viewport());
        std::optional<AccountCommand> asked;
        centered_card(ctx, content, 420, [&] { asked = sign_in({account, app.prefs.lang, app.email, host.problem()}); });
        if (asked) host.send(std::move(*asked));
        break;
      }
      case Shows::FirstLoad: {
        if (!app.start_error) ctx.request_animation_frame(ctx.current_viewport());
        FirstLoadAsked asked;
        centered_card(ctx, content, 440, [&] {
          asked = first_load({app.start_error, app.prefs.lang, app.services.account_host != nullptr,
                              [&app](const backend::Error& e) { return app.error_text(e); }});
        });
        if (asked.again) {
          app.start_error.reset();
          app.load_start();
        }
        if (asked.sign_out && app.services.account_host) app.services.account_host->send(command::SignOut{});
        if (!app.start_error && !app.starting) app.load_start();
        break;
      }
      case Shows::Mail: {
        keys(app, views, ctx);
        if (panel("orbela-column", {app.prefs.sidebar_width, 0}, theme::INK)) column(app, views, ctx);
        ImGui::EndChild();
        ImGui::SameLine(0, 0);
        const bool mail = app.prefs.page == Page::Mail;
        // The page shown first comes at once, in the window's first frame with it: only a change
        // of page fades in.
        ImGuiStorage* kept = ImGui::GetStateStorage();
        const ImGuiID shown_before = ImGui::GetID("page-shown");
        const std::optional<double> since =
            kept->GetBool(shown_before) ? std::nullopt : std::optional<double>(ImGui::GetTime() - 1.0);
        kept->SetBool(shown_before, true);
        const float fade =
            std::clamp(motion::appear(ctx, ImGui::GetID(mail ? "page-mail" : "page-calendar"), 0.22f, since), 0.0f, 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * fade);
        if (panel("central", {0, 0}, theme::BACKGROUND)) {
          const look::ItemScope page(mail ? "mail" : "calendar");
          if (mail) editor = mail_page(app, views);
          else if (views.calendar_page) views.calendar_page(app);
        }
        ImGui::EndChild();
        ImGui::PopStyleVar();
        break;
      }
    }
  }
  ImGui::End();
  ImGui::PopStyleVar(4);
  if (page_for(app) == Shows::Mail) {
    for (const Views::Draw* layer : {&views.settings, &views.event_editor, &views.dialog, &views.reminders})
      if (*layer) (*layer)(app);
  }
  toasts(app, ctx, content, editor);
}

}  // namespace postiva::ui::shell
