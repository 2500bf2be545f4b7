// Mailbox administration: the mailbox, folder, rule and absence objects, provider detection,
// and the operations that change a mailbox's configuration.
#include "postiva/engine/orbela/admin.h"

#include <array>
#include <utility>
#include <variant>

#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"

namespace postiva::orbela {

namespace {

using json = nlohmann::json;

const json& admin_at(const json& value, std::string_view key) {
  static const json NONE;
  if (!value.is_object()) return NONE;
  auto it = value.find(key);
  return it == value.end() ? NONE : *it;
}

bool admin_flag(const json& value, std::string_view key, bool otherwise) {
  const json& v = admin_at(value, key);
  return v.is_boolean() ? v.get<bool>() : otherwise;
}

// A non-negative JSON integer; none for anything else (fractions and exponents included).
std::optional<std::uint64_t> admin_number(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

model::Count admin_count(const json& value) { return static_cast<model::Count>(admin_number(value).value_or(0)); }

json admin_time(const std::optional<model::Time>& time) { return time ? json(time_text(*time)) : json(nullptr); }

constexpr std::array<std::string_view, 8> CONDITION_WORDS = {"von",    "an",      "betreff",     "text",
                                                             "anhang", "wichtig", "nur_an_mich", "in_cc"};
static_assert(CONDITION_WORDS.size() == std::variant_size_v<model::Condition>);
constexpr std::array<std::string_view, 7> ACTION_WORDS = {"verschieben", "gelesen",  "markieren",   "anheften",
                                                          "kategorie",   "loeschen", "weiterleiten"};
static_assert(ACTION_WORDS.size() == std::variant_size_v<model::RuleAction>);

// The index of the object's "art" among `words`; none when it is not one of them.
template <std::size_t N>
std::optional<std::size_t> admin_kind(const json& value, const std::array<std::string_view, N>& words) {
  const json& art = admin_at(value, "art");
  if (!art.is_string()) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i)
    if (art.get_ref<const std::string&>() == words[i]) return i;
  return std::nullopt;
}

json admin_kind_out(std::string_view word, std::string value) {
  return json{{"art", std::string(word)}, {"wert", std::move(value)}};
}

template <class T, class Read>
std::vector<T> admin_list(const json& value, Read read) {
  std::vector<T> out;
  if (!value.is_array()) return out;
  for (const auto& v : value) {
    if constexpr (std::is_same_v<decltype(read(v)), std::optional<T>>) {
      if (auto item = read(v)) out.push_back(std::move(*item));
    } else {
      out.push_back(read(v));
    }
  }
  return out;
}

model::Absence absence_in(const json& value) {
  model::Absence a;
  if (!value.is_object()) return a;
  a.on = admin_flag(value, "an", false);
  a.from = millis(admin_at(value, "von"));
  a.until = millis(admin_at(value, "bis"));
  a.subject = text(value, "betreff");
  a.text = text(value, "text");
  a.active = admin_flag(value, "aktiv", false);
  return a;
}

}  // namespace

// [SECTION] Readers and writers

model::Folder folder(const json& value) {
  model::Folder f;
  f.key = text(value, "rolle");
  f.role = model::role_from_key(f.key);
  f.name = text(value, "name");
  f.unread = admin_count(admin_at(value, "ungelesen"));
  f.total = admin_count(admin_at(value, "gesamt"));
  return f;
}

std::optional<model::Condition> condition(const json& value) {
  auto kind = admin_kind(value, CONDITION_WORDS);
  if (!kind) return std::nullopt;
  std::string wert = text(value, "wert");
  switch (*kind) {
    case 0: return model::condition::From{std::move(wert)};
    case 1: return model::condition::To{std::move(wert)};
    case 2: return model::condition::Subject{std::move(wert)};
    case 3: return model::condition::Text{std::move(wert)};
    case 4: return model::condition::HasAttachment{};
    case 5: return model::condition::Important{};
    case 6: return model::condition::OnlyToMe{};
    default: return model::condition::InCc{};
  }
}

std::optional<model::RuleAction> rule_action(const json& value) {
  auto kind = admin_kind(value, ACTION_WORDS);
  if (!kind) return std::nullopt;
  std::string wert = text(value, "wert");
  switch (*kind) {
    case 0: return model::rule_action::Move{std::move(wert)};
    case 1: return model::rule_action::MarkRead{};
    case 2: return model::rule_action::Flag{};
    case 3: return model::rule_action::Pin{};
    case 4: return model::rule_action::Category{std::move(wert)};
    case 5: return model::rule_action::Delete{};
    default: return model::rule_action::Forward{std::move(wert)};
  }
}

model::Rule rule(const json& value) {
  model::Rule r;
  r.id = text(value, "id");
  r.name = text(value, "name");
  r.enabled = admin_flag(value, "an", true);
  r.conditions = admin_list<model::Condition>(admin_at(value, "bedingungen"), [](const json& v) { return condition(v); });
  r.actions = admin_list<model::RuleAction>(admin_at(value, "aktionen"), [](const json& v) { return rule_action(v); });
  r.stop = admin_flag(value, "stopp", false);
  return r;
}

json condition_out(const model::Condition& c) {
  std::string_view word = CONDITION_WORDS[c.index()];
  return std::visit(
      [&](const auto& k) -> json {
        if constexpr (requires { k.text; }) return admin_kind_out(word, k.text);
        else return admin_kind_out(word, "");
      },
      c);
}

json rule_action_out(const model::RuleAction& a) {
  std::string_view word = ACTION_WORDS[a.index()];
  return std::visit(
      [&](const auto& k) -> json {
        if constexpr (requires { k.folder; }) return admin_kind_out(word, k.folder);
        else if constexpr (requires { k.name; }) return admin_kind_out(word, k.name);
        else if constexpr (requires { k.address; }) return admin_kind_out(word, k.address);
        else return admin_kind_out(word, "");
      },
      a);
}

json rule_out(const model::Rule& r) {
  json conditions = json::array();
  for (const auto& c : r.conditions) conditions.push_back(condition_out(c));
  json actions = json::array();
  for (const auto& a : r.actions) actions.push_back(rule_action_out(a));
  return json{{"id", r.id},       {"name", r.name},          {"an", r.enabled},
              {"bedingungen", std::move(conditions)}, {"aktionen", std::move(actions)}, {"stopp", r.stop}};
}

json absence_out(const model::Absence& a) {
  return json{{"an", a.on}, {"von", admin_time(a.from)}, {"bis", admin_time(a.until)},
              {"betreff", a.subject}, {"text", a.text}};
}

model::Mailbox mailbox(const json& value) {
  model::Mailbox m;
  m.id = text(value, "id");
  m.address = text(value, "adresse");
  m.name = text(value, "name");
  m.shared = text(value, "typ") == "gemeinsam";
  const json& status = admin_at(value, "status");
  m.suspended = status.is_string() && status.get_ref<const std::string&>() != "aktiv";
  m.senders = admin_list<model::Person>(admin_at(value, "absender"), [](const json& v) { return person(v); });
  m.signature = text(value, "signatur");
  m.folders = admin_list<model::Folder>(admin_at(value, "ordner"), [](const json& v) { return folder(v); });
  if (auto quota = admin_number(admin_at(value, "kontingent_mb"))) m.quota_mb = static_cast<model::Count>(*quota);
  m.used_bytes = admin_number(admin_at(value, "belegt_bytes")).value_or(0);
  m.absence = absence_in(admin_at(value, "abwesenheit"));
  m.rules = admin_list<model::Rule>(admin_at(value, "regeln"), [](const json& v) { return rule(v); });
  const json& art = admin_at(value, "art");
  m.connected = art.is_string() && art.get_ref<const std::string&>() != "orbela";
  m.provider = text(value, "anbieter");
  const json& sync = admin_at(value, "sync");
  if (text(sync, "status") == "fehler") m.sync_error = text(sync, "fehler");
  return m;
}

model::Detected detected(const json& value) {
  model::Detected d;
  const json& provider = admin_at(value, "anbieter");
  const json& fehler = admin_at(value, "fehler");
  std::string note = fehler.is_string() ? fehler.get<std::string>() : text(provider, "hinweis");
  if (!note.empty()) d.note = std::move(note);
  if (std::string name = text(provider, "name"); !name.empty()) d.provider = std::move(name);
  d.allowed = admin_flag(value, "erlaubt", false);
  d.microsoft = text(provider, "art") == "microsoft";
  d.microsoft_connected = admin_flag(admin_at(value, "microsoft"), "verbunden", false);
  return d;
}

// [SECTION] Operations

namespace {
std::string mailbox_path(std::string_view mailbox_id) { return "/api/mail/postfaecher/" + encode(mailbox_id); }
std::string folder_path(std::string_view mailbox_id, std::string_view folder_key) {
  return mailbox_path(mailbox_id) + "/ordner/" + encode(folder_key);
}
backend::Result<void> admin_done(const backend::Result<json>& answer) {
  if (!answer) return backend::fail(answer.error());
  return {};
}
}  // namespace

backend::Result<void> OrbelaBackend::disconnect(std::string_view mailbox_id) {
  return admin_done(send_json("DELETE", "/api/mail/konten/" + encode(mailbox_id), nullptr));
}

backend::Result<void> OrbelaBackend::save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) {
  json list = json::array();
  for (const auto& r : rules) list.push_back(rule_out(r));
  return admin_done(send_json("PUT", mailbox_path(mailbox_id) + "/regeln", json{{"regeln", std::move(list)}}));
}

