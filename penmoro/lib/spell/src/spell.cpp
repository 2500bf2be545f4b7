#include "penmoro/spell/spell.h"

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include <hunspell/hunspell.hxx>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "penmoro/doc/model.h"
#include "plattform/chars.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/job.h"

namespace penmoro::spell {
namespace {

bool on_main_thread() noexcept { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

std::string_view dictionary_name(plattform::Lang l) noexcept {
  switch (l) {
    case plattform::Lang::En: return "en_US";
    case plattform::Lang::De: return "de_DE";
    case plattform::Lang::Tr: return "tr_TR";
    case plattform::Lang::Pl: return "pl_PL";
  }
  return "de_DE";
}

// One loaded dictionary; `encoding` is empty for UTF-8 dictionaries.
struct Dictionary {
  std::unique_ptr<Hunspell> hunspell;
  std::string encoding;

  std::optional<std::string> to_dict(std::string_view utf8) const {
    if (encoding.empty()) return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out(static_cast<std::size_t>(u.length()) * 4 + 4, '\0');
    UConverter* conv = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) return std::nullopt;
    // A character the dictionary's code page lacks cannot be a word of it.
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()), u.getBuffer(), u.length(), &status);
    ucnv_close(conv);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
  }

  std::string from_dict(const std::string& bytes) const {
    if (encoding.empty()) return bytes;
    const icu::UnicodeString u(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.c_str());
    std::string out;
    u.toUTF8String(out);
    return out;
  }
};

using Loading = work::Job<std::unique_ptr<Dictionary>>;

struct Registry {
  std::array<std::unique_ptr<Dictionary>, 4> dicts;  // by Lang's number
  std::array<bool, 4> tried{};
  // A dictionary takes a noticeable moment to read (Turkish the longest): it is read beside
  // the window, which checks nothing in that language until it is there.
  std::array<std::shared_ptr<Loading>, 4> loading;
  std::vector<std::string> learned;
  bool learned_read = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

const std::vector<std::string>& learned_words() {
  Registry& r = registry();
  if (!r.learned_read) {
    if (const auto file = learned_file()) r.learned = read_learned(*file);
    r.learned_read = true;
  }
  return r.learned;
}

// Reads a dictionary; none when it is not installed. Any thread.
std::unique_ptr<Dictionary> load(plattform::Lang l) {
  const std::filesystem::path base = std::filesystem::path("/usr/share/hunspell") / dictionary_name(l);
  std::filesystem::path aff = base, dic = base;
  aff += ".aff";
  dic += ".dic";
  std::error_code ec;
  if (!std::filesystem::exists(aff, ec) || !std::filesystem::exists(dic, ec)) return nullptr;
  auto d = std::make_unique<Dictionary>();
  d->hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  const std::string enc = d->hunspell->get_dict_encoding();
  if (enc != "UTF-8" && enc != "utf-8") d->encoding = enc;
  return d;
}

// The dictionary of a language once read; none while it is read (see work::WAIT) or when it
// is missing.
Dictionary* dictionary(plattform::Lang l) {
  Registry& r = registry();
  const auto i = static_cast<std::size_t>(l);
  if (r.tried[i]) return r.dicts[i].get();
  if (!r.loading[i]) {
    r.loading[i] = std::make_shared<Loading>([l](const std::atomic<bool>&) { return load(l); });
    r.loading[i]->wait(work::WAIT);
  }
  if (!r.loading[i]->ended()) return nullptr;
  std::optional<std::unique_ptr<Dictionary>> read = std::exchange(r.loading[i], nullptr)->take();
  r.tried[i] = true;
  if (!read || !*read) return nullptr;
  std::unique_ptr<Dictionary> d = std::move(*read);
  for (const std::string& w : learned_words())
    if (auto b = d->to_dict(w)) d->hunspell->add(*b);
  r.dicts[i] = std::move(d);
  return r.dicts[i].get();
}

const char* icu_locale(plattform::Lang l) noexcept {
  switch (l) {
    case plattform::Lang::En: return "en_US";
    case plattform::Lang::De: return "de_DE";
    case plattform::Lang::Tr: return "tr_TR";
    case plattform::Lang::Pl: return "pl_PL";
  }
  return "de_DE";
}

}  // namespace

