// The demonstration backend's sending, drafts, uploads and news: a sent mail lands in "gesendet"
// and reaches the user's own mailboxes at once or at its time; `wait` hands out the news.
#include <algorithm>
#include <chrono>
#include <thread>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/subject.h"
#include "plattform/chars.h"

namespace postiva::demo {

namespace {

constexpr auto poll_step = std::chrono::milliseconds(150);

// "> " before every line of the text; a final line feed starts no empty line.
std::string quote_lines(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!last && line.ends_with('\r')) line.remove_suffix(1);
    out += "> ";
    out += line;
    out += "\n";
    from = end + 1;
  }
  return out;
}

}  // namespace

backend::Result<void> Demo::send(const model::Draft& draft, std::string_view client_id) {
  auto s = open();
  const std::string key(client_id);
  if (s->sent_keys.contains(key)) return {};
  model::Mailbox* box = s->mailbox(draft.mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  if (box->suspended) return backend::fail(backend::failed("Dieses Postfach ist gesperrt."));
  if (draft.to.empty() && draft.cc.empty() && draft.bcc.empty()) {
    return backend::fail(backend::failed("Bitte mindestens eine Adresse unter „An“ angeben."));
  }
  if (box->senders.empty()) return backend::fail(backend::not_found());
  model::Person sender = box->senders.front();
  for (const auto& p : box->senders) {
    if (p.address == draft.from) {
      sender = p;
      break;
    }
  }

  const Stored* referenced = nullptr;
  if (draft.reference) {
    for (const auto& st : s->messages) {
      if (st.message.id == draft.reference->message_id) {
        referenced = &st;
        break;
      }
    }
  }
  const auto kind = draft.reference ? draft.reference->kind : model::ReferenceKind::Reply;
  const bool reply = referenced && kind != model::ReferenceKind::Forward;
  const bool forward = referenced && kind == model::ReferenceKind::Forward;

  std::string text = draft.text;
  if (!draft.no_signature && !plattform::trim(box->signature).empty()) {
    text = std::string(plattform::trim_end(draft.text)) + "\n\n-- \n" + std::string(plattform::trim(box->signature));
  }

  Stored stored;
  auto& m = stored.message;
  for (const auto& up : draft.attachments) {
    auto found = s->uploads.find(up.id);
    if (found == s->uploads.end()) continue;
    model::Attachment a;
    a.id = "a" + std::to_string(m.attachments.size() + 1);
    a.name = found->second.first.name;
    a.mime = "application/octet-stream";
    a.size = found->second.first.size;
    m.attachments.push_back(std::move(a));
    stored.contents.push_back(std::move(found->second.second));
    s->uploads.erase(found);
  }

  m.subject = std::string(plattform::trim(draft.subject));
  if (m.subject.empty() && referenced) m.subject = subject_for(kind, referenced->message.subject);
  m.thread_id = s->id("t");
  if (reply) m.thread_id = referenced->message.thread_id;

  if (reply) {
    const auto& r = referenced->message;
    const std::string name = r.from ? display(*r.from) : std::string();
    text = text + "\n\n" + name + " schrieb:\n" + quote_lines(r.text);
  }
  if (forward) {
    const auto& r = referenced->message;
    text = text + "\n\n---------- Weitergeleitete Nachricht ----------\nVon: " + (r.from ? r.from->full() : "") +
           "\nBetreff: " + r.subject + "\n\n" + r.text;
    if (draft.keep_attachments) {
      for (std::size_t i = 0; i < r.attachments.size(); ++i) {
        if (r.attachments[i].inline_) continue;
        model::Attachment a = r.attachments[i];
        a.id = "a" + std::to_string(m.attachments.size() + 1);
        m.attachments.push_back(std::move(a));
        stored.contents.push_back(i < referenced->contents.size() ? referenced->contents[i] : backend::Bytes{});
      }
    }
  }
  const std::string referenced_id = referenced ? referenced->message.id : std::string();

  m.id = s->id("m");
  m.mailbox_id = draft.mailbox_id;
  m.folder = std::string(sent_folder);
  m.from = sender;
  m.to = draft.to;
  m.cc = draft.cc;
  m.bcc = draft.bcc;
  m.preview = preview(text);
  m.text = std::move(text);
  m.date = s->clock();
  m.read = true;
  m.own = true;
  m.importance = draft.importance;
  m.delivery = model::Delivery{draft.send_at ? model::DeliveryStatus::Pending : model::DeliveryStatus::Sent, {}};
  stored.send_at = draft.send_at;
  if (draft.send_at) stored.draft = draft;

  if (referenced) {
    for (auto& st : s->messages) {
      if (st.message.id != referenced_id) continue;
      (forward ? st.message.forwarded : st.message.answered) = true;
      break;
    }
  }
  s->messages.push_back(stored);
  if (!draft.send_at) s->route(stored);
  std::erase_if(s->drafts, [&](const auto& d) { return d.id == draft.id; });
  s->sent_keys.insert(key);
  s->recount();
  s->news.push_back(model::push::Changed{draft.mailbox_id});
  return {};
}

backend::Result<model::Draft> Demo::cancel_send(std::string_view mailbox_id, std::string_view message_id) {
  auto s = open();
  auto& list = s->messages;
  auto it = std::find_if(list.begin(), list.end(), [&](const Stored& st) {
    return st.message.id == message_id && st.message.mailbox_id == mailbox_id && st.send_at.has_value();
  });
  if (it == list.end() || !it->draft) return backend::fail(backend::failed("Diese E-Mail ist schon unterwegs."));
  model::Draft back = *it->draft;
  list.erase(it);
  back.id = model::new_id();
  back.send_at.reset();
  back.changed = s->clock();
  s->drafts.push_back(back);
  s->recount();
  return back;
}

backend::Result<std::optional<model::Push>> Demo::wait(std::uint32_t seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    {
      std::lock_guard hold(stop_lock_);
      if (stopped_) return std::optional<model::Push>{};
    }
    {
      auto s = open();
      const model::Time now = s->clock();
      for (std::size_t i = 0; i < s->messages.size(); ++i) {
        auto& st = s->messages[i];
        if (!st.send_at || *st.send_at > now) continue;
        st.send_at.reset();
        st.draft.reset();
        st.message.delivery = model::Delivery{};
        st.message.date = now;
        const Stored copy = st;  // route appends to the list
        s->route(copy);
        s->news.push_back(model::push::Changed{copy.message.mailbox_id});
      }
      std::vector<std::string> woken;
      for (auto& st : s->messages) {
        if (!st.snoozed_until || *st.snoozed_until > now) continue;
        st.snoozed_until.reset();
        st.message.read = false;
        woken.push_back(st.message.mailbox_id);
      }
      for (auto& id : woken) s->news.push_back(model::push::Changed{std::move(id)});
      if (!s->news.empty()) {
        model::Push item = std::move(s->news.front());
        s->news.pop_front();
        s->recount();
        return item;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::optional<model::Push>{};
    std::unique_lock hold(stop_lock_);
    stop_wake_.wait_for(hold, poll_step, [this] { return stopped_; });
  }
}

void Demo::stop_waiting() noexcept {
  {
    std::lock_guard hold(stop_lock_);
    stopped_ = true;
  }
  stop_wake_.notify_all();
}

backend::Result<model::Upload> Demo::upload(std::string_view file_name, std::span<const std::uint8_t> bytes) {
  auto s = open();
  if (bytes.size() > size_limit) return backend::fail(backend::failed("Diese Datei ist größer als 25 MB."));
  model::Upload up{s->id("up"), std::string(file_name), bytes.size()};
  s->uploads[up.id] = {up, backend::Bytes(bytes.begin(), bytes.end())};
  return up;
}

backend::Result<model::Draft> Demo::draft(std::string_view draft_id) {
  auto s = open();
  for (const auto& d : s->drafts) {
    if (d.id == draft_id) return d;
  }
  return backend::fail(backend::not_found());
}

backend::Result<void> Demo::save_draft(const model::Draft& draft) {
  auto s = open();
  if (s->mailbox(draft.mailbox_id) == nullptr) return backend::fail(backend::not_found());
  model::Draft copy = draft;
  copy.changed = s->clock();
  auto it = std::find_if(s->drafts.begin(), s->drafts.end(), [&](const auto& d) { return d.id == draft.id; });
  if (it != s->drafts.end()) {
    *it = std::move(copy);
  } else {
    s->drafts.push_back(std::move(copy));
  }
  s->recount();
  s->news.push_back(model::push::Changed{draft.mailbox_id});
  return {};
}

backend::Result<void> Demo::delete_draft(std::string_view draft_id) {
  auto s = open();
  std::erase_if(s->drafts, [&](const auto& d) { return d.id == draft_id; });
  s->recount();
  return {};
}

}  // namespace postiva::demo
