// The mail operations: start data, conversation lists, messages, bodies, file content,
// actions, stored drafts and sending.
#include <variant>

#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"

namespace postiva::orbela {

namespace {

using json = nlohmann::json;

const json& mail_at(const json& value, std::string_view key) {
  static const json NONE;
  if (!value.is_object()) return NONE;
  auto it = value.find(key);
  return it == value.end() ? NONE : *it;
}

template <class T, class Read>
std::vector<T> mail_list(const json& value, Read read) {
  std::vector<T> out;
  if (!value.is_array()) return out;
  for (const auto& v : value) out.push_back(read(v));
  return out;
}

std::string_view filter_part(model::Filter filter) {
  switch (filter) {
    case model::Filter::All: return "";
    case model::Filter::UnreadOnly: return "&nur=ungelesen";
    case model::Filter::FlaggedOnly: return "&nur=markiert";
    case model::Filter::WithAttachment: return "&nur=anhang";
    case model::Filter::ToMe: return "&nur=an_mich";
  }
  return "";
}

std::string_view sort_part(backend::Sort sort) {
  switch (sort) {
    case backend::Sort::Newest: return "";
    case backend::Sort::Oldest: return "&sortierung=alt";
    case backend::Sort::Sender: return "&sortierung=absender";
    case backend::Sort::Subject: return "&sortierung=betreff";
  }
  return "";
}

// The verb's word and, for some verbs, its extra key.
void verb_into(const model::Verb& verb, json& body) {
  static constexpr const char* WORDS[] = {"gelesen",   "ungelesen",  "markieren",  "entmarkieren", "anheften",
                                          "loesen",    "archivieren", "loeschen",  "endgueltig",   "spam",
                                          "kein_spam", "verschieben", "kategorien", "zurueckstellen", "nachverfolgen"};
  static_assert(std::size(WORDS) == std::variant_size_v<model::Verb>);
  body["aktion"] = WORDS[verb.index()];
  if (auto* move = std::get_if<model::verb::Move>(&verb)) {
    body["ziel"] = move->folder;
  } else if (auto* cats = std::get_if<model::verb::Categories>(&verb)) {
    body["kategorien"] = cats->names;
  } else if (auto* snooze = std::get_if<model::verb::Snooze>(&verb)) {
    body["bis"] = snooze->until ? json(time_text(*snooze->until)) : json(nullptr);
  } else if (auto* follow = std::get_if<model::verb::FollowUp>(&verb)) {
    if (!follow->mark) {
      body["nachverfolgung"] = nullptr;
    } else {
      body["nachverfolgung"] = {{"faellig", follow->mark->due ? json(time_text(*follow->mark->due)) : json(nullptr)},
                                {"erledigt", follow->mark->done}};
    }
  }
}

}  // namespace

backend::Result<model::Start> OrbelaBackend::start() {
  auto s = start_without_calendars();
  // Without calendars the mail still opens.
  if (s)
    if (auto cals = calendars()) s->calendars = std::move(*cals);
  return s;
}

backend::Result<model::Start> OrbelaBackend::start_without_calendars() {
  auto answer = get("/api/mail/start");
  if (!answer) {
    if (answer.error().kind == backend::ErrorKind::NotFound) return backend::fail(backend::no_mailbox());
    return backend::fail(answer.error());
  }
  model::Start s;
  const json& me = mail_at(*answer, "ich");
  s.me.id = text(me, "id");
  s.me.name = text(me, "name");
  s.me.email = text(me, "email");
  const json& admin = mail_at(me, "admin");
  s.me.admin = admin.is_boolean() && admin.get<bool>();
  s.mailboxes = mail_list<model::Mailbox>(mail_at(*answer, "postfaecher"), [](const json& v) { return orbela::mailbox(v); });
  s.categories = mail_list<model::Category>(mail_at(*answer, "kategorien"), [](const json& v) {
    return model::Category{text(v, "name"), static_cast<std::uint8_t>(count(mail_at(v, "farbe")))};
  });
  const json& limits = mail_at(*answer, "grenzen");
  s.attachment_limit = count(mail_at(limits, "anhang"));
  s.upload_limit = count(mail_at(limits, "upload"));
  s.recipient_limit = static_cast<model::Count>(count(mail_at(limits, "empfaenger")));
  const json& hosting = mail_at(mail_at(*answer, "hosting"), "an");
  s.hosting = hosting.is_boolean() && hosting.get<bool>();
  return s;
}

backend::Result<backend::Page> OrbelaBackend::threads(std::string_view mailbox_id, std::string_view folder,
                                                      const backend::ListQuery& query) {
  std::string path = "/api/mail/postfaecher/" + encode(mailbox_id) + "/faeden?ordner=" + encode(folder);
  path += filter_part(query.filter);
  path += sort_part(query.sort);
  if (query.category) path += "&kategorie=" + encode(*query.category);
  if (query.before) path += "&vor=" + encode(time_text(*query.before));
  // A list too large to read whole (one thread may carry a huge text) still shows the threads
  // that came whole before the limit.
  const std::string url = address(path);
  auto raw = call([&](Agent& agent, const std::string& authorization) {
    Request r{"GET", url, {"Authorization: " + authorization}, std::nullopt};
    r.partial = true;
    return agent.perform(r);
  });
  if (!raw) return backend::fail(raw.error());
  if (auto ok = check(raw->status, raw->body); !ok) return backend::fail(ok.error());
  backend::Page page;
  if (raw->cut) {
    const json items(whole_items(raw->body, "faeden"));
    page.threads = mail_list<model::Thread>(items, [](const json& v) { return orbela::thread(v); });
    page.cut = true;
    return page;
  }
  auto answer = read_json(raw->body);
  if (!answer) return backend::fail(backend::failed(std::string(UNEXPECTED)));
  page.threads = mail_list<model::Thread>(mail_at(*answer, "faeden"), [](const json& v) { return orbela::thread(v); });
  page.next = millis(mail_at(*answer, "weiter"));
  return page;
}

backend::Result<std::vector<model::Message>> OrbelaBackend::thread(std::string_view mailbox_id,
                                                                   std::string_view thread_id,
                                                                   std::string_view folder) {
  auto answer = get("/api/mail/postfaecher/" + encode(mailbox_id) + "/faeden/" + encode(thread_id) +
                    "?ordner=" + encode(folder));
  if (!answer) return backend::fail(answer.error());
  return mail_list<model::Message>(mail_at(*answer, "nachrichten"), [](const json& v) { return orbela::message(v); });
}

backend::Result<model::Body> OrbelaBackend::body(std::string_view message_id) {
  auto answer = get("/api/mail/nachrichten/" + encode(message_id) + "/inhalt");
  if (!answer) return backend::fail(answer.error());
  model::Body b;
  const json& html = mail_at(*answer, "html");
  if (html.is_string()) b.html = html.get<std::string>();
  b.text = text(*answer, "text");
  b.attachments = mail_list<model::Attachment>(mail_at(*answer, "anhaenge"), [](const json& v) { return orbela::attachment(v); });
  return b;
}

backend::Result<backend::Bytes> OrbelaBackend::attachment(std::string_view message_id,
                                                          std::string_view attachment_id) {
  return bytes("/api/mail/nachrichten/" + encode(message_id) + "/anhaenge/" + encode(attachment_id));
}

backend::Result<backend::Bytes> OrbelaBackend::remote_image(std::string_view message_id, std::string_view address) {
  return bytes("/api/mail/nachrichten/" + encode(message_id) + "/bild?u=" + encode(address));
}

backend::Result<backend::Bytes> OrbelaBackend::original(std::string_view message_id) {
  return bytes("/api/mail/nachrichten/" + encode(message_id) + "/original");
}

backend::Result<model::Count> OrbelaBackend::act(const model::Action& action) {
  json body = json::object();
  body["postfach_id"] = action.mailbox_id;
  body["ordner"] = action.folder;
  if (!action.threads.empty()) body["faeden"] = action.threads;
  if (!action.ids.empty()) body["ids"] = action.ids;
  verb_into(action.verb, body);
  auto answer = send_json("POST", "/api/mail/aktion", body);
  if (!answer) return backend::fail(answer.error());
  return static_cast<model::Count>(count(mail_at(*answer, "betroffen")));
}

backend::Result<model::Draft> OrbelaBackend::draft(std::string_view draft_id) {
  auto answer = get("/api/mail/entwuerfe/" + encode(draft_id));
  if (!answer) return backend::fail(answer.error());
  return orbela::draft(*answer);
}

backend::Result<void> OrbelaBackend::save_draft(const model::Draft& d) {
  auto answer = send_json("PUT", "/api/mail/entwuerfe/" + encode(d.id), draft_out(d));
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<void> OrbelaBackend::delete_draft(std::string_view draft_id) {
  auto answer = send_json("DELETE", "/api/mail/entwuerfe/" + encode(draft_id), json::object());
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<void> OrbelaBackend::send(const model::Draft& d, std::string_view client_id) {
  json body = draft_out(d);
  body["client_id"] = std::string(client_id);
  body["entwurf_id"] = d.id;
  auto answer = send_json("POST", "/api/mail/senden", body);
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<model::Draft> OrbelaBackend::cancel_send(std::string_view, std::string_view message_id) {
  // The message id alone names the mail.
  auto answer = send_json("POST", "/api/mail/nachrichten/" + encode(message_id) + "/zuruecknehmen", json::object());
  if (!answer) return backend::fail(answer.error());
  return orbela::draft(*answer);
}

}  // namespace postiva::orbela
