// The lookup of Postiva's pairs: German and English as written at the point of use, Turkish and
// Polish from the catalogue (overrides first), the engine's sentences and the start language.
#include "postiva/ui/text.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/drafts.h"
#include "plattform/format.h"
#include "compose/rows.h"  // compose: the mail editor's rows
#include "reading/rows.h"  // reading
#include "rows_internal.h"

namespace postiva::ui::text {

namespace {

// Pairs whose English text alone is ambiguous: the German text (or a context key) picks the row.
constexpr std::array<Override, 11> OVERRIDES{{
    {"Archiv", "Archive", "Archive#folder"},
    {"Archivieren", "Archive", "Archive#verb"},
    {"Weiterleiten", "Forward", "Forward#mail"},
    {"Weiter", "Forward", "Forward#next"},
    {"Zugesagt", "Accepted", "Accepted#state"},
    {"Zusage", "Accepted", "Accepted#answer"},
    {"Abgesagt", "Declined", "Declined#state"},
    {"Absage", "Declined", "Declined#answer"},
    {"Mit Vorbehalt", "Tentative", "Tentative#state"},
    {"Zusage mit Vorbehalt", "Tentative", "Tentative#answer"},
    {"absence", "From", "From#absence"},
}};

constexpr plattform::TextRow override_row(std::string_view key, std::string_view de, std::string_view tr,
                                          std::string_view pl) {
  return {key, de, key.substr(0, key.find('#')), tr, pl};
}

constexpr std::array<plattform::TextRow, 11> OVERRIDE_ROWS{{
    override_row("Archive#folder", "Archiv", "Arşiv", "Archiwum"),
    override_row("Archive#verb", "Archivieren", "Arşivle", "Archiwizuj"),
    override_row("Forward#mail", "Weiterleiten", "İlet", "Przekaż dalej"),
    override_row("Forward#next", "Weiter", "İleri", "Dalej"),
    override_row("Accepted#state", "Zugesagt", "Kabul edildi", "Zaakceptowano"),
    override_row("Accepted#answer", "Zusage", "Kabul edildi", "Zaakceptowano"),
    override_row("Declined#state", "Abgesagt", "Reddedildi", "Odrzucono"),
    override_row("Declined#answer", "Absage", "Reddedildi", "Odrzucono"),
    override_row("Tentative#state", "Mit Vorbehalt", "Kesin değil", "Wstępnie"),
    override_row("Tentative#answer", "Zusage mit Vorbehalt", "Kesin değil", "Wstępnie zaakceptowano"),
    override_row("From#absence", "Von", "Başlangıç", "Od"),
}};

// English texts that the views write with German quotes, and the English key of their row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> ALIASES{{
    {"Delete folder „{}“?", "Delete folder “{}”?"},
    {"Delete calendar „{}“?", "Delete calendar “{}”?"},
}};

bool translated(Lang l) { return l == Lang::Tr || l == Lang::Pl; }

// The catalogue's text for the pair in Turkish or Polish; none when no row has it.
const plattform::TextRow* find(std::string_view de, std::string_view en) noexcept {
  for (const Override& o : OVERRIDES)
    if (o.de == de && o.en == en) return catalogue().find(o.key);
  // A key with a context is reached only through its override.
  if (en.find('#') != std::string_view::npos) return nullptr;
  for (const auto& [written, key] : ALIASES)
    if (en == written) return catalogue().find(key);
  return catalogue().find(en);
}

struct Sentence {
  std::string_view de, en;
};

// The service client's fixed sentences, in German as it writes them.
constexpr std::array<Sentence, 6> SENTENCES{{
    {"Orbela hat nicht rechtzeitig geantwortet.", "Orbela did not answer in time."},
    {"Orbela ist gerade nicht erreichbar.", "Orbela cannot be reached right now."},
    {"Orbela ist gerade nicht verfügbar.", "Orbela is not available right now."},
    {"Orbela hat unerwartet geantwortet.", "Orbela gave an unexpected answer."},
    {"Orbela hat die Anmeldung nicht angenommen. Bitte versuchen Sie es erneut.",
     "Orbela did not accept the sign-in. Please try again."},
    {"Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut.",
     "That did not work just now. Please try again later."},
}};

constexpr std::string_view STATUS_PREFIX = "Orbela antwortet mit ";

// The German of each of the window's own failures by its English key: German is the text
// written at the point of use, which the row of the pair may word otherwise. Both are static.
struct OwnGerman {
  std::mutex lock;
  std::unordered_map<std::string_view, std::string_view> by_key;
};
OwnGerman& own_german() {
  static OwnGerman g;
  return g;
}

