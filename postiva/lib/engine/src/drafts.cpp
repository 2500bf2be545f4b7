// The drafts file: where it lives, its exact JSON shape, the all-or-nothing reader and the
// atomic, private writer.
#include "postiva/engine/drafts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <system_error>

#include <unicode/uchar.h>

#include <nlohmann/json.hpp>

#include "plattform/catalogue.h"
#include "plattform/chars.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/format.h"
#include "plattform/lang.h"
#include "plattform/log.h"
#include "plattform/utf8.h"
#include "plattform/json.h"

namespace postiva::model {

namespace {

using plattform::ErrorKind;
using plattform::Result;
using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

constexpr std::string_view drafts_log = "postiva::drafts";

// What the reader says of a file of the wrong shape; "{}" is the field's name.
constexpr plattform::TextRow ROWS[] = {
    {"missing \"{}\"", "„{}“ fehlt", "missing \"{}\"", "\"{}\" eksik", "brak „{}”"},
    {"\"{}\" is not a text", "„{}“ ist kein Text", "\"{}\" is not a text", "\"{}\" bir metin değil", "„{}” nie jest tekstem"},
    {"\"{}\" is not a boolean", "„{}“ ist kein Wahrheitswert", "\"{}\" is not a boolean", "\"{}\" bir mantıksal değer değil",
     "„{}” nie jest wartością logiczną"},
    {"\"{}\" is out of range", "„{}“ liegt außerhalb des Bereichs", "\"{}\" is out of range", "\"{}\" aralığın dışında",
     "„{}” jest poza zakresem"},
    {"\"{}\" is not an integer", "„{}“ ist keine ganze Zahl", "\"{}\" is not an integer", "\"{}\" bir tam sayı değil",
     "„{}” nie jest liczbą całkowitą"},
    {"\"{}\" is negative", "„{}“ ist negativ", "\"{}\" is negative", "\"{}\" negatif", "„{}” jest ujemne"},
    {"\"{}\" is not a known word", "„{}“ ist kein bekanntes Wort", "\"{}\" is not a known word", "\"{}\" bilinen bir sözcük değil",
     "„{}” nie jest znanym słowem"},
    {"\"{}\" is not a list", "„{}“ ist keine Liste", "\"{}\" is not a list", "\"{}\" bir liste değil", "„{}” nie jest listą"},
    {"\"{}\" is not an object", "„{}“ ist kein Objekt", "\"{}\" is not an object", "\"{}\" bir nesne değil",
     "„{}” nie jest obiektem"},
    {"a person is not an object", "eine Person ist kein Objekt", "a person is not an object", "bir kişi nesne değil",
     "osoba nie jest obiektem"},
    {"an upload is not an object", "ein Upload ist kein Objekt", "an upload is not an object", "bir yükleme nesne değil",
     "przesłany plik nie jest obiektem"},
    {"a draft is not an object", "ein Entwurf ist kein Objekt", "a draft is not an object", "bir taslak nesne değil",
     "wersja robocza nie jest obiektem"},
    {"the drafts are not a list", "die Entwürfe sind keine Liste", "the drafts are not a list", "taslaklar bir liste değil",
     "wersje robocze nie są listą"},
};

// A file of the wrong shape, in the words of the language in force; `field` fills the "{}".
tl::unexpected<plattform::Error> refuse(ErrorKind kind, std::string_view key, std::string_view field = {}) {
  std::string_view text = key;
  for (const plattform::TextRow& r : ROWS)
    if (r.key == key) text = r.in(plattform::interface_lang());
  std::vector<std::string> args;
  if (!field.empty()) args.emplace_back(field);
  std::string said = plattform::fill(text, args);
  return tl::unexpected(plattform::Error{kind, std::move(said), std::string(key), std::move(args)});
}
// Drafts are text only; a file far beyond this is not ours.
constexpr std::uint64_t max_drafts_file = 64ull << 20;
// array > draft > list > person is as deep as the shape goes; unknown keys may nest a little.
constexpr std::size_t max_drafts_depth = 16;

template <class E>
struct EnumWord {
  E value;
  std::string_view word;
};

constexpr std::array<EnumWord<Importance>, 3> importance_words{{
    {Importance::Low, "Low"}, {Importance::Normal, "Normal"}, {Importance::High, "High"}}};
constexpr std::array<EnumWord<ReferenceKind>, 3> reference_words{{
    {ReferenceKind::Reply, "Reply"}, {ReferenceKind::ReplyAll, "ReplyAll"}, {ReferenceKind::Forward, "Forward"}}};

template <class E, std::size_t N>
std::string_view word_of(const std::array<EnumWord<E>, N>& words, E value) {
  for (const auto& w : words) {
    if (w.value == value) return w.word;
  }
  return words[0].word;
}

bool stem_char(char32_t c) {
  if (c == U'@' || c == U'.' || c == U'-' || c == U'_') return true;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

// [SECTION] Writing

ordered person_json(const Person& p) {
  ordered o = ordered::object();
  o["name"] = p.name;
  o["address"] = p.address;
  return o;
}

ordered people_json(const std::vector<Person>& people) {
  ordered a = ordered::array();
  for (const Person& p : people) a.push_back(person_json(p));
  return a;
}

ordered draft_json(const Draft& d) {
  ordered o = ordered::object();
  o["id"] = d.id;
  o["mailbox_id"] = d.mailbox_id;
  o["from"] = d.from;
  o["to"] = people_json(d.to);
  o["cc"] = people_json(d.cc);
  o["bcc"] = people_json(d.bcc);
  o["subject"] = d.subject;
  o["text"] = d.text;
  ordered uploads = ordered::array();
  for (const Upload& u : d.attachments) {
    ordered up = ordered::object();
    up["id"] = u.id;
    up["name"] = u.name;
    up["size"] = u.size;
    uploads.push_back(std::move(up));
  }
  o["attachments"] = std::move(uploads);
  if (d.reference) {
    ordered r = ordered::object();
    r["message_id"] = d.reference->message_id;
    r["kind"] = word_of(reference_words, d.reference->kind);
    o["reference"] = std::move(r);
  } else {
    o["reference"] = nullptr;
  }
  o["importance"] = word_of(importance_words, d.importance);
  if (d.send_at) o["send_at"] = *d.send_at;
  else o["send_at"] = nullptr;
  o["receipt"] = d.receipt;
  o["no_signature"] = d.no_signature;
  o["keep_attachments"] = d.keep_attachments;
  o["changed"] = d.changed;
  // Written only for a mail on its way, so that every other draft has the file's plain shape.
  if (!d.client_id.empty()) o["client_id"] = d.client_id;
  return o;
}

// [SECTION] Reading: every accessor fails on the first value that is not exactly right.

Result<const json*> member(const json& object, const char* key, bool required) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) return refuse(ErrorKind::MissingKey, "missing \"{}\"", key);
    return nullptr;
  }
  return &*it;
}

