// Comments and their replies.
#include "slidora/doc/comments.h"

namespace slidora::doc {

namespace {

void comment_step(Doc& d) {
  d.typing.reset();
  d.snapshot();
}

slidora::model::Comment* comment_at(Doc& d, std::size_t slide, std::size_t comment) {
  if (slide >= d.deck.slides.size()) return nullptr;
  auto& list = d.deck.slides[slide].comments;
  return comment < list.size() ? &list[comment] : nullptr;
}

}  // namespace

std::optional<std::size_t> add_comment(Doc& d, std::size_t slide, const std::string& author, const std::string& date) {
  if (slide >= d.deck.slides.size()) return std::nullopt;
  comment_step(d);
  auto& list = d.deck.slides[slide].comments;
  list.push_back({.author = author, .text = {}, .x = COMMENT_X, .y = COMMENT_Y, .date = date, .replies = {}, .done = false});
  return list.size() - 1;
}

void add_reply(Doc& d, std::size_t slide, std::size_t comment, const std::string& author, const std::string& date) {
  if (comment_at(d, slide, comment) == nullptr) return;
  comment_step(d);
  comment_at(d, slide, comment)->replies.push_back({.author = author, .text = {}, .date = date});
}

void set_comment_text(Doc& d, std::size_t slide, std::size_t comment, const std::string& text) {
  d.snapshot_typing(COMMENT_KEY);
  if (slidora::model::Comment* c = comment_at(d, slide, comment)) c->text = text;
}

void set_reply_text(Doc& d, std::size_t slide, std::size_t comment, std::size_t reply, const std::string& text) {
  d.snapshot_typing(REPLY_KEY);
  slidora::model::Comment* c = comment_at(d, slide, comment);
  if (c != nullptr && reply < c->replies.size()) c->replies[reply].text = text;
}

void toggle_resolved(Doc& d, std::size_t slide, std::size_t comment) {
  if (comment_at(d, slide, comment) == nullptr) return;
  comment_step(d);
  slidora::model::Comment* c = comment_at(d, slide, comment);
  c->done = !c->done;
}

void delete_comment(Doc& d, std::size_t slide, std::size_t comment) {
  if (comment_at(d, slide, comment) == nullptr) return;
  comment_step(d);
  auto& list = d.deck.slides[slide].comments;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(comment));
}

std::string_view stamp_date(std::string_view stamp) {
  if (stamp.size() < 10) return {};
  // A byte that continues a character means the cut would split it.
  if (stamp.size() > 10 && (static_cast<unsigned char>(stamp[10]) & 0xC0) == 0x80) return {};
  return stamp.substr(0, 10);
}

}  // namespace slidora::doc
