// The assistant chat without drawing: sign-in and availability, the exchanges on worker threads
// "orbela-ki" and "orbela-ki-runde", answers into history and entries, tool calls through the
// program's allow-list, results fed back, and the texts and step lines.
//
// [SECTION] Texts  [SECTION] Pieces  [SECTION] Workers  [SECTION] Chat
#include "konto_ui/ki.h"
#include "ki_internal.h"
#include "konto_ui/teilen_text.h"
#include "text_internal.h"


#include <algorithm>
#include <array>
#include <cmath>

#include "plattform/chars.h"
#include "plattform/log.h"
#include "plattform/text/utf.h"
#include "plattform/catalogue.h"

namespace konto_ui::ki {

namespace {

constexpr std::string_view LOG_TARGET = "orbela_konto_ui::ki";

// [SECTION] Texts

constexpr plattform::TextRow TEXTE[] = {
    {"Ask Orbela AI to work on this document", "Orbela AI an diesem Dokument arbeiten lassen", "Ask Orbela AI to work on this document",
     "Orbela AI'dan bu belge üzerinde çalışmasını isteyin", "Poproś Orbela AI o pracę nad tym dokumentem"},
    {"Close", "Schließen", "Close", "Kapat", "Zamknij"},
    {"New conversation", "Neues Gespräch", "New conversation", "Yeni konuşma", "Nowa rozmowa"},
    {"What should I do in this document?", "Was soll ich in diesem Dokument tun?", "What should I do in this document?", "Bu belgede ne yapmamı istersiniz?",
     "Co mam zrobić w tym dokumencie?"},
    {"Orbela AI is working", "Orbela AI arbeitet", "Orbela AI is working", "Orbela AI çalışıyor", "Orbela AI pracuje"},
    {"Ask Orbela AI…", "Orbela AI fragen …", "Ask Orbela AI…", "Orbela AI'ya sorun…", "Zapytaj Orbela AI…"},
    {"Send", "Senden", "Send", "Gönder", "Wyślij"},
    {"Stop", "Stopp", "Stop", "Durdur", "Zatrzymaj"},
    {"Stopped.", "Angehalten.", "Stopped.", "Durduruldu.", "Zatrzymano."},
    {"Orbela AI didn't answer.", "Orbela AI hat nicht geantwortet.", "Orbela AI didn't answer.", "Orbela AI yanıt vermedi.", "Orbela AI nie odpowiedział."},
    {"Done.", "Erledigt.", "Done.", "Tamamlandı.", "Gotowe."},
    // The confirmation of a call outside the allow-list, and the loop's hard stop.
    {"Orbela AI wants to do this:", "Orbela AI möchte Folgendes tun:", "Orbela AI wants to do this:", "Orbela AI şunu yapmak istiyor:",
     "Orbela AI chce wykonać tę czynność:"},
    {"Allow", "Erlauben", "Allow", "İzin ver", "Zezwól"},
    {"Don't allow", "Nicht erlauben", "Don't allow", "İzin verme", "Nie zezwalaj"},
    {"not allowed", "nicht erlaubt", "not allowed", "izin verilmedi", "nie zezwolono"},
    {"Stopped: Orbela AI asked for more steps than allowed.", "Angehalten: Orbela AI wollte mehr Schritte als erlaubt.", "Stopped: Orbela AI asked for more steps than allowed.",
     "Durduruldu: Orbela AI izin verilenden fazla adım istedi.",
     "Zatrzymano: Orbela AI chciał wykonać więcej kroków, niż dozwolono."},
};

struct SchrittRow {
  std::array<std::string_view, 3> names;
  plattform::TextRow zeile;  // keyed by the English line
};

constexpr SchrittRow SCHRITTE[] = {
    {{"undo"}, {"Undone", "Rückgängig gemacht", "Undone", "Geri alındı", "Cofnięto"}},
    {{"redo"}, {"Redone", "Wiederholt", "Redone", "Yinelendi", "Wykonano ponownie"}},
    {{"batch"}, {"Several steps", "Mehrere Schritte", "Several steps", "Birkaç adım", "Kilka kroków"}},
    {{"filter"}, {"Filter set", "Filter gesetzt", "Filter set", "Filtre ayarlandı", "Ustawiono filtr"}},
    {{"select", "select_text"}, {"Selected", "Ausgewählt", "Selected", "Seçildi", "Zaznaczono"}},
    {{"execute", "run_command", "execute_command"},
     {"Command run", "Befehl ausgeführt", "Command run", "Komut çalıştırıldı", "Wykonano polecenie"}},
    {{"set_cell"}, {"Cell set", "Zelle gesetzt", "Cell set", "Hücre ayarlandı", "Ustawiono komórkę"}},
    {{"get_cell"}, {"Cell read", "Zelle gelesen", "Cell read", "Hücre okundu", "Odczytano komórkę"}},
    {{"get_text"}, {"Text read", "Text gelesen", "Text read", "Metin okundu", "Odczytano tekst"}},
    {{"set_text"}, {"Text set", "Text gesetzt", "Text set", "Metin ayarlandı", "Ustawiono tekst"}},
    {{"type_text"}, {"Text written", "Text geschrieben", "Text written", "Metin yazıldı", "Napisano tekst"}},
    {{"add_slide"}, {"Slide added", "Folie hinzugefügt", "Slide added", "Slayt eklendi", "Dodano slajd"}},
    {{"add_shape"}, {"Shape added", "Form eingefügt", "Shape added", "Şekil eklendi", "Wstawiono kształt"}},
    {{"read_range"}, {"Range read", "Bereich gelesen", "Range read", "Aralık okundu", "Odczytano zakres"}},
    {{"sort_range"}, {"Sorted", "Sortiert", "Sorted", "Sıralandı", "Posortowano"}},
    {{"write_range"}, {"Range written", "Bereich geschrieben", "Range written", "Aralık yazıldı", "Zapisano zakres"}},
    {{"go_to_slide"}, {"Went to slide", "Zur Folie gewechselt", "Went to slide", "Slayta gidildi", "Przejście do slajdu"}},
    {{"format_range"}, {"Formatted", "Formatiert", "Formatted", "Biçimlendirildi", "Sformatowano"}},
    {{"insert_chart"}, {"Chart inserted", "Diagramm eingefügt", "Chart inserted", "Grafik eklendi", "Wstawiono wykres"}},
    {{"create_table"}, {"Table created", "Tabelle angelegt", "Table created", "Tablo oluşturuldu", "Utworzono tabelę"}},
    {{"add_text_box"}, {"Text box added", "Textfeld eingefügt", "Text box added", "Metin kutusu eklendi", "Wstawiono pole tekstowe"}},
    {{"insert_table"}, {"Table inserted", "Tabelle eingefügt", "Table inserted", "Tablo eklendi", "Wstawiono tabelę"}},
    // The presentation's tools.
    {{"delete_slide"}, {"Slide deleted", "Folie gelöscht", "Slide deleted", "Slayt silindi", "Usunięto slajd"}},
    {{"move_slide"}, {"Slide moved", "Folie verschoben", "Slide moved", "Slayt taşındı", "Przeniesiono slajd"}},
    {{"set_notes"}, {"Notes set", "Notizen gesetzt", "Notes set", "Notlar ayarlandı", "Ustawiono notatki"}},
    {{"set_design"}, {"Design changed", "Design geändert", "Design changed", "Tasarım değiştirildi", "Zmieniono motyw"}},
    {{"set_transition"}, {"Transition set", "Übergang gesetzt", "Transition set", "Geçiş ayarlandı", "Ustawiono przejście"}},
    {{"set_background"}, {"Background set", "Hintergrund gesetzt", "Background set", "Arka plan ayarlandı", "Ustawiono tło"}},
    {{"update_shape"}, {"Shape changed", "Form geändert", "Shape changed", "Şekil değiştirildi", "Zmieniono kształt"}},
    {{"format_text"}, {"Text formatted", "Text formatiert", "Text formatted", "Metin biçimlendirildi", "Sformatowano tekst"}},
    {{"delete_shape"}, {"Shape deleted", "Form gelöscht", "Shape deleted", "Şekil silindi", "Usunięto kształt"}},
    {{"add_animation"}, {"Animation added", "Animation hinzugefügt", "Animation added", "Animasyon eklendi", "Dodano animację"}},
    {{"inspect_slide", "inspect_workbook", "inspect_document"},
     {"Looked at the document", "Dokument angesehen", "Looked at the document", "Belgeye bakıldı", "Przejrzano dokument"}},
    {{"list_commands", "list_functions"},
     {"Looked up commands", "Befehle nachgeschlagen", "Looked up commands", "Komutlara bakıldı", "Sprawdzono polecenia"}},
    {{"evaluate_formula"}, {"Formula checked", "Formel geprüft", "Formula checked", "Formül denetlendi", "Sprawdzono formułę"}},
    // The spreadsheet's tools carry German names.
    {{"arbeitsmappe_lesen"}, {"Looked at the document", "Dokument angesehen", "Looked at the document", "Belgeye bakıldı", "Przejrzano dokument"}},
    {{"bereich_lesen"}, {"Range read", "Bereich gelesen", "Range read", "Aralık okundu", "Odczytano zakres"}},
    {{"zellen_schreiben"}, {"Cells written", "Zellen geschrieben", "Cells written", "Hücreler yazıldı", "Zapisano komórki"}},
    {{"formatieren"}, {"Formatted", "Formatiert", "Formatted", "Biçimlendirildi", "Sformatowano"}},
    {{"tabelle_erstellen"}, {"Table created", "Tabelle angelegt", "Table created", "Tablo oluşturuldu", "Utworzono tabelę"}},
    {{"diagramm_erstellen"}, {"Chart inserted", "Diagramm eingefügt", "Chart inserted", "Grafik eklendi", "Wstawiono wykres"}},
    {{"blatt"}, {"Sheet changed", "Blatt geändert", "Sheet changed", "Sayfa değiştirildi", "Zmieniono arkusz"}},
    {{"zeilen_spalten"},
     {"Rows or columns changed", "Zeilen oder Spalten geändert", "Rows or columns changed", "Satırlar veya sütunlar değiştirildi",
      "Zmieniono wiersze lub kolumny"}},
    {{"sortieren"}, {"Sorted", "Sortiert", "Sorted", "Sıralandı", "Posortowano"}},
    {{"bedingte_formatierung"},
     {"Conditional formatting set", "Bedingte Formatierung gesetzt", "Conditional formatting set", "Koşullu biçimlendirme ayarlandı",
      "Ustawiono formatowanie warunkowe"}},
    {{"dropdown_liste"}, {"Drop-down list set", "Auswahlliste gesetzt", "Drop-down list set", "Açılır liste ayarlandı", "Ustawiono listę rozwijaną"}},
    {{"fixieren"}, {"Panes frozen", "Fixiert", "Panes frozen", "Bölmeler donduruldu", "Zablokowano okienka"}},
    {{"notiz"}, {"Note set", "Notiz gesetzt", "Note set", "Not ayarlandı", "Ustawiono notatkę"}},
    {{"name_definieren"}, {"Name defined", "Name definiert", "Name defined", "Ad tanımlandı", "Zdefiniowano nazwę"}},
    {{"ansicht"}, {"View switched", "Ansicht gewechselt", "View switched", "Görünüm değiştirildi", "Przełączono widok"}},
};

std::string_view language_code(Lang lang) {
  switch (lang) {
    case Lang::En: return "en";
    case Lang::De: return "de";
    case Lang::Tr: return "tr";
    case Lang::Pl: return "pl";
  }
  return "en";
}

const std::string* text_at(const Json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// [SECTION] Workers

// Hands the window's worker a task that computes one value and sends it; none when no worker
// took it (the reason in `fehler`).
template <typename T, typename Work>
std::optional<plattform::Receiver<T>> start_worker(const Runner& runner, const ContextPtr& ctx, Work work,
                                                   std::string& fehler) {
  auto [tx, rx] = plattform::channel<T>();
  std::optional<plattform::gui::ViewportId> viewport;
  if (ctx) viewport = ctx->current_viewport();
  // Shared, so that the task stays copyable for the runner.
  auto job = std::make_shared<Work>(std::move(work));
  auto sender = std::make_shared<plattform::Sender<T>>(std::move(tx));
  Task task = [sender, ctx, viewport, job]() {
    try {
      (void)sender->send((*job)());  // nobody listens when the chat moved on
    } catch (...) {
      // Nothing sent: the chat reads the closed channel as no answer.
    }
    // Closed, not emptied: the channel goes with the task's last holder. (Assigning an empty
    // sender here was compiled by clang 14 without the destructor of the replaced one.)
    sender->close();
    if (ctx && viewport) ctx->request_repaint(*viewport);
  };
  if (!run_task(runner, std::move(task), fehler)) return std::nullopt;
  return std::move(rx);
}

void repaint(const ContextPtr& ctx) {
  if (ctx) ctx->request_repaint(ctx->current_viewport());
}

}  // namespace

// [SECTION] Pieces

std::string_view t(Lang lang, std::string_view key) {
  static const plattform::Catalogue texts{TEXTE};
  return texts.text(key, lang);
}

std::span<const plattform::TextRow> texts() noexcept { return TEXTE; }

std::string shown(const Eintrag& e, Lang lang) {
  if (!e.fehler) return e.text;
  static const plattform::Catalogue words{TEXTE, teilen_text::rows(), text::account_rows()};
  return words.words(*e.fehler, lang);
}

Eintrag failure_entry(Lang lang, plattform::Error error) {
  Eintrag e{Eintrag::Kind::Fehler, {}, true, std::move(error)};
  e.text = shown(e, lang);
  return e;
}

Eintrag failure_entry(Lang lang, plattform::ErrorKind kind, std::string_view key) {
  return failure_entry(lang, plattform::Error{kind, std::string(t(lang, key)), std::string(key)});
}

std::vector<plattform::TextRow> step_texts() {
  std::vector<plattform::TextRow> out;
  // Several tool names share a line; each line is listed once.
  for (const SchrittRow& r : SCHRITTE) {
    const plattform::TextRow& z = r.zeile;
    const bool seen = std::any_of(out.begin(), out.end(), [&z](const plattform::TextRow& o) {
      return o.key == z.key && o.de == z.de && o.en == z.en && o.tr == z.tr && o.pl == z.pl;
    });
    if (!seen) out.push_back(z);
  }
  return out;
}

std::string shorten(std::string_view s) {
  if (s.size() <= RESULT_MAX) return std::string(s);
  std::size_t cut = RESULT_MAX;
  // Back to the start of the character that holds byte `cut`: it would be split.
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  std::string out(s.substr(0, cut));
  out += " … (gekürzt)";
  return out;
}

std::string_view step_description(Lang lang, std::string_view name) {
  for (const SchrittRow& r : SCHRITTE)
    for (std::string_view n : r.names)
      if (!n.empty() && n == name) return r.zeile.in(lang);
  return name;
}

std::string step_line(Lang lang, const Json& call_json) {
  std::string line;
  if (const std::string* name = text_at(call_json, "name")) line = step_description(lang, *name);
  auto args = call_json.is_object() ? call_json.find("args") : call_json.end();
  if (args == call_json.end() || !args->is_object()) return line;
  for (const char* key : {"cell", "range", "slide", "text", "command", "id"}) {
    auto v = args->find(key);
    if (v == args->end()) continue;
    std::string detail;
    if (v->is_number()) {
      detail = v->dump();
    } else if (v->is_string()) {
      const std::string& s = v->get_ref<const std::string&>();
      if (s.empty() || s.size() > 40) continue;
      detail = s;
    } else {
      continue;
    }
    line += ' ';
    line += detail;
    break;
  }
  return line;
}

Json request_body(std::string_view app, Lang lang, std::string kontext, const std::vector<Json>& verlauf, Json werkzeuge) {
  return Json{{"app", app},
              {"kontext", std::move(kontext)},
              {"messages", Json(verlauf)},
              {"sprache", language_code(lang)},
              {"tools", std::move(werkzeuge)}};
}

std::string args_short(const Json& args, std::size_t max) {
  if (args.is_null()) return {};
  std::string s = args.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() <= max) return s;
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "…";
}

int dots(double seconds) {
  double n = std::floor(seconds * 3);
  if (!(n >= 0)) return 0;
  return static_cast<int>(std::fmod(n, 4.0));
}

// [SECTION] Chat

void Chat::angemeldet(const ContextPtr& ctx, bool signed_in) { angemeldet(ctx, signed_in, ctx ? ctx->time() : 0.0); }

void Chat::angemeldet(const ContextPtr& ctx, bool signed_in, double now) {
  if (signed_in != war_angemeldet) {
    war_angemeldet = signed_in;
    zustand = Verfuegbarkeit::Unbekannt;
    pruefung.reset();
    if (!signed_in) {
      neu();
      offen = false;
    }
  }

  if (pruefung) {
    plattform::Received<Pruefung> r = pruefung->try_recv();
    if (r.status == plattform::RecvStatus::Closed) {
      pruefung.reset();
      zustand = Verfuegbarkeit::Nein;
      geprueft_um = now;
    } else if (r.status == plattform::RecvStatus::Value) {
      if (*r.value) {
        zustand = **r.value ? Verfuegbarkeit::Ja : Verfuegbarkeit::Nein;
      } else {
        plattform::log::info(LOG_TARGET, "orbela ki: {}", r.value->error().message);
        zustand = Verfuegbarkeit::Nein;
      }
      pruefung.reset();
      geprueft_um = now;
      repaint(ctx);
    }
  }

  bool faellig = zustand == Verfuegbarkeit::Unbekannt ||
                 (zustand == Verfuegbarkeit::Nein && now - geprueft_um > RECHECK_SECONDS);
  if (signed_in && !pruefung && netz && faellig) {
    std::string fehler;
    auto rx = start_worker<Pruefung>(runner, ctx, [n = netz] { return n->an(); }, fehler);
    if (rx) {
      pruefung = std::move(rx);
      zustand = Verfuegbarkeit::Pruefung;
    }
  }
  if (zustand != Verfuegbarkeit::Ja) offen = false;

  if (!laufend) return;
  plattform::Received<Antwort> r = laufend->try_recv();
  if (r.status == plattform::RecvStatus::Empty || r.status == plattform::RecvStatus::Timeout) {
    if (ctx) ctx->request_repaint_after(ctx->current_viewport(), std::chrono::duration<double>(0.12));
    return;
  }
  laufend.reset();
  if (r.status == plattform::RecvStatus::Closed) {
    stopp();
    eintraege.push_back(failure_entry(sprache, plattform::ErrorKind::Closed, "Orbela AI didn't answer."));
  } else if (*r.value) {
    empfangen(**r.value);
  } else {
    stopp();
    eintraege.push_back(failure_entry(sprache, r.value->error()));
  }
  repaint(ctx);
}

void Chat::empfangen(const Json& answer) {
  const std::string* raw = text_at(answer, "text");
  std::string text = raw != nullptr ? plattform::repair_utf8(plattform::trim(*raw)) : std::string();

  std::vector<Aufruf> calls;
  if (answer.is_object()) {
    auto list = answer.find("aufrufe");
    if (list != answer.end() && list->is_array()) {
      for (const Json& e : *list) {
        const std::string* id = text_at(e, "id");
        const std::string* name = text_at(e, "name");
        if (id == nullptr || name == nullptr) continue;
        auto args = e.find("args");
        calls.push_back({*id, *name, args != e.end() ? *args : Json()});
      }
    }
  }

  // Past the last exchange with tools the loop ends here: calls that still come never run.
  bool ueber = !calls.empty() && runden > ROUNDS_WITH_TOOLS;
  if (calls.empty() || ueber) {
    if (text.empty() && !ueber) text = t(sprache, "Done.");
    if (!text.empty()) eintraege.push_back({Eintrag::Kind::Antwort, text, true});
    verlauf.push_back({{"content", text.empty() ? std::string(t(sprache, "Done.")) : text}, {"role", "assistant"}});
    if (ueber)
      eintraege.push_back(
          failure_entry(sprache, plattform::ErrorKind::TooLarge, "Stopped: Orbela AI asked for more steps than allowed."));
    return;
  }

  if (!text.empty()) eintraege.push_back({Eintrag::Kind::Antwort, text, true});
  Json tool_calls = Json::array();
  for (const Aufruf& a : calls) tool_calls.push_back({{"args", a.args}, {"id", a.id}, {"name", a.name}});
  verlauf.push_back({{"content", text}, {"role", "assistant"}, {"tool_calls", std::move(tool_calls)}});
  aufrufe = std::move(calls);
  results.clear();
  asking = false;
  allowed.reset();
}

void Chat::senden(const ContextPtr& ctx, std::string_view raw, std::string kontext) {
  std::string text = plattform::repair_utf8(plattform::trim(raw));
  if (text.empty() || !idle()) return;
  eintraege.push_back({Eintrag::Kind::Frage, text, true});
  verlauf.push_back({{"content", text}, {"role", "user"}});
  runden = 0;
  runde(ctx, std::move(kontext));
}

void Chat::runde(const ContextPtr& ctx, std::string kontext) {
  if (!netz) return;
  ++runden;
  Json tools = runden <= ROUNDS_WITH_TOOLS ? Json(werkzeuge) : Json::array();
  Json body = request_body(app, sprache, std::move(kontext), verlauf, std::move(tools));
  std::string fehler;
  auto rx = start_worker<Antwort>(runner, ctx, [n = netz, body = std::move(body)] { return n->runde(body); }, fehler);
  if (rx) {
    laufend = std::move(rx);
  } else {
    eintraege.push_back({Eintrag::Kind::Fehler, fehler, true});
  }
}

void Chat::fortsetzen(const ContextPtr& ctx, std::vector<Ergebnis> list, std::string kontext) {
  for (Ergebnis& e : list) {
    const Json* call = nullptr;
    for (auto m = verlauf.rbegin(); m != verlauf.rend() && call == nullptr; ++m) {
      if (!m->is_object()) continue;
      auto tc = m->find("tool_calls");
      if (tc == m->end() || !tc->is_array()) continue;
      for (const Json& c : *tc) {
        const std::string* id = text_at(c, "id");
        if (id != nullptr && *id == e.id) {
          call = &c;
          break;
        }
      }
    }
    if (call != nullptr) {
      std::string line = step_line(sprache, *call);
      if (e.declined) line += " (" + std::string(t(sprache, "not allowed")) + ")";
      eintraege.push_back({Eintrag::Kind::Schritt, std::move(line), !e.fehler});
    }
    std::string content = shorten(e.text);
    if (e.fehler) content = "Fehler: " + content;
    verlauf.push_back({{"content", std::move(content)}, {"role", "tool"}, {"tool_call_id", e.id}});
  }
  if (runden >= ROUNDS_WITH_TOOLS) verlauf.push_back({{"content", SUMMARIZE}, {"role", "user"}});
  runde(ctx, std::move(kontext));
}

void Chat::ausfuehren(const ContextPtr& ctx, const Toolbox& toolbox) {
  if (laufend) return;
  while (!aufrufe.empty()) {
    const Aufruf& a = aufrufe.front();
    if (!toolbox.trusted.contains(a.name) && allowed != a.id) {
      asking = true;  // the panel asks; nothing after this call runs before it
      return;
    }
    asking = false;
    allowed.reset();
    Ergebnis e = toolbox.ausfuehren ? toolbox.ausfuehren(a) : Ergebnis{a.id, "Kein Werkzeug.", true, false};
    e.id = a.id;
    results.push_back(std::move(e));
    aufrufe.erase(aufrufe.begin());
  }
  if (results.empty()) return;
  std::vector<Ergebnis> list = std::move(results);
  results.clear();
  fortsetzen(ctx, std::move(list), toolbox.kontext ? toolbox.kontext() : std::string());
}

void Chat::allow() {
  if (!asking || aufrufe.empty()) return;
  allowed = aufrufe.front().id;
  asking = false;
}

void Chat::decline() {
  if (!asking || aufrufe.empty()) return;
  results.push_back({aufrufe.front().id, std::string(DECLINED), true, true});
  aufrufe.erase(aufrufe.begin());
  asking = false;
  allowed.reset();
}

void Chat::stopp() {
  laufend.reset();
  aufrufe.clear();
  results.clear();
  asking = false;
  allowed.reset();
  if (!verlauf.empty()) {
    const Json& last = verlauf.back();
    const std::string* role = text_at(last, "role");
    if (role != nullptr && *role == "assistant" && last.contains("tool_calls")) verlauf.pop_back();
  }
}

void Chat::neu() {
  stopp();
  verlauf.clear();
  eintraege.clear();
  eingabe.clear();
}

}  // namespace konto_ui::ki