Result<const json*> required(const json& object, const char* key) { return member(object, key, true); }

Result<std::string> text_of(const json& object, const char* key) {
  auto v = required(object, key);
  if (!v) return tl::unexpected(v.error());
  if (!(*v)->is_string()) return refuse(ErrorKind::Shape, "\"{}\" is not a text", key);
  return (*v)->get<std::string>();
}

Result<bool> flag_of(const json& object, const char* key) {
  auto v = required(object, key);
  if (!v) return tl::unexpected(v.error());
  if (!(*v)->is_boolean()) return refuse(ErrorKind::Shape, "\"{}\" is not a boolean", key);
  return (*v)->get<bool>();
}

Result<std::int64_t> time_value(const json& v, const char* key) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return refuse(ErrorKind::BadNumber, "\"{}\" is out of range", key);
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return refuse(ErrorKind::Shape, "\"{}\" is not an integer", key);
}

Result<std::uint64_t> size_value(const json& v, const char* key) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  if (v.is_number_integer()) return refuse(ErrorKind::BadNumber, "\"{}\" is negative", key);
  return refuse(ErrorKind::Shape, "\"{}\" is not an integer", key);
}

template <class E, std::size_t N>
Result<E> word_value(const json& object, const char* key, const std::array<EnumWord<E>, N>& words) {
  auto t = text_of(object, key);
  if (!t) return tl::unexpected(t.error());
  for (const auto& w : words) {
    if (w.word == *t) return w.value;
  }
  return refuse(ErrorKind::Shape, "\"{}\" is not a known word", key);
}

