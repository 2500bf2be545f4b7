// The reading pane's rules, without a window.
#include "postiva/ui/reading/rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "postiva/html/link.h"
#include "postiva/html/quote.h"
#include "postiva/html_view/view.h"
#include "plattform/chars.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/files/files.h"
#include "postiva/ui/pictures/pictures.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::reading {

using text::t;

namespace {

bool blank(std::string_view s) { return plattform::trim(s).empty(); }

std::string_view name_or_address(const model::Person& p) { return blank(p.name) ? p.address : p.name; }

// The number of characters (Unicode scalar values) of valid or broken UTF-8.
std::size_t chars(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

}  // namespace

std::string people(const std::vector<model::Person>& persons) {
  std::string out;
  for (const model::Person& p : persons) {
    if (!out.empty()) out += ", ";
    out += name_or_address(p);
  }
  return out;
}

namespace {

bool address_char(char c, bool domain) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u) || c == '.' || c == '-') return true;
  return !domain && (c == '_' || c == '+' || c == '%' || c == '\'' || c == '=');
}

}  // namespace

bool name_hides_sender(const model::Person& p) {
  const std::string& n = p.name;
  const std::string own = plattform::to_lower(plattform::trim(p.address));
  for (std::size_t at = n.find('@'); at != std::string::npos; at = n.find('@', at + 1)) {
    std::size_t from = at, to = at + 1;
    while (from > 0 && address_char(n[from - 1], false)) --from;
    while (to < n.size() && address_char(n[to], true)) ++to;
    std::string_view local = std::string_view(n).substr(from, at - from);
    std::string_view domain = std::string_view(n).substr(at + 1, to - at - 1);
    while (!domain.empty() && (domain.back() == '.' || domain.back() == '-')) domain.remove_suffix(1);
    if (local.empty() || domain.find('.') == std::string_view::npos) continue;
    const std::string named = plattform::to_lower(std::string(local) + "@" + std::string(domain));
    if (named != own) return true;
  }
  return false;
}

std::string sender_text(const std::optional<model::Person>& from) {
  if (!from) return std::string();
  // A name that holds another address is never shown without the real one.
  if (!blank(from->name) && name_hides_sender(*from)) return from->name + " <" + from->address + ">";
  return std::string(name_or_address(*from));
}

std::string recipients_line(Lang l, const model::Message& m) {
  std::string out = std::string(t(l, "An:", "To:")) + " " + people(m.to);
  if (!m.cc.empty()) out += "   " + std::string(t(l, "Cc:", "Cc:")) + " " + people(m.cc);
  if (!m.bcc.empty()) out += "   " + std::string(t(l, "Bcc:", "Bcc:")) + " " + people(m.bcc);
  return out;
}

std::string recipients_tooltip(const model::Message& m) {
  std::string out;
  for (const auto* group : {&m.to, &m.cc, &m.bcc})
    for (const model::Person& p : *group) {
      if (!out.empty()) out += "\n";
      out += p.full();
    }
  return out;
}

Marks marks(const model::Message& m) {
  return Marks{m.importance == model::Importance::High, m.answered, m.forwarded};
}

std::string subject_text(Lang l, const std::string& subject) {
  return blank(subject) ? std::string(t(l, "(kein Betreff)", "(no subject)")) : subject;
}

std::array<Tool, 4> thread_tools(Lang l, const std::vector<Shown>& shown) {
  const bool pinned = std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.message.pinned; });
  const bool flagged = std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.message.flagged; });
  return {{
      {Icon::Trash, t(l, "Löschen", "Delete"), theme::SECONDARY, model::verb::Delete{}},
      {Icon::Archive, t(l, "Archivieren", "Archive"), theme::SECONDARY, model::verb::Archive{}},
      pinned ? Tool{Icon::Pin, t(l, "Nicht mehr anheften", "Unpin"), theme::BLUE, model::verb::Unpin{}}
             : Tool{Icon::Pin, t(l, "Oben anheften", "Pin to top"), theme::SECONDARY, model::verb::Pin{}},
      flagged ? Tool{Icon::Flag, t(l, "Markierung entfernen", "Remove flag"), theme::AMBER, model::verb::Unflag{}}
              : Tool{Icon::Flag, t(l, "Markieren", "Flag"), theme::SECONDARY, model::verb::Flag{}},
  }};
}

std::vector<std::string> category_union(const std::vector<Shown>& shown) {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    for (const std::string& name : s.message.categories)
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  return out;
}

std::size_t category_slot(const std::optional<model::Start>& start, const std::string& name) {
  if (!start) return 7;
  for (const model::Category& c : start->categories)
    if (c.name == name) return static_cast<std::size_t>(c.color % 8);
  return 7;
}

bool offers_reply_all(const model::Message& m) { return m.to.size() + m.cc.size() > 1; }

