// The editor's texts without a window: typed times, reply subjects, the history note, the
// formatting marks and how the body field shows them, header fields on one line.
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>

#include "postiva/engine/recur.h"
#include "postiva/engine/subject.h"
#include "look/marks.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose {

namespace {

// Reads 1 to `most` digits at `i`; none when there is no digit.
std::optional<int> digits(std::string_view s, std::size_t& i, std::size_t most) {
  std::size_t n = 0;
  int v = 0;
  while (i < s.size() && n < most && std::isdigit(static_cast<unsigned char>(s[i]))) {
    v = v * 10 + (s[i] - '0');
    ++i;
    ++n;
  }
  if (n == 0) return std::nullopt;
  return v;
}

bool literal(std::string_view s, std::size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}

struct Stamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

enum class Pattern { dotted, dotted_short, iso };

std::optional<Stamp> read(std::string_view s, Pattern p) {
  std::size_t i = 0;
  Stamp t;
  std::optional<int> a, b, c;
  if (p == Pattern::iso) {
    a = digits(s, i, 4);
    if (!a || !literal(s, i, '-') || !(b = digits(s, i, 2)) || !literal(s, i, '-') || !(c = digits(s, i, 2)))
      return std::nullopt;
    t.year = *a, t.month = *b, t.day = *c;
  } else {
    a = digits(s, i, 2);
    if (!a || !literal(s, i, '.') || !(b = digits(s, i, 2)) || !literal(s, i, '.')) return std::nullopt;
    const std::size_t year_at = i;
    c = digits(s, i, p == Pattern::dotted ? 4 : 2);
    if (!c || (p == Pattern::dotted_short && i - year_at != 2)) return std::nullopt;
    t.day = *a, t.month = *b;
    t.year = p == Pattern::dotted ? *c : (*c < 70 ? 2000 + *c : 1900 + *c);
  }
  if (i >= s.size() || s[i] != ' ') return std::nullopt;
  while (i < s.size() && s[i] == ' ') ++i;
  const auto h = digits(s, i, 2);
  if (!h || !literal(s, i, ':')) return std::nullopt;
  const auto m = digits(s, i, 2);
  if (!m || i != s.size()) return std::nullopt;
  t.hour = *h, t.minute = *m;
  return t;
}

bool word_char(char32_t c) { return u_isalnum(static_cast<UChar32>(c)) != 0; }

}  // namespace

std::optional<model::Time> parse_time(std::string_view text) {
  const std::string_view s = plattform::trim(text);
  for (Pattern p : {Pattern::dotted, Pattern::dotted_short, Pattern::iso}) {
    const auto t = read(s, p);
    if (!t || t->year < 2000) continue;
    const date::year_month_day ymd{date::year{t->year}, date::month{static_cast<unsigned>(t->month)},
                                   date::day{static_cast<unsigned>(t->day)}};
    if (!ymd.ok() || t->hour > 23 || t->minute > 59) continue;
    const recur::LocalTime local = date::local_days{ymd} + std::chrono::hours{t->hour} + std::chrono::minutes{t->minute};
    return recur::from_local(local);
  }
  return std::nullopt;
}

plattform::Result<model::Time> later_time(std::string_view text, model::Time now) {
  const std::optional<model::Time> at = parse_time(text);
  if (!at)
    return plattform::fail(plattform::ErrorKind::Invalid,
                           "Dieses Datum gibt es nicht, oder es ist nicht als TT.MM.JJJJ HH:MM geschrieben.",
                           "This date does not exist or is not written as DD.MM.YYYY HH:MM.");
  if (*at <= now)
    return plattform::fail(plattform::ErrorKind::Invalid, "Dieser Zeitpunkt ist schon vorbei. Bitte einen späteren wählen.",
                           "This time has already passed. Please choose a later one.");
  return *at;
}

std::string subject_for(model::ReferenceKind kind, std::string_view subject) {
  return one_line(demo::subject_for(kind, one_line(subject)));
}

