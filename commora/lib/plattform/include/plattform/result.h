// Results of operations that users or the outside world can make fail.
// Errors are values with a kind and a one-line message; no exception leaves a module.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/format.h"  // fill, which a failure's words are made with

namespace plattform {

enum class ErrorKind {
  NotFound,      // a file, folder or program that is not there
  Permission,    // access refused
  Exists,        // something is in the way
  Io,            // reading or writing failed
  Invalid,       // the input is malformed
  TooLarge,      // a limit was hit
  Timeout,       // a deadline passed
  Closed,        // the other end went away
  Unavailable,   // a service is absent or locked
  Cancelled,     // the user called it off
  WindowSystem,  // no display, or the window system refused
  Graphics,      // the graphics driver failed
  Damaged,       // a file that is broken or not of the kind it claims
  Password,      // a file protected with a password we cannot remove
  OldFormat,     // a file in an older format that is not read
  // Structured text (JSON) that does not read as the record asked for, told apart for
  // callers that answer each differently.
  Syntax,        // not well-formed at all
  Shape,         // well-formed, but a value of the wrong type or count
  MissingKey,    // a field the record needs is absent
  RepeatedKey,   // a field given twice in one object
  BadNumber,     // a number out of the field's range
  // A network service, told apart for callers that offer a retry, a sign-in or nothing.
  Offline,       // the service cannot be reached
  Refused,       // the service answered, and said no
  SignedOut,     // the request needs an account that is not signed in
  NoMailbox,     // the account has no mailbox yet
  Failed,        // anything else
};

// A failure whose words may be chosen where it is shown: `key` names a catalogue text whose
// placeholders `args` fill in order. `message` is the same text in the language in force when
// the failure was made (or the only text, when `key` is empty), for logs and simple callers.
struct Error {
  Error() = default;
  Error(ErrorKind k, std::string text, std::string text_key = {}, std::vector<std::string> text_args = {})
      : kind(k), message(std::move(text)), key(std::move(text_key)), args(std::move(text_args)) {}

  ErrorKind kind = ErrorKind::Failed;
  std::string message;  // one line, for the user
  std::string key;
  std::vector<std::string> args;
  bool operator==(const Error&) const = default;
};

template <class T>
using Result = tl::expected<T, Error>;

inline tl::unexpected<Error> fail(ErrorKind kind, std::string message, std::string key = {},
                                  std::vector<std::string> args = {}) {
  return tl::unexpected<Error>(Error{kind, std::move(message), std::move(key), std::move(args)});
}

// A failure of our own under the catalogue key `key`, whose placeholders `args` fill in order;
// its message is the key filled (English, for logs and callers without a catalogue). Where it
// is shown, the catalogue words it in the language of that moment.
inline Error keyed_error(ErrorKind kind, std::string_view key, std::vector<std::string> args = {}) {
  std::string text = fill(key, args);
  return Error{kind, std::move(text), std::string(key), std::move(args)};
}

inline tl::unexpected<Error> fail_keyed(ErrorKind kind, std::string_view key, std::vector<std::string> args = {}) {
  return tl::unexpected<Error>(keyed_error(kind, key, std::move(args)));
}

// A failure in words that come from outside the suite (a server's own message, a library's
// text): no key to word again, so it is shown as it stands in any language.
inline Error outside_words(ErrorKind kind, std::string text) { return Error{kind, std::move(text)}; }

inline tl::unexpected<Error> fail_outside(ErrorKind kind, std::string text) {
  return tl::unexpected<Error>(outside_words(kind, std::move(text)));
}

// The kind's name in the code ("Damaged"), for logs and test output.
std::string_view kind_name(ErrorKind kind) noexcept;

// "Damaged: The file is damaged …": for logs and test output, never for the user.
std::ostream& operator<<(std::ostream& out, const Error& error);

// Maps an errno value to the nearest kind.
ErrorKind kind_of_errno(int err);

}  // namespace plattform
