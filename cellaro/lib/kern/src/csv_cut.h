// The one pass that cuts CSV text into fields, shared by csv::fields and csv::read so that
// reading a large file never holds all of its rows at once.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace kern::csv::detail {

// Calls sink.field(std::string_view) for each field and sink.row() after each row's last
// field. The final row is reported unless it is one empty field. Quoting follows the
// usual CSV rules leniently: a quote opens a quoted part only at the start of a field,
// text after a closing quote joins the field, CR outside quotes is dropped.
template <class Sink>
void cut(std::string_view text, char delim, Sink& sink) {
  std::string cur;
  std::size_t nfields = 0;  // fields already reported for the current row
  bool quoted = false;
  const char* p = text.data();
  const char* end = p + text.size();

  auto end_field = [&] {
    sink.field(std::string_view(cur));
    cur.clear();
    ++nfields;
  };

  while (p < end) {
    if (quoted) {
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
      cur.append(p, r);
      p = r;
      continue;
    }
    char c = *p++;
    if (c == '"') {
      if (cur.empty()) quoted = true;
      else cur += '"';
    } else if (c == delim) {
      end_field();
    } else if (c == '\n') {
      end_field();
      sink.row();
      nfields = 0;
    }
    // '\r' outside quotes is dropped.
  }
  if (nfields == 0 && cur.empty()) return;  // a final line end adds no row
  end_field();
  sink.row();
}

}  // namespace kern::csv::detail
