// Link finding, cleaning and the misleading-link check; pure functions on text.
#include "postiva/html/link.h"

#include <algorithm>
#include <array>

#include "text_internal.h"

namespace postiva::html::link {
namespace {

constexpr std::array<std::string_view, 31> kFileEndings = {
    "pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "odt", "ods", "odp", "txt",
    "csv", "rtf", "jpg", "jpeg", "png", "gif", "heic", "htm", "html", "ics", "vcf",
    "eml", "msg", "rar", "7z",  "mp3", "mp4", "wav", "xml", "json"};

constexpr std::size_t kMaxTarget = 8192;

bool is_control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

std::size_t prefix_length(std::string_view s, bool allow_www) {
  if (text::istarts_with(s, "https://")) return 8;
  if (text::istarts_with(s, "http://")) return 7;
  if (allow_www && text::istarts_with(s, "www.")) return 4;
  return 0;
}

bool is_local_char(char32_t c) {
  return text::is_alnum(c) || c == '%' || c == '+' || c == '-' || c == '.' || c == '_';
}

}  // namespace

namespace {

// A web address at `pos` and how many bytes finding it read.
struct UrlScan {
  std::optional<std::size_t> end;
  std::size_t read = 0;
};

UrlScan scan_url(std::string_view s, std::size_t pos, bool allow_www) {
  const std::string_view rest = s.substr(pos);
  const std::size_t prefix = prefix_length(rest, allow_www);
  if (prefix == 0) return {};
  if (pos > 0) {
    const auto before = text::char_at(s, text::char_before(s, pos)).c;
    if (text::is_alnum(before) || before == '.' || before == '/' || before == '@') return {};
  }
  // The raw extent, counting brackets on the way so that cutting stays linear.
  constexpr std::string_view kOpen = "([{", kClose = ")]}";
  std::size_t opens[3] = {}, closes[3] = {};
  std::size_t end = pos;
  while (end < s.size()) {
    const auto ch = text::char_at(s, end);
    if (plattform::unicode_space(ch.c) || is_control(ch.c) || ch.c == '"' || ch.c == '<' ||
        ch.c == '>' || ch.c == '`')
      break;
    if (const auto k = kOpen.find(s[end]); k != std::string_view::npos) ++opens[k];
    if (const auto k = kClose.find(s[end]); k != std::string_view::npos) ++closes[k];
    end += ch.len;
  }
  const std::size_t read = end - pos;
  while (end > pos) {
    const char c = s[end - 1];
    if (std::string_view("!'*,.:;?_~").find(c) != std::string_view::npos) {
      --end;
    } else if (const auto k = kClose.find(c); k != std::string_view::npos) {
      if (closes[k] <= opens[k]) break;
      --closes[k];
      --end;
    } else {
      break;
    }
  }
  if (end <= pos + prefix) return {std::nullopt, read};
  if (!text::is_alnum(text::char_at(s, pos + prefix).c)) return {std::nullopt, read};
  if (prefix == 4 && text::istarts_with(rest, "www.") &&
      s.substr(pos + 4, end - pos - 4).find('.') == std::string_view::npos)
    return {std::nullopt, read};
  return {end, read};
}

}  // namespace

std::vector<Found> find_links(std::string_view s, bool mail_addresses) {
  std::vector<Found> out;
  // Every refused candidate reads on to the end of its word; a word of many candidates
  // would be read again for each. Past this much reading, no more web addresses are sought.
  std::size_t budget = 4 * s.size() + (std::size_t{1} << 20);
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if ((c == 'h' || c == 'H' || c == 'w' || c == 'W') && budget > 0) {
      const UrlScan scan = scan_url(s, i, true);
      budget -= std::min(budget, scan.read);
      if (auto end = scan.end) {
        const std::string_view cand = s.substr(i, *end - i);
        // A candidate holds no white space or control character, so the cleaner would keep
        // every byte of it and refuse it when it is too long.
        const bool www = text::istarts_with(cand, "www.");
        if (cand.size() + (www ? 8 : 0) > kMaxTarget) {
          ++i;
          continue;
        }
        std::string target = www ? "https://" + std::string(cand) : std::string(cand);
        if (auto clean = sanitize_link(target)) {
          out.push_back({std::move(*clean), i, *end});
          i = *end;
          continue;
        }
      }
    } else if (c == '@' && mail_addresses) {
      // Domain: letters, digits, '-' and '.', at most 253 characters.
      std::size_t d_end = i + 1;
      std::size_t chars = 0;
      while (d_end < s.size() && chars < 253) {
        const auto ch = text::char_at(s, d_end);
        if (!(text::is_alnum(ch.c) || ch.c == '-' || ch.c == '.')) break;
        d_end += ch.len;
        ++chars;
      }
      while (d_end > i + 1 && (s[d_end - 1] == '-' || s[d_end - 1] == '.')) --d_end;
      // Local part backwards, never into the previous link.
      const std::size_t floor = out.empty() ? 0 : out.back().end;
      std::size_t l_start = i;
      chars = 0;
      while (l_start > floor && chars < 64) {
        const std::size_t b = text::char_before(s, l_start);
        if (b < floor || !is_local_char(text::char_at(s, b).c)) break;
        l_start = b;
        ++chars;
      }
      while (l_start < i && std::string_view("%+-.").find(s[l_start]) != std::string_view::npos)
        ++l_start;
      const std::string_view local = s.substr(l_start, i - l_start);
      const std::string_view domain = s.substr(i + 1, d_end - i - 1);
      bool ok = !local.empty() && domain.find('.') != std::string_view::npos &&
                domain.front() != '.' && domain.find("..") == std::string_view::npos;
      if (ok) {
        const std::string_view last = domain.substr(domain.rfind('.') + 1);
        std::size_t n = 0;
        for (std::size_t k = 0; k < last.size();) {
          const auto ch = text::char_at(last, k);
          if (!text::is_alpha(ch.c)) ok = false;
          k += ch.len;
          ++n;
        }
        if (n < 2) ok = false;
      }
      if (ok) {
        out.push_back({"mailto:" + std::string(local) + "@" + std::string(domain), l_start, d_end});
        i = d_end;
        continue;
      }
    }
    ++i;
  }
  return out;
}

