// Results of operations that users or the outside world can make fail.
// Errors are values with a kind and a one-line message; no exception leaves a module.
#pragma once

#include <string>
#include <utility>

#include <tl/expected.hpp>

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
  Failed,        // anything else
};

struct Error {
  ErrorKind kind = ErrorKind::Failed;
  std::string message;  // one line, for the user
};

template <class T>
using Result = tl::expected<T, Error>;

inline tl::unexpected<Error> fail(ErrorKind kind, std::string message) {
  return tl::unexpected<Error>(Error{kind, std::move(message)});
}

// Maps an errno value to the nearest kind.
ErrorKind kind_of_errno(int err);

}  // namespace plattform