backend::Result<model::Count> OrbelaBackend::run_rules(std::string_view mailbox_id) {
  auto answer = send_json("POST", mailbox_path(mailbox_id) + "/regeln/anwenden", nullptr);
  if (!answer) return backend::fail(answer.error());
  return admin_count(admin_at(*answer, "betroffen"));
}

backend::Result<void> OrbelaBackend::save_absence(std::string_view mailbox_id, const model::Absence& absence) {
  return admin_done(send_json("PUT", mailbox_path(mailbox_id) + "/abwesenheit", absence_out(absence)));
}

backend::Result<model::Folder> OrbelaBackend::create_folder(std::string_view mailbox_id, std::string_view name) {
  auto answer = send_json("POST", mailbox_path(mailbox_id) + "/ordner", json{{"name", std::string(name)}});
  if (!answer) return backend::fail(answer.error());
  return folder(admin_at(*answer, "ordner"));
}

backend::Result<void> OrbelaBackend::rename_folder(std::string_view mailbox_id, std::string_view folder_key,
                                                   std::string_view name) {
  return admin_done(send_json("PATCH", folder_path(mailbox_id, folder_key), json{{"name", std::string(name)}}));
}

backend::Result<void> OrbelaBackend::delete_folder(std::string_view mailbox_id, std::string_view folder_key) {
  return admin_done(send_json("DELETE", folder_path(mailbox_id, folder_key), nullptr));
}

