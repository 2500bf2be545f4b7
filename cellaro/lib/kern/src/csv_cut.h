// The one pass that cuts CSV text into fields, shared by csv::fields and csv::read so that
// reading a large file never holds all of its rows at once.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace cellaro::kern::csv::detail {

// Calls sink.field(std::string_view) for each field and sink.row() after each row's last
// field. The final row is reported unless it is one empty field. Quoting follows the
// usual CSV rules leniently: a quote opens a quoted part only at the start of a field,
// text after a closing quote joins the field, CR outside quotes is dropped.
template <class Sink>
void cut(std::string_view text, char delim, Sink& sink) {
  // A field that is one run of ordinary characters (most are) is passed as a view of the
  // text, so that a huge field is never copied; `cur` collects only fields with quotes or
  // dropped CRs.
  std::string cur;
  std::string_view direct;
  bool in_cur = false;
  std::size_t nfields = 0;  // fields already reported for the current row
  bool quoted = false;
  const char* p = text.data();
  const char* end = p + text.size();

  auto to_cur = [&] {
    if (in_cur) return;
    cur.assign(direct);
    direct = {};
    in_cur = true;
  };
  auto end_field = [&] {
    sink.field(in_cur ? std::string_view(cur) : direct);
    cur.clear();
    direct = {};
    in_cur = false;
    ++nfields;
  };

  while (p < end) {
    if (quoted) {
      to_cur();
      const void* q = std::memchr(p, '"', static_cast<std::size_t>(end - p));
      if (!q) {
        cur.append(p, end);
        p = end;
        break;
      }
      const char* qp = static_cast<const char*>(q);
      cur.append(p, qp);
      if (qp + 1 < end && qp[1] == '"') {
        cur += '"';
        p = qp + 2;
      } else {
        quoted = false;
        p = qp + 1;
      }
      continue;
    }
    // Outside quotes: copy the run of ordinary characters in one step.
    const char* r = p;
    while (r < end && *r != delim && *r != '"' && *r != '\n' && *r != '\r') ++r;
    if (r != p) {
      if (!in_cur && direct.empty()) {
        direct = std::string_view(p, static_cast<std::size_t>(r - p));
      } else {
        to_cur();
        cur.append(p, r);
      }
      p = r;
      continue;
    }
    char c = *p++;
    if (c == '"') {
      if (in_cur ? cur.empty() : direct.empty()) {
        quoted = true;
      } else {
        to_cur();
        cur += '"';
      }
    } else if (c == delim) {
      end_field();
    } else if (c == '\n') {
      end_field();
      sink.row();
      nfields = 0;
    }
    // '\r' outside quotes is dropped.
  }
  if (nfields == 0 && cur.empty() && direct.empty()) return;  // a final line end adds no row
  end_field();
  sink.row();
}

}  // namespace cellaro::kern::csv::detail
