#include "installer/signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "installer/signing_key.h"
#include "plattform/json.h"

namespace installer {

namespace fs = std::filesystem;
using plattform::ErrorKind;
using plattform::fail;

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string to_hex(const unsigned char* p, std::size_t n) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += DIGITS[p[i] >> 4];
    out += DIGITS[p[i] & 15];
  }
  return out;
}

bool from_hex(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

tl::unexpected<plattform::Error> unsigned_archive() {
  return fail(ErrorKind::Damaged, "The installer is not signed. Please download Tarvolo again.",
              "The installer is not signed. Please download Tarvolo again.");
}

}  // namespace

std::string_view trusted_key() noexcept { return SIGNING_PUBLIC_KEY; }

plattform::Result<std::string> sign_manifest(std::string_view manifest, const fs::path& key_file) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(key_file.c_str(), "rb"), &std::fclose);
  if (!file) return plattform::fail_keyed(ErrorKind::NotFound, "The signing key cannot be read: {}", {key_file.string()});
  std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
    return plattform::fail_keyed(ErrorKind::Invalid, "The signing key is no Ed25519 private key: {}", {key_file.string()});
  unsigned char pub[32];
  std::size_t pub_len = sizeof pub;
  unsigned char sig[64];
  std::size_t sig_len = sizeof sig;
  std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
  if (EVP_PKEY_get_raw_public_key(key.get(), pub, &pub_len) != 1 ||
      EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), sig, &sig_len, reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) != 1)
    return plattform::fail_keyed(ErrorKind::Failed, "The manifest could not be signed.");
  return nlohmann::json{{"key", to_hex(pub, pub_len)}, {"signature", to_hex(sig, sig_len)}}.dump() + "\n";
}

plattform::Result<void> verify_manifest(std::string_view manifest, std::string_view signature, std::string_view key) {
  auto json = plattform::parse_strict_json(signature, 2);
  if (!json || !json->is_object() || !json->contains("key") || !(*json)["key"].is_string() ||
      !json->contains("signature") || !(*json)["signature"].is_string())
    return unsigned_archive();
  const std::string signer = (*json)["key"].get<std::string>();
  std::string raw_key, raw_sig;
  if (!from_hex(key, raw_key) || raw_key.size() != 32) return plattform::fail_keyed(ErrorKind::Failed, "The installer has no valid key.");
  if (signer != key)
    return fail(ErrorKind::Damaged,
                "The installer was signed with another key than Tarvolo's. Please download Tarvolo from its makers.",
                "The installer was signed with another key than Tarvolo's. Please download Tarvolo from its makers.");
  auto changed = [] {
    return fail(ErrorKind::Damaged, "The installer's table of contents was changed after it was signed.",
                "The installer's table of contents was changed after it was signed.");
  };
  if (!from_hex((*json)["signature"].get<std::string>(), raw_sig) || raw_sig.size() != 64) return changed();
  std::unique_ptr<EVP_PKEY, KeyFree> pkey(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(raw_key.data()), raw_key.size()));
  std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
    return plattform::fail_keyed(ErrorKind::Failed, "The installer has no valid key.");
  if (EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(raw_sig.data()), raw_sig.size(),
                       reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) != 1)
    return changed();
  return {};
}

}  // namespace installer