std::optional<std::string> sanitize_link(std::string_view raw) {
  // Cut white space and controls from both ends, then drop controls inside.
  std::size_t a = 0, b = raw.size();
  while (a < b) {
    const auto ch = text::char_at(raw, a);
    if (!(plattform::unicode_space(ch.c) || is_control(ch.c))) break;
    a += ch.len;
  }
  while (b > a) {
    const std::size_t j = text::char_before(raw, b);
    const auto ch = text::char_at(raw, j);
    if (!(plattform::unicode_space(ch.c) || is_control(ch.c))) break;
    b = j;
  }
  std::string t;
  for (std::size_t i = a; i < b;) {
    const auto ch = text::char_at(raw, i);
    if (!is_control(ch.c)) t.append(raw.substr(i, ch.len));
    i += ch.len;
  }
  if (t.empty() || t.size() > kMaxTarget) return std::nullopt;
  auto after = [&](std::size_t n) { return std::string_view(t).substr(n); };
  bool ok = false;
  if (text::istarts_with(t, "http://")) ok = !after(7).empty() && after(7)[0] != '/';
  else if (text::istarts_with(t, "https://")) ok = !after(8).empty() && after(8)[0] != '/';
  else if (text::istarts_with(t, "mailto:")) ok = !after(7).empty();
  else if (text::istarts_with(t, "tel:")) ok = !after(4).empty();
  if (!ok) return std::nullopt;
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    if (c == ' ') out += "%20";
    else out += c;
  }
  return out;
}