std::size_t byte_offset(std::string_view text, std::size_t chars) noexcept {
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == 0) return i;
    --chars;
  }
  return text.size();
}

std::vector<Range> check(std::string_view text, plattform::Lang lang) {
  std::vector<Range> out;
  if (!on_main_thread() || text.empty()) return out;
  Dictionary* d = dictionary(lang);
  if (d == nullptr) return out;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // UTF-16 offsets to character offsets; a final entry for the end.
  std::vector<std::size_t> chars;
  chars.reserve(static_cast<std::size_t>(u.length()) + 1);
  std::size_t c = 0;
  for (int32_t i = 0; i < u.length(); ++i) {
    chars.push_back(c);
    if (!U16_IS_LEAD(u.charAt(i)) || i + 1 >= u.length() || !U16_IS_TRAIL(u.charAt(i + 1))) ++c;
  }
  chars.push_back(c);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale(icu_locale(lang)), status));
  if (U_FAILURE(status)) return out;
  words->setText(u);
  int32_t start = words->first();
  for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
    const int32_t rule = words->getRuleStatus();
    // Letters only: numbers, punctuation, spaces and emoji are never misspelled.
    if (rule < UBRK_WORD_LETTER || rule >= UBRK_WORD_IDEO_LIMIT) continue;
    std::string word;
    u.tempSubStringBetween(start, end).toUTF8String(word);
    const auto bytes = d->to_dict(word);
    if (bytes && d->hunspell->spell(*bytes)) continue;
    out.emplace_back(chars[static_cast<std::size_t>(start)], chars[static_cast<std::size_t>(end)]);
  }
  return out;
}

std::vector<std::string> guesses(std::string_view word, plattform::Lang lang) {
  std::vector<std::string> out;
  if (!on_main_thread() || word.empty()) return out;
  Dictionary* d = dictionary(lang);
  if (d == nullptr) return out;
  const auto bytes = d->to_dict(word);
  if (!bytes) return out;
  for (const std::string& s : d->hunspell->suggest(*bytes)) {
    if (out.size() == MAX_GUESSES) break;
    out.push_back(d->from_dict(s));
  }
  return out;
}

plattform::Result<void> learn(std::string_view word) {
  if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "A word of one line is needed.");
  if (!on_main_thread()) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "The spelling check is busy.");
  const auto file = learned_file();
  auto kept = file ? append_learned(*file, word)
                   : plattform::Result<void>(plattform::fail_keyed(plattform::ErrorKind::NotFound,
                                                                    "There is no home folder to keep it in."));
  // Known for this run either way: the user asked for it, and is told it will not last.
  Registry& r = registry();
  learned_words();
  r.learned.emplace_back(word);
  for (auto& d : r.dicts)
    if (d)
      if (auto b = d->to_dict(word)) d->hunspell->add(*b);
  return kept;
}

std::optional<std::filesystem::path> learned_file() {
  const auto base = plattform::data_dir("tarvolo");
  if (!base) return std::nullopt;
  return *base / "penmoro" / "woerter.txt";
}

namespace {

std::vector<std::string> learned_lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.emplace_back(line);
    at = end + 1;
  }
  return out;
}

// Far above any list a person writes; a larger file is not read as one.
constexpr std::uint64_t kLearnedLimit = std::uint64_t{16} << 20;

}  // namespace

std::vector<std::string> read_learned(const std::filesystem::path& file) {
  auto text = plattform::read_file(file, kLearnedLimit);
  if (!text) return {};
  return learned_lines(*text);
}

plattform::Result<void> append_learned(const std::filesystem::path& file, std::string_view word) {
  // One word a line: a word with a line break could not be read back as itself.
  if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "A word of one line is needed.");
  return plattform::atomic_update(file, [&](std::string_view now) -> std::optional<std::string> {
    std::string out;
    for (const std::string& w : learned_lines(now)) {
      if (w == word) return std::nullopt;
      out += w;
      out += '\n';
    }
    out += word;
    out += '\n';
    return out;
  }, kLearnedLimit);
}

