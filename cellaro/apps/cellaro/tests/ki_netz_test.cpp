// The assistant's way to the service through the window's account: without a sign-in both
// requests fail with a sentence in the window's language, and no request leaves the machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ki/netz.h"
#include "plattform/lang.h"

namespace ki {
namespace {

namespace fs = std::filesystem;

// A keyring that holds no sign-in.
struct NoSecrets : konto::store::Secrets {
  plattform::Result<std::optional<konto::store::Saved>> load(const std::string&) override { return std::nullopt; }
  plattform::Result<void> save(const std::string&, const konto::store::Saved&) override { return {}; }
  plattform::Result<void> remove(const std::string&) override { return {}; }
};

TEST(KiNetz, WithoutASignInBothRequestsFailWithASentence) {
  plattform::set_interface_lang(plattform::Lang::En);
  const fs::path dir = fs::path(testing::TempDir()) / ("ki_netz_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    konto::Options o;
    o.auto_sign_in = false;
    auto netz = ki::netz(konto::Konto::in_dir({"cellaro", "Cellaro", "1.0.0"}, dir, std::make_shared<NoSecrets>(), o));
    auto on = netz.an();
    ASSERT_FALSE(on);
    EXPECT_EQ(on.error(), (plattform::Error{plattform::ErrorKind::SignedOut, "Please sign in to Orbela again.", "Please sign in to Orbela again."}));
    auto answer = netz.runde(nlohmann::json{{"messages", nlohmann::json::array()}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), (plattform::Error{plattform::ErrorKind::SignedOut, "Please sign in to Orbela again.", "Please sign in to Orbela again."}));
  }
  plattform::set_interface_lang(plattform::Lang::De);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ki