Color blend(Color rest, Color hover, float e) {
  if (!(e > 0)) return rest;
  if (e >= 1) return hover;
  const auto mix = [e](std::uint8_t a, std::uint8_t b) {
    const float v = e * static_cast<float>(b) + (1 - e) * static_cast<float>(a) + 0.5f;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
  };
  return Color::premultiplied(mix(rest.r, hover.r), mix(rest.g, hover.g), mix(rest.b, hover.b), mix(rest.a, hover.a));
}

DeliveryNotice delivery_notice(const model::Message& m) {
  if (!m.delivery) return DeliveryNotice::None;
  switch (m.delivery->status) {
    case model::DeliveryStatus::Pending: return DeliveryNotice::Scheduled;
    case model::DeliveryStatus::Partial:
    case model::DeliveryStatus::Failed: return DeliveryNotice::Undelivered;
    case model::DeliveryStatus::Sent: break;
  }
  return DeliveryNotice::None;
}

std::string undelivered_text(Lang l, const model::Delivery& d) {
  std::string out = std::string(t(l, "Nicht zugestellt an:", "Not delivered to:")) + " ";
  for (std::size_t i = 0; i < d.failed.size(); ++i) {
    if (i > 0) out += ", ";
    out += d.failed[i].first + " (" + d.failed[i].second + ")";
  }
  return out;
}

std::optional<std::string> follow_up_text(Lang l, const model::Message& m) {
  if (!m.follow_up || !m.follow_up->due || m.follow_up->done) return std::nullopt;
  return plattform::fill(t(l, "Zur Nachverfolgung bis {}", "Follow up by {}"), {text::date(l, *m.follow_up->due)});
}

std::string invite_heading(Lang l, const model::Invite& i) {
  std::string_view kind;
  switch (i.kind) {
    case model::InviteKind::Request: kind = t(l, "Einladung", "Invitation"); break;
    case model::InviteKind::Cancel: kind = t(l, "Abgesagt", "Cancelled"); break;
    case model::InviteKind::Answered:
      switch (i.response) {
        case model::Response::Accepted: kind = t(l, "Zusage", "Accepted"); break;
        case model::Response::Tentative: kind = t(l, "Zusage mit Vorbehalt", "Tentative"); break;
        case model::Response::Declined: kind = t(l, "Absage", "Declined"); break;
        case model::Response::Open: kind = t(l, "Antwort", "Answer"); break;
      }
      break;
  }
  return std::string(kind) + ": " + i.title;
}

std::string invite_line(Lang l, const model::Invite& i) {
  std::string when;
  if (i.all_day) {
    when = text::date(l, i.start);
  } else {
    const std::string full = text::date_time(l, i.start);
    const std::size_t cut = full.rfind(", ");
    const std::string day = cut == std::string::npos ? std::string() : full.substr(0, cut);
    const bool dash = l == Lang::De || l == Lang::En;
    when = day + ", " + text::clock(i.start) + (dash ? " \u2013 " : " - ") + text::clock(i.end);
  }
  if (!i.location.empty()) when += "  \u00b7  " + i.location;
  if (i.series) when += t(l, "  \u00b7  Serie", "  \u00b7  repeats");
  return when;
}

std::vector<AnswerButton> answer_buttons(Lang l, const model::Invite& i) {
  if (i.kind != model::InviteKind::Request || !i.event_id) return {};
  return {
      {model::Response::Accepted, t(l, "Zusagen", "Accept"), Icon::Check, i.response == model::Response::Accepted},
      {model::Response::Tentative, t(l, "Mit Vorbehalt", "Tentative"), Icon::Snooze,
       i.response == model::Response::Tentative},
      {model::Response::Declined, t(l, "Absagen", "Decline"), Icon::Close, i.response == model::Response::Declined},
  };
}

bool pictures_allowed(const Prefs& prefs, const Shown& shown) {
  if (shown.pictures_allowed) return true;
  const model::Message& m = shown.message;
  if (m.spam || m.unverified) return false;
  if (prefs.remote_images) return true;
  const std::string address = m.from ? m.from->address : std::string();
  return std::find(prefs.image_senders.begin(), prefs.image_senders.end(), address) != prefs.image_senders.end();
}

std::optional<BlockedNotice> blocked_notice(const Prefs& prefs, const Shown& shown) {
  if (!shown.body || pictures_allowed(prefs, shown)) return std::nullopt;
  if (!html_view::has_remote(shown.body->document.blocks)) return std::nullopt;
  const model::Message& m = shown.message;
  const bool address = m.from && !m.from->address.empty();
  return BlockedNotice{address && !m.unverified && !m.spam};
}

namespace {

std::size_t visible_at(std::size_t split, std::size_t blocks, bool history_shown) {
  if (split == 0 || history_shown) return blocks;
  return std::min(split, blocks);
}

bool history_at(std::size_t split, std::size_t blocks) { return split > 0 && split < blocks; }

std::size_t split_of(const ShownBody& body) {
  if (!body.history_split) body.history_split = html::quote::quote_split(body.document);
  return *body.history_split;
}

}  // namespace