bool loading() {
  for (const auto& job : registry().loading)
    if (job) return true;
  return false;
}

void finish_loading() {
  for (const auto& job : registry().loading)
    if (job) job->wait();
}

bool installed(plattform::Lang lang) {
  if (!on_main_thread()) return false;
  Registry& r = registry();
  const auto i = static_cast<std::size_t>(lang);
  if (!r.tried[i]) {
    dictionary(lang);  // starts the reading
    if (r.loading[i]) r.loading[i]->wait();
  }
  return dictionary(lang) != nullptr;
}

void reset() {
  Registry& r = registry();
  r = Registry{};
}

std::uint64_t text_hash(std::string_view text) noexcept {
  std::string bytes(text);
  bytes.push_back('\xFF');
  return penmoro::doc::siphash13(bytes);
}

std::vector<Range> Speller::errors(std::string_view text) {
  if (!active) return {};
  return errors_in(text, lang);
}

std::vector<Range> Speller::errors(std::string_view text, const std::vector<Stretch>& stretches) {
  bool own = false;
  for (const Stretch& s : stretches) own = own || !s.tag.empty();
  if (!own) return errors(text);
  // Every language over the whole text, so that words keep their neighbours.
  std::vector<plattform::Lang> done;
  std::vector<Range> out;
  for (const Stretch& s : stretches) {
    const auto l = s.tag.empty() ? (active ? std::optional(lang) : std::nullopt) : lang_of(s.tag);
    if (!l || std::find(done.begin(), done.end(), *l) != done.end()) continue;
    done.push_back(*l);
    for (const Range& r : errors_in(text, *l))
      if (lang_at(stretches, r.first) == l) out.push_back(r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<plattform::Lang> Speller::lang_at(const std::vector<Stretch>& stretches, std::size_t offset) const {
  std::string_view tag;
  for (const Stretch& s : stretches) {
    tag = s.tag;
    if (offset < s.end) break;
  }
  if (tag.empty()) return active ? std::optional(lang) : std::nullopt;
  return lang_of(tag);
}

std::vector<Range> Speller::errors_in(std::string_view text, plattform::Lang l) {
  if (plattform::trim(text, plattform::Space::ascii).empty()) return {};
  // The speller's own language by the text alone; the others mixed in, as set_lang clears all.
  std::uint64_t h = text_hash(text);
  if (l != lang) h ^= (static_cast<std::uint64_t>(l) + 1) * 0x9E3779B97F4A7C15ull;
  auto it = cache.find(h);
  if (it == cache.end()) {
    std::vector<Range> found = check(text, l);
    // Not kept while the dictionary is still being read: the text is checked again then.
    if (registry().loading[static_cast<std::size_t>(l)]) return {};
    it = cache.emplace(h, std::move(found)).first;
  }
  if (ignored.empty()) return it->second;
  std::vector<Range> out;
  for (const Range& r : it->second) {
    const std::size_t b = byte_offset(text, r.first);
    const std::size_t e = byte_offset(text, r.second);
    if (!ignored.contains(std::string(text.substr(b, e - b)))) out.push_back(r);
  }
  return out;
}

void Speller::set_lang(plattform::Lang l) {
  if (l == lang) return;
  lang = l;
  cache.clear();
}

void Speller::follow(std::string_view tag) {
  const auto l = lang_of(tag);
  active = l.has_value();
  if (l) set_lang(*l);
}

std::optional<plattform::Lang> lang_of(std::string_view tag) noexcept {
  const std::string_view primary = tag.substr(0, std::min(tag.find_first_of("-_"), tag.size()));
  auto is = [&](std::string_view code) {
    if (primary.size() != code.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i)
      if ((primary[i] | 0x20) != code[i]) return false;
    return true;
  };
  if (is("de")) return plattform::Lang::De;
  if (is("en")) return plattform::Lang::En;
  if (is("tr")) return plattform::Lang::Tr;
  if (is("pl")) return plattform::Lang::Pl;
  return std::nullopt;
}

plattform::Result<void> Speller::learn(std::string_view word) {
  auto kept = penmoro::spell::learn(word);
  cache.clear();
  return kept;
}

}  // namespace penmoro::spell
