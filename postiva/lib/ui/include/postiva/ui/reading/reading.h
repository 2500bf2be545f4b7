// The reading pane: the open conversation as a column of message cards with their notices,
// bodies and attachments. Nothing changes while the pane draws: every request is recorded as
// a `Do` and carried out by `apply` once the drawing is done.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/gui/context.h"
#include "plattform/text/draw.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::reading {

// The requests, in the order of `Do`.
namespace ask {
struct Reply {
  std::string message;
  model::ReferenceKind kind = model::ReferenceKind::Reply;
  bool operator==(const Reply&) const = default;
};
struct Toggle {
  std::string message;
  bool operator==(const Toggle&) const = default;
};
struct History {
  std::string message;
  bool operator==(const History&) const = default;
};
struct ShowPictures {
  std::string message;
  bool operator==(const ShowPictures&) const = default;
};
struct TrustSender {
  std::string address;
  bool operator==(const TrustSender&) const = default;
};
struct SaveAttachment {
  std::string message;
  model::Attachment attachment;
  bool open = false;
  bool operator==(const SaveAttachment&) const = default;
};
struct SaveOriginal {
  std::string message;
  bool operator==(const SaveOriginal&) const = default;
};
struct ActOnMessages {
  model::Verb verb;
  std::vector<std::string> messages;
  bool operator==(const ActOnMessages&) const = default;
};
struct Act {
  model::Verb verb;
  bool operator==(const Act&) const = default;
};
struct AnswerInvite {
  std::string event;
  model::Response answer = model::Response::Accepted;
  bool operator==(const AnswerInvite&) const = default;
};
struct ShowInCalendar {
  model::Time start = 0;
  bool operator==(const ShowInCalendar&) const = default;
};
struct TakeBack {
  std::string message;
  bool operator==(const TakeBack&) const = default;
};
struct OpenLink {
  std::string url;
  std::string text;
  bool operator==(const OpenLink&) const = default;
};
struct Back {
  bool operator==(const Back&) const = default;
};
}  // namespace ask

using Do = std::variant<ask::Reply, ask::Toggle, ask::History, ask::ShowPictures, ask::TrustSender,
                        ask::SaveAttachment, ask::SaveOriginal, ask::ActOnMessages, ask::Act, ask::AnswerInvite,
                        ask::ShowInCalendar, ask::TakeBack, ask::OpenLink, ask::Back>;

// The warning before a link whose text names another place than it opens.
struct LinkCheck {
  std::string title, body, confirm;
  std::string url;  // opened when the user confirms
  bool operator==(const LinkCheck&) const = default;
};

// What the pane hands on to the modules beside it; a hand that is absent does nothing.
struct Hands {
  // Draws the open mail editor into the whole pane; false when no editor is open.
  std::function<bool(MailApp&)> editor;
  // Opens the editor with a reply, reply to all or forward of the message.
  std::function<void(MailApp&, const model::Message&, model::ReferenceKind)> reply;
  // Moves the calendar page to the time and loads it.
  std::function<void(MailApp&, model::Time)> go_to;
  // Puts up the confirmation for a misleading link.
  std::function<void(MailApp&, LinkCheck)> check_link;
};

// What the pane draws with.
struct Ui {
  plattform::gui::Context& ctx;
  plattform::text::TextPainter& painter;  // the bodies' text engine
  const theme::Fonts& fonts;
  const Hands& hands;
};

// Draws the pane into the current toolkit window's free area, then applies the requests.
void show(MailApp& app, const Ui& ui);

// Carries the requests out in recording order.
void apply(MailApp& app, const std::vector<Do>& requests, const Hands& hands);

}  // namespace postiva::ui::reading