backend::Result<model::Count> OrbelaBackend::empty_folder(std::string_view mailbox_id, std::string_view folder_key) {
  auto answer = send_json("POST", folder_path(mailbox_id, folder_key) + "/leeren", nullptr);
  if (!answer) return backend::fail(answer.error());
  return admin_count(admin_at(*answer, "betroffen"));
}

backend::Result<void> OrbelaBackend::save_signature(std::string_view mailbox_id, std::string_view signature) {
  json map = json::object();
  map[std::string(mailbox_id)] = std::string(signature);
  return admin_done(send_json("PUT", "/api/mail/einstellungen", json{{"signaturen", std::move(map)}}));
}

backend::Result<void> OrbelaBackend::save_categories(const std::vector<model::Category>& categories) {
  json list = json::array();
  for (const auto& c : categories) list.push_back(json{{"name", c.name}, {"farbe", c.color}});
  return admin_done(send_json("PUT", "/api/mail/einstellungen", json{{"kategorien", std::move(list)}}));
}

backend::Result<model::Detected> OrbelaBackend::detect(std::string_view address) {
  auto answer = send_json("POST", "/api/mail/konten/erkennen", json{{"adresse", std::string(address)}});
  if (!answer) return backend::fail(answer.error());
  return detected(*answer);
}

backend::Result<void> OrbelaBackend::connect(std::string_view address, const std::optional<std::string>& password) {
  json body{{"adresse", std::string(address)}};
  // Never logged: the body carries the password.
  if (password) body["passwort"] = *password;
  else body["art"] = "microsoft";
  return admin_done(send_json("POST", "/api/mail/konten", body));
}

}  // namespace postiva::orbela