// `what` is the key of the row that says so.
Result<const json*> object_at(const json& v, std::string_view what, std::string_view field = {}) {
  if (!v.is_object()) return refuse(ErrorKind::Shape, what, field);
  return &v;
}

Result<std::vector<Person>> people_of(const json& object, const char* key) {
  auto v = required(object, key);
  if (!v) return tl::unexpected(v.error());
  if (!(*v)->is_array()) return refuse(ErrorKind::Shape, "\"{}\" is not a list", key);
  std::vector<Person> people;
  for (const json& item : **v) {
    auto o = object_at(item, "a person is not an object");
    if (!o) return tl::unexpected(o.error());
    auto name = text_of(item, "name");
    if (!name) return tl::unexpected(name.error());
    auto address = text_of(item, "address");
    if (!address) return tl::unexpected(address.error());
    people.push_back({std::move(*name), std::move(*address)});
  }
  return people;
}

Result<std::vector<Upload>> uploads_of(const json& object) {
  auto v = required(object, "attachments");
  if (!v) return tl::unexpected(v.error());
  if (!(*v)->is_array()) return refuse(ErrorKind::Shape, "\"{}\" is not a list", "attachments");
  std::vector<Upload> uploads;
  for (const json& item : **v) {
    auto o = object_at(item, "an upload is not an object");
    if (!o) return tl::unexpected(o.error());
    auto id = text_of(item, "id");
    if (!id) return tl::unexpected(id.error());
    auto name = text_of(item, "name");
    if (!name) return tl::unexpected(name.error());
    auto size = required(item, "size");
    if (!size) return tl::unexpected(size.error());
    auto bytes = size_value(**size, "size");
    if (!bytes) return tl::unexpected(bytes.error());
    uploads.push_back({std::move(*id), std::move(*name), *bytes});
  }
  return uploads;
}

Result<std::optional<Reference>> reference_of(const json& object) {
  auto v = member(object, "reference", false);
  if (!v) return tl::unexpected(v.error());
  if (*v == nullptr || (*v)->is_null()) return std::optional<Reference>{};
  auto o = object_at(**v, "\"{}\" is not an object", "reference");
  if (!o) return tl::unexpected(o.error());
  auto id = text_of(**v, "message_id");
  if (!id) return tl::unexpected(id.error());
  auto kind = word_value(**v, "kind", reference_words);
  if (!kind) return tl::unexpected(kind.error());
  return std::optional<Reference>(Reference{std::move(*id), *kind});
}

Result<std::optional<Time>> send_at_of(const json& object) {
  auto v = member(object, "send_at", false);
  if (!v) return tl::unexpected(v.error());
  if (*v == nullptr || (*v)->is_null()) return std::optional<Time>{};
  auto t = time_value(**v, "send_at");
  if (!t) return tl::unexpected(t.error());
  return std::optional<Time>(*t);
}

// Reads one field into the draft, or hands the first fault on.
#define DRAFT_FIELD(field, expr)             \
  do {                                       \
    auto got = (expr);                       \
    if (!got) return tl::unexpected(got.error()); \
    d.field = std::move(*got);               \
  } while (false)

Result<Draft> draft_of(const json& item) {
  auto o = object_at(item, "a draft is not an object");
  if (!o) return tl::unexpected(o.error());
  Draft d;
  DRAFT_FIELD(id, text_of(item, "id"));
  DRAFT_FIELD(mailbox_id, text_of(item, "mailbox_id"));
  DRAFT_FIELD(from, text_of(item, "from"));
  DRAFT_FIELD(to, people_of(item, "to"));
  DRAFT_FIELD(cc, people_of(item, "cc"));
  DRAFT_FIELD(bcc, people_of(item, "bcc"));
  DRAFT_FIELD(subject, text_of(item, "subject"));
  DRAFT_FIELD(text, text_of(item, "text"));
  DRAFT_FIELD(attachments, uploads_of(item));
  DRAFT_FIELD(reference, reference_of(item));
  DRAFT_FIELD(importance, word_value(item, "importance", importance_words));
  DRAFT_FIELD(send_at, send_at_of(item));
  DRAFT_FIELD(receipt, flag_of(item, "receipt"));
  DRAFT_FIELD(no_signature, flag_of(item, "no_signature"));
  DRAFT_FIELD(keep_attachments, flag_of(item, "keep_attachments"));
  auto changed = required(item, "changed");
  if (!changed) return tl::unexpected(changed.error());
  DRAFT_FIELD(changed, time_value(**changed, "changed"));
  if (item.contains("client_id")) DRAFT_FIELD(client_id, text_of(item, "client_id"));
  return d;
}

