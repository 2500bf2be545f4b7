// Carrying out the requests the reading pane recorded while it drew.
#include <algorithm>
#include <string>

#include "postiva/ui/reading/reading.h"
#include "postiva/ui/reading/rules.h"
#include "postiva/ui/text.h"

namespace postiva::ui::reading {

using text::t;

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

Shown* shown_of(MailApp& app, const std::string& id) {
  if (!app.opened) return nullptr;
  auto it = std::find_if(app.opened->shown.begin(), app.opened->shown.end(),
                         [&id](const Shown& s) { return s.message.id == id; });
  return it == app.opened->shown.end() ? nullptr : &*it;
}

std::string answered_text(plattform::Lang l, model::Response r) {
  switch (r) {
    case model::Response::Accepted: return std::string(t(l, "Zugesagt", "Accepted"));
    case model::Response::Tentative: return std::string(t(l, "Mit Vorbehalt zugesagt", "Tentatively accepted"));
    case model::Response::Declined:
    case model::Response::Open: break;
  }
  return std::string(t(l, "Abgesagt", "Declined"));
}

}  // namespace

void apply(MailApp& app, const std::vector<Do>& requests, const Hands& hands) {
  for (const Do& request : requests) {
    std::visit(
        Overload{
            [&](const ask::Reply& r) {
              if (Shown* s = shown_of(app, r.message); s && hands.reply) hands.reply(app, s->message, r.kind);
            },
            [&](const ask::Toggle& r) {
              Shown* s = shown_of(app, r.message);
              if (!s) return;
              s->expanded = !s->expanded;
              if (s->expanded && !s->body) app.load_body(r.message, true);
            },
            [&](const ask::History& r) {
              if (Shown* s = shown_of(app, r.message)) s->history_shown = !s->history_shown;
            },
            [&](const ask::ShowPictures& r) {
              if (Shown* s = shown_of(app, r.message)) s->pictures_allowed = true;
            },
            [&](const ask::TrustSender& r) {
              auto& list = app.prefs.image_senders;
              if (!r.address.empty() && std::find(list.begin(), list.end(), r.address) == list.end())
                list.push_back(r.address);
            },
            [&](const ask::SaveAttachment& r) { app.save_attachment(r.message, r.attachment, r.open); },
            [&](const ask::SaveOriginal& r) {
              if (Shown* s = shown_of(app, r.message)) app.save_original(model::Message(s->message));
            },
            [&](const ask::ActOnMessages& r) { app.act_on_messages(r.messages, r.verb); },
            [&](const ask::Act& r) {
              if (app.opened) app.act({app.opened->thread}, r.verb);
            },
            [&](const ask::AnswerInvite& r) {
              app.run([event = r.event, answer = r.answer](backend::Backend& b) { return b.answer(event, answer); },
                      answered_text(app.prefs.lang, r.answer), Refresh{false, false, true, true});
            },
            [&](const ask::ShowInCalendar& r) {
              app.prefs.page = Page::Calendar;
              if (hands.go_to) hands.go_to(app, r.start);
            },
            [&](const ask::TakeBack& r) {
              app.take_back_scheduled(app.opened ? app.opened->mailbox : std::string(), r.message);
            },
            [&](const ask::OpenLink& r) {
              if (std::optional<LinkCheck> check = link_check(app.prefs.lang, r.url, r.text)) {
                // A link that hides where it goes is never opened without the user's word.
                if (hands.check_link) hands.check_link(app, std::move(*check));
                return;
              }
              if (app.services.open_link) app.services.open_link(r.url);
            },
            [&](const ask::Back&) {
              app.opened.reset();
              app.selected.clear();
            },
        },
        request);
  }
}

}  // namespace postiva::ui::reading