std::size_t visible_blocks(const html::Document& doc, bool history_shown) {
  return visible_at(html::quote::quote_split(doc), doc.blocks.size(), history_shown);
}

bool has_history(const html::Document& doc) { return history_at(html::quote::quote_split(doc), doc.blocks.size()); }

std::size_t visible_blocks(const ShownBody& body, bool history_shown) {
  return visible_at(split_of(body), body.document.blocks.size(), history_shown);
}

bool has_history(const ShownBody& body) { return history_at(split_of(body), body.document.blocks.size()); }

std::vector<std::pair<std::string, std::string>> content_ids(const std::vector<model::Attachment>& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const model::Attachment& a : list)
    if (a.content_id) out.emplace_back(pictures::bare_cid(*a.content_id), a.id);
  return out;
}

std::vector<std::string> used_cids(const html::Document& doc) {
  std::vector<std::string> out;
  std::vector<const std::vector<html::Block>*> todo{&doc.blocks};
  while (!todo.empty()) {
    const std::vector<html::Block>* blocks = todo.back();
    todo.pop_back();
    for (const html::Block& b : *blocks) {
      if (const auto* img = std::get_if<html::Block::Image>(&b.value)) {
        if (const auto* cid = std::get_if<html::ImageSrc::Cid>(&img->src.value)) out.push_back(pictures::bare_cid(cid->id));
      } else if (const auto* table = std::get_if<html::Block::Table>(&b.value)) {
        for (const auto& row : table->rows)
          for (const html::Cell& cell : row) todo.push_back(&cell.blocks);
      }
    }
  }
  return out;
}

std::vector<model::Attachment> chips(const Shown& shown) {
  const std::vector<model::Attachment>& list = shown.body ? shown.body->body.attachments : shown.message.attachments;
  std::vector<std::string> used;
  if (shown.body) used = used_cids(shown.body->document);
  std::vector<model::Attachment> out;
  for (const model::Attachment& a : list) {
    // An inline part stays out of the row only when the body shows it as a picture; anything
    // else flagged inline (a PDF, a part no picture names) is reachable like any attachment.
    const bool shown_in_body = a.inline_ && a.content_id &&
                               std::find(used.begin(), used.end(), pictures::bare_cid(*a.content_id)) != used.end();
    if (!shown_in_body) out.push_back(a);
  }
  return out;
}

std::string extension(std::string_view name) {
  const std::size_t at = name.rfind('.');
  std::string ext(at == std::string_view::npos ? name : name.substr(at + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::string badge_text(std::string_view ext) {
  std::string out;
  std::size_t n = 0;
  for (std::size_t i = 0; i < ext.size() && n < 3; ++n) {
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(ext[i]);
    if (b >= 0xc0) len = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
    std::string part(ext.substr(i, len));
    for (char& c : part)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out += part;
    i += len;
  }
  return out;
}

BadgeColours badge_colours(std::string_view ext) {
  const auto in = [ext](std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), ext) != list.end();
  };
  std::int64_t slot = 5;
  if (ext == "pdf") slot = 3;
  else if (in({"doc", "odt", "rtf", "docx"})) slot = 0;
  else if (in({"xls", "csv", "ods", "xlsx"})) slot = 2;
  else if (in({"ppt", "pptx"})) slot = 1;
  else if (in({"png", "jpg", "gif", "jpeg", "webp", "heic"})) slot = 4;
  else if (in({"zip", "rar", "7z"})) slot = 7;
  const theme::CategoryColour c = theme::category(slot);
  return {c.strong, c.soft};
}

std::string shorten(std::string_view s, std::size_t most) {
  if (chars(s) <= most) return std::string(s);
  std::size_t end = 0, n = 0;
  while (end < s.size()) {
    if ((static_cast<unsigned char>(s[end]) & 0xc0) != 0x80) {
      if (n == most - 1) break;
      ++n;
    }
    ++end;
  }
  return std::string(s.substr(0, end)) + "\u2026";
}

std::optional<LinkCheck> link_check(Lang l, const std::string& url, const std::string& text) {
  const auto misleading = html::link::misleading_link(text, url);
  if (!misleading) return std::nullopt;
  const std::string real = shorten(misleading->second, 80);
  LinkCheck c;
  c.title = t(l, "Link prüfen", "Check this link");
  c.body = plattform::fill(t(l, "Der Text des Links nennt {}.", "The link's text names {}."), {misleading->first}) + " " +
           plattform::fill(t(l, "Er öffnet aber {}. Öffnen Sie ihn nur, wenn Sie dem Absender vertrauen.",
                             "But it opens {}. Only open it if you trust the sender."),
                           {real});
  c.confirm = t(l, "Trotzdem öffnen", "Open anyway");
  c.url = url;
  return c;
}

}  // namespace postiva::ui::reading
