// An X display of a test's own (a private Xvfb), for tests whose windows must not meet those of
// tests running beside them on the shared display: typing tools send keys to whichever window
// has the focus, and windows mapped over another make it draw again.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace testsupport {

class OwnDisplay {
 public:
  // Starts Xvfb and points DISPLAY at it; nothing when Xvfb cannot start.
  static std::optional<OwnDisplay> start();
  OwnDisplay(OwnDisplay&& other) noexcept;
  OwnDisplay& operator=(OwnDisplay&&) = delete;
  OwnDisplay(const OwnDisplay&) = delete;
  // Puts DISPLAY back and ends the server. Close every window on it first: a connection whose
  // server goes away ends the program.
  ~OwnDisplay();

  const std::string& name() const { return name_; }

 private:
  OwnDisplay() = default;
  pid_t pid_ = -1;
  std::string name_;
  std::optional<std::string> shared_;
};

// A test fixture `Base` whose tests run on a display of their own. The windows must be closed
// by `Base::TearDown` (or before it) since the display goes after it.
template <class Base>
class OnOwnDisplay : public Base {
 protected:
  void SetUp() override {
    if (auto d = OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    own_.reset();
  }

 private:
  std::optional<OwnDisplay> own_;
};

}  // namespace testsupport
