// The plain-text reader: lines to paragraphs with quote levels and links.
#include "postiva/html/plain.h"

#include <optional>
#include <string>

#include "postiva/html/link.h"
#include "text_internal.h"

namespace postiva::html::plain {
namespace {

constexpr std::size_t kMaxBlocks = 20'000;

constexpr std::string_view kPhrases[] = {
    "original message",  "ursprüngliche nachricht",   "ursprungliche nachricht",
    "original-nachricht", "originalnachricht",         "forwarded message",
    "weitergeleitete nachricht", "original e-mail",    "ursprüngliche e-mail"};

bool all_invisible(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto ch = text::char_at(s, i);
    if (!dom::is_invisible(ch.c)) return false;
    i += ch.len;
  }
  return true;
}

struct Pending {
  std::uint8_t level = 0;
  std::string text;
};

class Reader {
 public:
  void close() {
    if (!pending_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    if (doc_.blocks.size() >= kMaxBlocks || all_invisible(p.text)) return;
    Block::Paragraph para;
    para.quote = p.level;
    auto add = [&](std::size_t from, std::size_t to, std::optional<std::string> target) {
      Run run;
      run.text = p.text.substr(from, to - from);
      run.link = std::move(target);
      para.runs.push_back(std::move(run));
    };
    std::size_t at = 0;
    for (const link::Found& f : link::find_links(p.text, true)) {
      if (f.start > at) add(at, f.start, std::nullopt);
      add(f.start, f.end, f.url);
      at = f.end;
    }
    if (at < p.text.size()) add(at, p.text.size(), std::nullopt);
    doc_.blocks.push_back(Block{std::move(para)});
  }

  void line(std::string_view l) {
    std::uint8_t level = 0;
    std::size_t i = 0;
    bool quoted = false;
    while (i < l.size() && l[i] == '>') {
      quoted = true;
      if (level < 100) ++level;
      ++i;
      if (i + 1 < l.size() && l[i] == ' ' && l[i + 1] == '>') ++i;
    }
    if (quoted && i < l.size() && l[i] == ' ') ++i;
    std::string_view rest = l.substr(i);
    const bool signature = !quoted && (l == "--" || l == "-- ");
    if (signature) {
      close();
      pending_ = Pending{0, std::string(l)};
      return;
    }
    rest = plattform::trim_end(rest);
    if (rest.empty() || all_invisible(rest)) {
      close();
      return;
    }
    const bool separator = is_separator_line(rest);
    if (separator || (pending_ && pending_->level != level)) close();
    if (!pending_) pending_ = Pending{level, {}};
    else if (!pending_->text.empty()) pending_->text += '\n';
    for (std::size_t k = 0; k < rest.size();) {
      const auto ch = text::char_at(rest, k);
      const bool control = (ch.c < 32 && ch.c != 9) || (ch.c >= 127 && ch.c <= 159);
      if (!control) pending_->text.append(rest.substr(k, ch.len));
      k += ch.len;
    }
    if (separator) close();
  }

  bool full() const { return doc_.blocks.size() >= kMaxBlocks; }
  Document take() { return std::move(doc_); }

 private:
  Document doc_;
  std::optional<Pending> pending_;
};

}  // namespace

bool is_separator_line(std::string_view line) {
  std::string_view t = text::trim(line);
  if (t.size() < 3 || !t.starts_with("---") || !t.ends_with("---")) return false;
  while (!t.empty() && t.front() == '-') t.remove_prefix(1);
  while (!t.empty() && t.back() == '-') t.remove_suffix(1);
  const std::string inner = plattform::to_lower(text::trim(t));
  if (inner.empty()) return false;
  for (std::string_view p : kPhrases)
    if (inner.starts_with(p)) return true;
  return false;
}

Document from_plain(std::string_view body) {
  Reader r;
  std::size_t at = 0;
  while (at < body.size() && !r.full()) {
    const auto nl = body.find('\n', at);
    std::string_view l = body.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    at = nl == std::string_view::npos ? body.size() : nl + 1;
    if (l.ends_with('\r')) l.remove_suffix(1);
    r.line(l);
  }
  r.close();
  Document doc = r.take();
  split_long_blocks(doc);
  return doc;
}

}  // namespace postiva::html::plain
