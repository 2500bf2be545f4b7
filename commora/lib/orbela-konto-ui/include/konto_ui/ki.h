// The assistant chat: the conversation with Orbela AI about the open document, each exchange on
// a worker thread, the tool calls it asks for run through the program's tools and fed back.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto_ui/draw.h"
#include "konto_ui/runner.h"
#include "konto_ui/text.h"
#include "plattform/channel.h"
#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "plattform/result.h"

namespace konto_ui::ki {

using text::Lang;
using Json = nlohmann::json;  // keys in alphabetical order, as the service expects
using ContextPtr = std::shared_ptr<plattform::gui::Context>;

enum class Verfuegbarkeit : std::uint8_t { Unbekannt, Pruefung, Ja, Nein };

struct Eintrag {
  enum class Kind : std::uint8_t { Frage, Antwort, Schritt, Fehler };
  Kind kind = Kind::Antwort;
  std::string text;
  bool ok = true;  // steps only: false when the tool failed or was not allowed
  // A failure as it came; `text` holds its words when it was told, shown() words it anew.
  std::optional<plattform::Error> fehler{};
  bool operator==(const Eintrag&) const = default;
};

// What the chat shows of an entry in `lang`: a failure worded in that language (the chat's
// own texts, the sharing panels' and the account's), so that it follows a language switch.
std::string shown(const Eintrag& e, Lang lang);

struct Aufruf {
  std::string id, name;
  Json args;  // null when the service sent none
  bool operator==(const Aufruf&) const = default;
};

struct Ergebnis {
  std::string id, text;
  bool fehler = false;
  bool declined = false;  // the user did not allow the call; it never ran
};

// The service as the program reaches it over its account client. Blocking; the chat calls it
// from its worker threads only, so implementations are thread-safe.
class Netz {
 public:
  virtual ~Netz() = default;
  // May the signed-in user use the assistant, or why that is not known; the failure's message
  // is what the panel shows.
  virtual plattform::Result<bool> an() = 0;
  // One exchange: the request body in, the service's answer or the failure out.
  virtual plattform::Result<Json> runde(const Json& body) = 0;
};

// What a program plugs in to run the assistant's tool calls. The calls come from a remote model
// that reads document text, so a document can steer it: only the names in `trusted` (edits of the
// open document) run at once; every other call waits for the user's yes in the panel.
struct Toolbox {
  std::set<std::string, std::less<>> trusted;
  std::function<Ergebnis(const Aufruf&)> ausfuehren;  // runs one call on the document
  std::function<std::string()> kontext;               // the context text for the next exchange
};

// Exchanges that carry the tool catalogue; calls in answers after the last of them never run.
inline constexpr std::uint32_t ROUNDS_WITH_TOOLS = 12;
inline constexpr std::size_t RESULT_MAX = 24000;
inline constexpr double RECHECK_SECONDS = 600;
inline constexpr std::string_view SUMMARIZE = "Genug Schritte. Fassen Sie kurz zusammen, was Sie getan haben.";
inline constexpr std::string_view DECLINED = "Nicht ausgeführt: Der Benutzer hat diesen Schritt nicht erlaubt.";

struct Chat {
  using Pruefung = plattform::Result<bool>;
  using Antwort = plattform::Result<Json>;

  std::optional<plattform::Receiver<Pruefung>> pruefung;
  std::optional<plattform::Receiver<Antwort>> laufend;
  std::vector<Json> werkzeuge;
  std::vector<Json> verlauf;
  std::vector<Eintrag> eintraege;
  std::string eingabe;
  std::vector<Aufruf> aufrufe;        // not yet handled, oldest first
  std::vector<Ergebnis> results;   // results of this answer's calls handled so far
  bool asking = false;            // the first pending call waits for the user's yes or no
  std::optional<std::string> allowed; // id of the pending call the user allowed
  std::string app;
  std::shared_ptr<Netz> netz;
  Runner runner;  // where the exchanges run; none: a thread each
  double geprueft_um = -std::numeric_limits<double>::infinity();
  std::uint32_t runden = 0;
  bool war_angemeldet = false;
  bool offen = false;
  bool fokus = false;
  Verfuegbarkeit zustand = Verfuegbarkeit::Unbekannt;
  Lang sprache = Lang::En;

  bool idle() const { return !laufend && aufrufe.empty() && results.empty(); }

  // The per-frame step: sign-in changes, the availability check, a finished exchange.
  void angemeldet(const ContextPtr& ctx, bool signed_in);
  void angemeldet(const ContextPtr& ctx, bool signed_in, double now);  // with the GUI clock read
  // Runs the pending calls in order through the program's tools, stopping at a call that needs
  // the user's yes; once every call of the answer is handled, feeds the results back.
  void ausfuehren(const ContextPtr& ctx, const Toolbox& toolbox);
  // The user's answer to the pending question.
  void allow();
  void decline();

  void senden(const ContextPtr& ctx, std::string_view text, std::string kontext);
  void fortsetzen(const ContextPtr& ctx, std::vector<Ergebnis> results, std::string kontext);
  void runde(const ContextPtr& ctx, std::string kontext);
  void empfangen(const Json& answer);
  void stopp();
  void neu();

  // Toolbar button (h high) and side panel; the panel returns the text to send. Noted in the
  // registry of drawn items: the button as "assistant", the panel's suggestions, field and
  // buttons under "assistant/" ("suggestion/<i>", "field", "send", "allow", "deny").
  void knopf(const look::Palette& palette, float h);
  // How wide `knopf` lays itself out at that height; 0 while the assistant is not offered.
  float knopf_breite(float h) const;
  std::optional<std::string> panel(const look::Palette& palette, std::span<const std::string> suggestions);
};

// [SECTION] Pieces the chat and panel are made of
// Cut at the last character boundary at or before ERGEBNIS_MAX bytes, marked as shortened.
std::string shorten(std::string_view s);
std::string_view step_description(Lang lang, std::string_view name);
std::string step_line(Lang lang, const Json& call_json);
std::string_view t(Lang lang, std::string_view key);  // the panel's and chat's own texts
// Those texts, for the catalogue check.
std::span<const plattform::TextRow> texts() noexcept;
// The request body of one exchange.
Json request_body(std::string_view app, Lang lang, std::string kontext, const std::vector<Json>& verlauf, Json werkzeuge);
// What a confirmation shows of a call: its arguments, compact, at most `max` bytes.
std::string args_short(const Json& args, std::size_t max = 240);
// Stops of the working indicator at a clock time: 0 to 3.
int dots(double seconds);

// [SECTION] Widgets
draw::Response klein(const look::Palette& palette, std::string_view glyph, std::string_view tooltip);
void paint_funke(plattform::gui::Painter& p, plattform::gui::Rect r, draw::Color c);
draw::Response vorschlag(const look::Palette& palette, std::string_view text);

}  // namespace konto_ui::ki
