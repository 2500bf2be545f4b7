// The demonstration backend's mailbox settings: connecting outside mailboxes, the user's own
// folders, signature, categories, the absence note and the rules.
#include <algorithm>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "plattform/chars.h"

namespace postiva::demo {

namespace {

bool same_name_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

// Worded when it fails, in the interface language then.
backend::Error name_missing() { return backend::failed("Bitte einen Namen für den Ordner angeben."); }

}  // namespace

backend::Result<model::Detected> Demo::detect(std::string_view address) {
  const auto person = model::Person::parse(address);
  if (!person) return backend::fail(backend::failed("Bitte eine gültige E-Mail-Adresse angeben."));
  // The parse lower-cases the address; the detection looks at the domain as it was typed.
  std::string a = person->address;
  const std::string lowered = plattform::to_lower(address);
  if (const auto pos = lowered.find(a); pos != std::string::npos && lowered.size() == address.size()) {
    a = std::string(address.substr(pos, a.size()));
  }
  const std::size_t at = a.find('@');
  std::string domain = a.substr(at + 1);
  domain = domain.substr(0, domain.find('@'));
  auto s = open();
  for (const auto& box : s->mailboxes) {
    if (!box.connected && box.address.ends_with("@" + domain)) {
      model::Detected d;
      d.note = "Diese Domain hostet Orbela selbst. Ihr Postfach legt die Verwaltung an.";
      return d;
    }
  }
  model::Detected d;
  d.allowed = true;
  if (domain.find("outlook") != std::string::npos || domain.find("microsoft") != std::string::npos) {
    d.provider = "Microsoft 365";
    d.microsoft = d.microsoft_connected = true;
  } else {
    d.provider = domain;
  }
  return d;
}

backend::Result<void> Demo::connect(std::string_view address, const std::optional<std::string>& password) {
  auto detected = detect(address);
  if (!detected) return backend::fail(detected.error());
  if (!detected->allowed) return backend::fail(backend::failed(detected->note.value_or("")));
  if (!detected->microsoft && (!password || password->empty())) {
    return backend::fail(backend::failed("Bitte das Passwort des Postfachs angeben."));
  }
  auto s = open();
  const std::string wanted = plattform::to_lower(plattform::trim(address));
  for (const auto& box : s->mailboxes) {
    if (box.address == wanted) return backend::fail(backend::failed("Dieses Postfach ist schon verbunden."));
  }
  model::Mailbox box = mailbox(s->id("p"), wanted, s->me.name, false);
  box.connected = true;
  box.provider = detected->provider.value_or("");
  box.quota_mb.reset();
  s->mailboxes.push_back(std::move(box));
  return {};
}

backend::Result<void> Demo::disconnect(std::string_view mailbox_id) {
  auto s = open();
  const model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr || !box->connected) return backend::fail(backend::not_found());
  const std::string id(mailbox_id);
  std::erase_if(s->mailboxes, [&](const auto& b) { return b.id == id; });
  std::erase_if(s->messages, [&](const auto& st) { return st.message.mailbox_id == id; });
  std::erase_if(s->drafts, [&](const auto& d) { return d.mailbox_id == id; });
  return {};
}

backend::Result<model::Folder> Demo::create_folder(std::string_view mailbox_id, std::string_view name) {
  const std::string trimmed(plattform::trim(name));
  if (trimmed.empty()) return backend::fail(name_missing());
  auto s = open();
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  for (const auto& f : box->folders) {
    if (same_name_ascii_case(f.name, trimmed)) {
      return backend::fail(backend::failed("Einen Ordner mit diesem Namen gibt es schon."));
    }
  }
  model::Folder folder{s->id("o"), model::Role::Custom, trimmed, 0, 0};
  box->folders.push_back(folder);
  return folder;
}

backend::Result<void> Demo::rename_folder(std::string_view mailbox_id, std::string_view folder, std::string_view name) {
  auto s = open();
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  auto it = std::find_if(box->folders.begin(), box->folders.end(),
                         [&](const auto& f) { return f.key == folder && f.role == model::Role::Custom; });
  if (it == box->folders.end()) return backend::fail(backend::not_found());
  const std::string trimmed(plattform::trim(name));
  if (trimmed.empty()) return backend::fail(name_missing());
  it->name = trimmed;
  return {};
}

backend::Result<void> Demo::delete_folder(std::string_view mailbox_id, std::string_view folder) {
  auto s = open();
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  const auto removed = std::erase_if(
      box->folders, [&](const auto& f) { return f.key == folder && f.role == model::Role::Custom; });
  if (removed == 0) return backend::fail(backend::not_found());
  for (auto& rule : box->rules) {
    std::erase_if(rule.actions, [&](const auto& a) {
      const auto* move = std::get_if<model::rule_action::Move>(&a);
      return move != nullptr && move->folder == folder;
    });
  }
  for (auto& st : s->messages) {
    if (st.message.mailbox_id == mailbox_id && st.message.folder == folder) st.message.folder = std::string(trash);
  }
  s->recount();
  return {};
}

backend::Result<model::Count> Demo::empty_folder(std::string_view mailbox_id, std::string_view folder) {
  if (!is_trash_or_junk(folder)) {
    return backend::fail(backend::failed("Nur der Papierkorb und der Spam-Ordner lassen sich leeren."));
  }
  auto s = open();
  const auto removed = std::erase_if(s->messages, [&](const auto& st) {
    return st.message.mailbox_id == mailbox_id && st.message.folder == folder;
  });
  s->recount();
  return static_cast<model::Count>(removed);
}

backend::Result<void> Demo::save_signature(std::string_view mailbox_id, std::string_view signature) {
  auto s = open();
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  box->signature = std::string(signature);
  return {};
}

backend::Result<void> Demo::save_categories(const std::vector<model::Category>& categories) {
  auto s = open();
  for (auto& st : s->messages) {
    std::erase_if(st.message.categories, [&](const auto& name) {
      return std::none_of(categories.begin(), categories.end(), [&](const auto& c) { return c.name == name; });
    });
  }
  s->categories = categories;
  return {};
}

backend::Result<void> Demo::save_absence(std::string_view mailbox_id, const model::Absence& absence) {
  if (absence.on && plattform::trim(absence.text).empty()) {
    return backend::fail(backend::failed("Bitte einen Text für die Abwesenheitsnotiz angeben."));
  }
  const model::Time now = open()->clock();
  model::Absence saved = absence;
  saved.active = absence.on && (!absence.from || now >= *absence.from) && (!absence.until || now <= *absence.until);
  auto s = open();
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  box->absence = std::move(saved);
  return {};
}

backend::Result<void> Demo::save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) {
  auto s = open();
  std::vector<model::Rule> copies = rules;
  for (auto& r : copies) {
    if (r.id.empty()) r.id = s->id("r");
  }
  model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  box->rules = std::move(copies);
  return {};
}

backend::Result<model::Count> Demo::run_rules(std::string_view mailbox_id) {
  auto s = open();
  if (s->mailbox(mailbox_id) == nullptr) return backend::fail(backend::not_found());
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < s->messages.size(); ++i) {
    const auto& m = s->messages[i].message;
    if (m.mailbox_id == mailbox_id && m.folder == inbox) positions.push_back(i);
  }
  model::Count acted = 0;
  for (std::size_t i : positions) {
    if (s->apply_rules(i, true)) ++acted;
  }
  s->recount();
  return acted;
}

}  // namespace postiva::demo