#undef DRAFT_FIELD

// [SECTION] The file

// The folder holds mail the service refused: only the user may enter it.
void make_private_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
      ::chmod(folder.c_str(), 0700);
  }
}

// The replacement keeps the target's mode, so the target is made private before it is
// replaced (and made, empty, when it is new: then true, and the caller removes it again when
// the write fails, so that no empty file stands for drafts that were never written).
bool make_private_file(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & 077) != 0)
    ::chmod(file.c_str(), 0600);
  return false;
}

}  // namespace

std::span<const plattform::TextRow> drafts_rows() noexcept { return ROWS; }

std::optional<std::string> drafts_stem(std::string_view account) {
  const std::string lower = plattform::to_lower(plattform::trim(account));
  std::string stem;
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t begin = pos;
    const char32_t c = plattform::next_char(lower, pos);
    if (c != 0xFFFD && stem_char(c)) stem.append(lower, begin, pos - begin);
    else stem.push_back('_');
  }
  const std::size_t first = stem.find_first_not_of('.');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = stem.find_last_not_of('.');
  return stem.substr(first, last - first + 1);
}

std::optional<std::filesystem::path> drafts_path(std::string_view account) {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if ((home == nullptr || *home == '\0') && (config == nullptr || *config != '/')) return std::nullopt;
  auto stem = drafts_stem(account);
  if (!stem) return std::nullopt;
  return plattform::config_dir("Postiva") / "drafts" / (*stem + ".json");
}

Result<std::string> drafts_to_json(const std::vector<Draft>& drafts) {
  ordered all = ordered::array();
  for (const Draft& d : drafts) all.push_back(draft_json(d));
  try {
    return all.dump(2);
  } catch (const std::exception& e) {
    return plattform::fail_outside(ErrorKind::Invalid, e.what());
  }
}

Result<std::vector<Draft>> drafts_from_json(std::string_view text) {
  auto doc = plattform::parse_strict_json(text, max_drafts_depth);
  if (!doc) return tl::unexpected(doc.error());
  if (!doc->is_array()) return refuse(ErrorKind::Shape, "the drafts are not a list");
  std::vector<Draft> drafts;
  drafts.reserve(doc->size());
  for (const json& item : *doc) {
    auto d = draft_of(item);
    if (!d) return tl::unexpected(d.error());
    drafts.push_back(std::move(*d));
  }
  return drafts;
}

Result<void> keep_drafts(std::string_view account, const std::vector<Draft>& drafts) {
  auto path = drafts_path(account);
  if (!path) return {};
  if (drafts.empty()) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    return {};
  }
  auto text = drafts_to_json(drafts);
  if (!text) {
    plattform::log::warn(drafts_log, "drafts: {}", text.error().message);
    return tl::unexpected(text.error());
  }
  make_private_folder(path->parent_path());
  const bool made = make_private_file(*path);
  // A temporary file and a rename: a failed write leaves the earlier drafts as they were.
  auto written = plattform::atomic_write(*path, *text);
  if (!written) {
    plattform::log::warn(drafts_log, "{}: {}", path->string(), written.error().message);
    if (made) {
      std::error_code ec;
      std::filesystem::remove(*path, ec);
    }
  }
  return written;
}

std::vector<Draft> kept_drafts(std::string_view account) {
  auto path = drafts_path(account);
  if (!path) return {};
  auto text = plattform::read_file(*path, max_drafts_file);
  if (!text) return {};
  auto drafts = drafts_from_json(*text);
  if (!drafts) {
    plattform::log::info(drafts_log, "{}: {}", path->string(), drafts.error().message);
    return {};
  }
  return std::move(*drafts);
}

}  // namespace postiva::model