std::optional<std::string_view> german_of(std::string_view key) {
  OwnGerman& g = own_german();
  std::lock_guard hold(g.lock);
  const auto it = g.by_key.find(key);
  if (it == g.by_key.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::span<const Override> overrides() noexcept { return OVERRIDES; }

std::span<const plattform::TextRow> rows() noexcept {
  static const std::vector<plattform::TextRow> all = [] {
    std::vector<plattform::TextRow> out;
    for (auto part : {mail_rows(), reading_rows(), calendar_rows(), compose_rows(), settings_rows(), editor_rows()})
      out.insert(out.end(), part.begin(), part.end());
    for (const auto& r : reading_pane_rows()) out.push_back(r);  // reading
    return out;
  }();
  return all;
}
std::span<const plattform::TextRow> override_rows() noexcept { return OVERRIDE_ROWS; }

const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue c{rows(), override_rows(), backend::sentence_rows(), model::drafts_rows()};
  return c;
}

std::string_view t(Lang l, std::string_view de, std::string_view en) noexcept {
  if (l == Lang::De) return de;
  if (!translated(l)) return en;
  const plattform::TextRow* row = find(de, en);
  return row ? row->in(l) : en;
}

std::string_view t_in(Lang l, std::string_view context, std::string_view de, std::string_view en) noexcept {
  if (l == Lang::De) return de;
  if (!translated(l)) return en;
  if (const plattform::TextRow* row = find(context, en)) return row->in(l);
  return t(l, de, en);
}

std::string count(Lang l, std::uint64_t n, std::string_view de, std::string_view en) {
  const std::string digits = std::to_string(n);
  const std::string_view phrase = t(l, de, en);
  if (l == Lang::Pl) return plattform::fill("{}: {}", {phrase, digits});
  return plattform::fill("{} {}", {digits, phrase});
}

std::string engine_text(Lang l, std::string_view sentence) {
  for (const Sentence& s : SENTENCES)
    if (s.de == sentence) return std::string(t(l, s.de, s.en));
  if (sentence.size() > STATUS_PREFIX.size() && sentence.starts_with(STATUS_PREFIX) && sentence.ends_with('.')) {
    const std::string_view status = sentence.substr(STATUS_PREFIX.size(), sentence.size() - STATUS_PREFIX.size() - 1);
    bool digits = true;
    for (char c : status) digits = digits && c >= '0' && c <= '9';
    if (digits) return plattform::fill(t(l, "Orbela antwortet mit {}.", "Orbela answers with {}."), {status});
  }
  return std::string(sentence);
}

std::string words(Lang l, const plattform::Error& error) {
  // Without its key a failure carries only the sentence it was made with: one of the engine's
  // German sentences, worded here in `l`, or words from outside, which stay as they came.
  if (error.key.empty()) return engine_text(l, error.message);
  if (l == Lang::De)
    if (const std::optional<std::string_view> de = german_of(error.key)) return plattform::fill(*de, error.args);
  return catalogue().words(error, l);
}

std::string error_text(Lang l, const plattform::Error& error) {
  if (!error.key.empty() || !error.message.empty()) return words(l, error);
  switch (error.kind) {
    case plattform::ErrorKind::SignedOut:
      return std::string(t(l, "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an.",
                           "Your Orbela sign-in has ended. Please sign in again."));
    case plattform::ErrorKind::NotFound: return std::string(t(l, "Das gibt es nicht mehr.", "This no longer exists."));
    case plattform::ErrorKind::NoMailbox:
      return std::string(t(l, "Für Sie ist in Orbela noch kein Postfach eingerichtet.", "There is no mailbox for you in Orbela yet."));
    default: break;
  }
  return words(l, error);
}

plattform::Error failure(plattform::ErrorKind kind, Lang l, std::string_view de, std::string_view en) {
  {
    OwnGerman& g = own_german();
    std::lock_guard hold(g.lock);
    g.by_key.emplace(en, de);
  }
  return plattform::Error{kind, std::string(t(l, de, en)), std::string(en)};
}

std::optional<Lang> from_code(std::string_view code) noexcept { return plattform::lang_from_code(code); }

std::string_view lang_name(Lang l) noexcept {
  switch (l) {
    case Lang::De: return "De";
    case Lang::En: return "En";
    case Lang::Tr: return "Tr";
    case Lang::Pl: return "Pl";
  }
  return "De";
}

std::optional<Lang> lang_from_name(std::string_view name) noexcept {
  for (Lang l : plattform::ALL_LANGS)
    if (lang_name(l) == name) return l;
  return std::nullopt;
}

Lang start_lang(const UiFile& file) noexcept {
  switch (file.kind) {
    case UiFile::Kind::read: return file.lang.value_or(Lang::De);
    case UiFile::Kind::invalid: return Lang::De;
    case UiFile::Kind::missing: break;
  }
  return plattform::chosen_lang();
}

}  // namespace postiva::ui::text