std::optional<std::string> host_of(std::string_view address) {
  std::string_view auth = address.substr(0, address.find_first_of("/?\\#"));
  if (const auto at = auth.rfind('@'); at != std::string_view::npos) auth = auth.substr(at + 1);
  auth = auth.substr(0, auth.find(':'));
  while (!auth.empty() && auth.back() == '.') auth.remove_suffix(1);
  std::string host = plattform::to_lower(auth);
  if (host.starts_with("www.")) host.erase(0, 4);
  std::vector<std::string_view> labels;
  std::string_view h = host;
  while (true) {
    const auto dot = h.find('.');
    labels.push_back(h.substr(0, dot));
    if (dot == std::string_view::npos) break;
    h = h.substr(dot + 1);
  }
  if (labels.size() < 2) return std::nullopt;
  for (std::string_view l : labels) {
    if (l.empty()) return std::nullopt;
    for (std::size_t k = 0; k < l.size();) {
      const auto ch = text::char_at(l, k);
      if (!(text::is_alnum(ch.c) || ch.c == '-')) return std::nullopt;
      k += ch.len;
    }
  }
  const std::string_view last = labels.back();
  if (!last.starts_with("xn--")) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < last.size();) {
      const auto ch = text::char_at(last, k);
      if (!text::is_alpha(ch.c)) return std::nullopt;
      k += ch.len;
      ++n;
    }
    if (n < 2) return std::nullopt;
  }
  return host;
}

namespace {

// The part before "@" in a web address's authority ("https://bank.example@evil.example/"),
// which reads like a host to a person but only names a user; none without one.
std::optional<std::string> user_part(std::string_view target) {
  const std::string lowered = plattform::to_lower(text::trim(target));
  std::string_view rest = lowered;
  if (rest.starts_with("https://")) rest.remove_prefix(8);
  else if (rest.starts_with("http://")) rest.remove_prefix(7);
  else return std::nullopt;
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?\\#"));
  const auto at = authority.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(authority.substr(0, at));
}

}  // namespace

std::optional<std::pair<std::string, std::string>> misleading_link(std::string_view link_text,
                                                                   std::string_view target) {
  // Whatever the text says: a target whose visible start is not its host is always asked about.
  if (std::optional<std::string> user = user_part(target)) {
    const std::string_view written = text::trim(target);
    const std::string lowered = plattform::to_lower(written);
    const std::size_t skip = lowered.starts_with("https://") ? 8 : 7;
    std::optional<std::string> opens = host_of(std::string_view(lowered).substr(skip));
    return std::pair{user->empty() ? std::string(written) : *user, opens ? *opens : std::string(written)};
  }
  std::string_view t = text::trim(link_text);
  while (!t.empty() && std::string_view("\"(<[").find(t.front()) != std::string_view::npos)
    t.remove_prefix(1);
  while (!t.empty() && std::string_view(".,;:!?)>]\"").find(t.back()) != std::string_view::npos)
    t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  for (std::size_t k = 0; k < t.size();) {
    const auto ch = text::char_at(t, k);
    if (plattform::unicode_space(ch.c)) return std::nullopt;
    k += ch.len;
  }
  const std::string rest = plattform::to_lower(t);
  std::optional<std::string> named;
  if (rest.starts_with("https://")) {
    named = host_of(std::string_view(rest).substr(8));
  } else if (rest.starts_with("http://")) {
    named = host_of(std::string_view(rest).substr(7));
  } else {
    const std::string_view before = std::string_view(rest).substr(0, rest.find_first_of("#/?"));
    if (before.find('@') != std::string_view::npos) return std::nullopt;
    named = host_of(rest);
    if (named && !rest.starts_with("www.")) {
      const std::string_view last = std::string_view(*named).substr(named->rfind('.') + 1);
      for (std::string_view e : kFileEndings)
        if (last == e) return std::nullopt;
    }
  }
  if (!named) return std::nullopt;
  const std::string_view written = text::trim(target);
  const std::string tgt = plattform::to_lower(written);
  std::optional<std::string> opens;
  if (tgt.starts_with("https://")) opens = host_of(std::string_view(tgt).substr(8));
  else if (tgt.starts_with("http://")) opens = host_of(std::string_view(tgt).substr(7));
  if (!opens) return std::pair{*named, std::string(written)};
  if (*opens == *named) return std::nullopt;
  if (opens->ends_with("." + *named)) return std::nullopt;
  if (named->ends_with("." + *opens)) return std::nullopt;
  return std::pair{*named, *opens};
}

}  // namespace postiva::html::link