std::string history_note(plattform::Lang lang, const Compose& c) {
  if (!c.source_subject) return {};
  const bool forward = c.draft.reference && c.draft.reference->kind == model::ReferenceKind::Forward;
  const std::string_view note =
      forward ? text::t(lang, "Die weitergeleitete Nachricht wird darunter angefügt:", "The forwarded message is added below:")
              : text::t(lang, "Der bisherige Verlauf wird darunter angefügt:", "The earlier messages are added below:");
  // The subject came from outside: shown as one line of plain text, never as markup.
  return std::string(note) + " " + one_line(*c.source_subject);
}

std::string one_line(std::string_view text) { return look::one_line(text); }

model::Draft clean(model::Draft draft) {
  draft.subject = one_line(draft.subject);
  draft.from = one_line(draft.from);
  for (auto* list : {&draft.to, &draft.cc, &draft.bcc})
    for (model::Person& p : *list) {
      p.name = one_line(p.name);
      p.address = one_line(p.address);
    }
  return draft;
}

Range wrap(std::string& text, std::size_t a, std::size_t b, std::string_view open, std::string_view close,
           bool per_line) {
  std::u32string chars = plattform::decode_utf8(text);
  const std::u32string o = plattform::decode_utf8(open), c = plattform::decode_utf8(close);
  std::size_t low = std::min({a, b, chars.size()}), high = std::min(std::max(a, b), chars.size());
  if (!per_line) {
    chars.insert(high, c);
    chars.insert(low, o);
    text = plattform::encode_utf8(chars);
    return {low + o.size(), high + o.size()};
  }
  while (low > 0 && chars[low - 1] != U'\n') --low;
  const std::u32string block = chars.substr(low, high - low);
  std::u32string joined;
  std::size_t from = 0;
  while (true) {
    std::size_t end = block.find(U'\n', from);
    std::u32string line = block.substr(from, end == std::u32string::npos ? std::u32string::npos : end - from);
    if (!o.empty() && line.starts_with(o)) line.erase(0, o.size());
    else line.insert(0, o);
    joined += line;
    if (end == std::u32string::npos) break;
    joined += U'\n';
    from = end + 1;
  }
  chars.replace(low, high - low, joined);
  text = plattform::encode_utf8(chars);
  return {low + joined.size(), low + joined.size()};
}

std::vector<Span> layout(std::string_view text) {
  const std::u32string chars = plattform::decode_utf8(text);
  std::vector<Span> out;
  std::size_t line_start = 0;
  while (line_start < chars.size()) {
    std::size_t line_end = chars.find(U'\n', line_start);
    line_end = line_end == std::u32string::npos ? chars.size() : line_end + 1;
    std::size_t first = line_start;
    while (first < line_end && (chars[first] == U' ' || chars[first] == U'\t')) ++first;
    const std::u32string_view rest(chars.data() + first, line_end - first);
    if (rest.starts_with(U">")) {
      out.push_back({line_start, line_end, Look{Look::Kind::quote}});
    } else if (rest.starts_with(U"# ") || rest.starts_with(U"## ")) {
      out.push_back({line_start, line_end, Look{Look::Kind::heading}});
    } else {
      Look now;
      std::size_t run = line_start;
      auto close_run = [&](std::size_t at) {
        if (at > run) out.push_back({run, at, now});
      };
      for (std::size_t i = line_start; i < line_end;) {
        const char32_t ch = chars[i];
        const char32_t next = i + 1 < line_end ? chars[i + 1] : 0;
        std::size_t marker = 0;
        bool* flips = nullptr;
        if ((ch == U'*' && next == U'*') || (ch == U'_' && next == U'_') || (ch == U'~' && next == U'~')) {
          marker = 2;
          flips = ch == U'*' ? &now.bold : ch == U'_' ? &now.underline : &now.strike;
        } else if (ch == U'_') {
          const bool inside = i > line_start && word_char(chars[i - 1]) && i + 1 < line_end && word_char(chars[i + 1]);
          if (!inside) {
            marker = 1;
            flips = &now.italic;
          }
        }
        if (marker == 0) {
          ++i;
          continue;
        }
        close_run(i);
        out.push_back({i, i + marker, Look{Look::Kind::marker}});
        *flips = !*flips;
        i += marker;
        run = i;
      }
      close_run(line_end);
    }
    line_start = line_end;
  }
  return out;
}

}  // namespace postiva::ui::compose
