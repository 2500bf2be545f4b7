// The assistant in the window: its chat made over the window's Orbela connection, the
// per-frame step that runs the tool calls on this window's deck (one undo step per changing
// call), the context text, the side panel and the command that opens it.
#include <memory>
#include <utility>

#include "app/commands.h"
#include "slidora/assist/catalogue.h"
#include "slidora/assist/context.h"
#include "slidora/assist/runner.h"
#include "assistant/assistant.h"
#include "slidora/i18n/i18n.h"
#include "konto_ui/draw.h"
#include "look/items.h"
#include "look/panel.h"

namespace app {

namespace gui = plattform::gui;

namespace {

// The chat's exchange threads hold the window's context; the window outlives them, since its
// connection ends their runner first.
konto_ui::ki::ContextPtr chat_context(gui::Context& ctx) { return {std::shared_ptr<void>(), &ctx}; }

// The chat of a connected window, made on its first frame with the catalogue and the account.
void connect_chat(App& a) {
  if (!a.orbela || a.chat.netz) return;
  a.chat.app = "slidora";
  a.chat.werkzeuge = slidora::ki::werkzeuge();
  a.chat.netz = std::make_shared<konto_ui::client::KiNetz>(orbela::ki_netz(a.orbela->konto));
  a.chat.runner = a.orbela->runner();
  a.chat.sprache = a.lang;
}

}  // namespace

std::string assistant_context(const App& a) { return slidora::ki::kontext(a.doc, a.current, slidora::i18n::t("Untitled")); }

konto_ui::ki::Ergebnis assistant_call(App& a, const konto_ui::ki::Aufruf& call) {
  slidora::ki::Window w{a.doc, a.current, a.selection, a.edit};
  slidora::ki::Outcome o = slidora::ki::ausfuehren(w, call.name, call.args);
  if (w.drop_pictures) a.slides.images = slidora::paint::Images{};
  a.tidy();
  if (o) return {call.id, std::move(*o), false, false};
  return {call.id, std::move(o.error().message), true, false};
}

void assistant_takt(App& a, gui::Context& ctx) {
  if (!a.orbela) return;
  connect_chat(a);
  a.chat.sprache = a.lang;
  const konto_ui::ki::ContextPtr k = chat_context(ctx);
  a.chat.angemeldet(k, a.orbela->signed_in());
  if (a.chat.aufrufe.empty()) return;
  // Every tool works on this window's deck alone and is one undo step, so every call runs at
  // once; beyond the batch limit calls answer unrun, so the deck before the batch stays undoable.
  konto_ui::ki::Toolbox toolbox;
  for (const konto_ui::ki::Aufruf& c : a.chat.aufrufe) toolbox.trusted.emplace(c.name);
  std::size_t ran = 0;
  toolbox.ausfuehren = [&a, &ran](const konto_ui::ki::Aufruf& c) {
    if (++ran > slidora::ki::MAX_BATCH)
      return konto_ui::ki::Ergebnis{c.id, "Zu viele Schritte auf einmal: höchstens 50 je Antwort.", true, false};
    return assistant_call(a, c);
  };
  toolbox.kontext = [&a] { return assistant_context(a); };
  a.chat.ausfuehren(k, toolbox);
}

bool assistant_panel(App& a, gui::Context& ctx, const look::Palette& l, ImVec2 min, ImVec2 size, float room) {
  if (!a.orbela || !assistant::shown(a.chat)) return false;
  a.chat.sprache = a.lang;
  const assistant::Asked asked = assistant::panel(a.chat, l, min, size);
  if (asked.text) a.chat.senden(chat_context(ctx), *asked.text, assistant_context(a));
  if (asked.dx != 0) a.assistant_width = look::dragged_width(size.x, asked.dx, true, assistant::MIN_WIDTH, room);
  return true;
}

void assistant_button(App& a, const look::Palette& l, ImVec2 right_top, float size) {
  if (!a.orbela) return;
  const float w = a.chat.knopf_breite(size);
  if (w <= 0) return;
  const ImVec2 at{right_top.x - w, right_top.y};
  ImGui::SetCursorScreenPos(at);
  a.chat.sprache = a.lang;
  a.chat.knopf(l, size);
  look::note_item("title/assistant", {at, {at.x + w, at.y + size}});
}

bool assistant_offered(const App& a) { return a.orbela && a.chat.zustand == konto_ui::ki::Verfuegbarkeit::Ja; }

void run_assistant(App& a, gui::Context&, std::string_view) {
  if (!a.orbela) return;
  a.chat.offen = true;
  a.chat.fokus = true;
}

}  // namespace app
