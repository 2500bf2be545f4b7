// The recipient rows' logic for one frame: typed text becoming recipients, chips removed,
// completion asked for and picked. The drawing is in window.cpp.
#include <algorithm>

#include "plattform/chars.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::compose {

namespace {

std::vector<model::Person>& row_list(Compose& c, int row) {
  return row == 0 ? c.draft.to : row == 1 ? c.draft.cc : c.draft.bcc;
}

}  // namespace

bool sendable(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = address.substr(at + 1);
  if (domain.find('.') == std::string_view::npos) return false;
  if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos) return false;
  // Person::parse has refused white space already; a recipient set from elsewhere is checked too.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '<' || c == '>'; });
}

std::optional<model::Person> read_person(std::string_view text) {
  std::optional<model::Person> p = model::Person::parse(text);
  if (p && !sendable(p->address)) return std::nullopt;
  return p;
}

bool all_sendable(const model::Draft& draft) {
  for (const auto* list : {&draft.to, &draft.cc, &draft.bcc})
    for (const model::Person& p : *list)
      if (!sendable(p.address)) return false;
  return true;
}

namespace {

// Walks a typed list of addresses as RFC 5322 writes them: "," and ";" separate entries only
// outside a quoted name (with its backslash escapes), angle brackets and comments. Calls
// `cut` with the position of every separator that does.
template <class Cut>
void separators(std::string_view text, Cut cut) {
  bool quoted = false;
  int angle = 0, comment = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (comment > 0) {
      if (c == '\\') ++i;
      else if (c == '(') ++comment;
      else if (c == ')') --comment;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++comment;
    } else if (c == '<') {
      angle = 1;
    } else if (c == '>') {
      angle = 0;
    } else if ((c == ',' || c == ';') && angle == 0) {
      cut(i);
    }
  }
}

}  // namespace

std::vector<std::string_view> split_recipients(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  separators(text, [&](std::size_t at) {
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  });
  out.push_back(text.substr(from));
  return out;
}

bool ends_in_separator(std::string_view text) {
  text = plattform::trim(text);
  bool last = false;
  separators(text, [&](std::size_t at) { last = at + 1 == text.size(); });
  return last;
}

bool shows_completion(const Compose& c, int row, bool focused) {
  const std::string_view t = plattform::trim(c.typing[row]);
  return focused && !t.empty() && c.completion_row == row && t == c.asked_text && !c.suggestions.empty();
}

RowOutcome recipient_frame(MailApp& app, int row, const RowInput& in) {
  RowOutcome out;
  if (!app.compose || row < 0 || row > 2) return out;
  Compose& c = *app.compose;
  std::optional<std::string> query;
  std::optional<model::Person> picked = in.picked;
  bool remove_last = false;
  const std::string t(plattform::trim(c.typing[row]));
  if (in.edited) {
    out.changed = true;
    if (!t.empty()) {
      const bool separator = ends_in_separator(t);
      const bool whole = t.find(' ') != std::string::npos && t.back() == '>' && read_person(t);
      if (separator || whole) c.commit_row(row);
      else query = t;
    }
  }
  if (in.focused || in.lost_focus) {
    c.completion_row = static_cast<std::uint8_t>(row);
    if (in.backspace && c.typing[row].empty() && !in.edited) {
      remove_last = true;
    } else if (in.enter_or_tab && !t.empty()) {
      if (!read_person(t) && t == c.asked_text && !c.suggestions.empty()) {
        picked = c.suggestions.front().person;
      } else {
        c.commit_row(row);
        out.changed = true;
      }
      out.keep_focus = true;
    } else if (in.lost_focus && !t.empty() && read_person(t)) {
      c.commit_row(row);
      out.changed = true;
    }
  }
  auto& list = row_list(c, row);
  if (in.remove && *in.remove < list.size()) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*in.remove));
    out.changed = true;
  } else if (remove_last && !list.empty()) {
    list.pop_back();
    out.changed = true;
  }
  if (picked) {
    c.typing[row].clear();
    picked->name = one_line(picked->name);
    const bool there =
        std::any_of(list.begin(), list.end(), [&picked](const model::Person& p) { return p.address == picked->address; });
    if (!there) list.push_back(*picked);
    c.suggestions.clear();
    out.keep_focus = true;
    out.changed = true;
  }
  if (query && *query != c.asked_text) {
    c.asked_text = *query;
    c.asked = c.asked + c.serial * 1000 + 1;
    app.worker.run([q = *query, n = c.asked](backend::Backend& b) {
      auto found = b.contacts(q);
      return Answer{answer::Contacts{found ? std::move(*found) : std::vector<model::Contact>{}, n}};
    });
  }
  return out;
}

}  // namespace postiva::ui::compose
