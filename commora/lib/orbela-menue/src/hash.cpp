// The model hash: SipHash-1-3 with zero keys over every field of a bar, so that a changed
// label, flag or check state is noticed while an unchanged bar costs nothing further.
#include <cstring>

#include "menue/model.h"

namespace menue {
namespace {

class Sip13 {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    len_ += n;
    for (std::size_t i = 0; i < n; ++i) {
      tail_ |= static_cast<std::uint64_t>(p[i]) << (8 * ntail_);
      if (++ntail_ == 8) {
        block(tail_);
        tail_ = 0;
        ntail_ = 0;
      }
    }
  }
  void u8(std::uint8_t v) { bytes(&v, 1); }
  void flag(bool v) { u8(v ? 1 : 0); }
  void u64(std::uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, 8);
  }
  void text(std::string_view s) {
    bytes(s.data(), s.size());
    u8(0xFF);  // adjacent texts cannot merge
  }
  std::uint64_t finish() {
    block(tail_ | (static_cast<std::uint64_t>(len_ & 0xFF) << 56));
    v2_ ^= 0xFF;
    for (int i = 0; i < 3; ++i) round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }
  void round() {
    v0_ += v1_; v1_ = rotl(v1_, 13); v1_ ^= v0_; v0_ = rotl(v0_, 32);
    v2_ += v3_; v3_ = rotl(v3_, 16); v3_ ^= v2_;
    v0_ += v3_; v3_ = rotl(v3_, 21); v3_ ^= v0_;
    v2_ += v1_; v1_ = rotl(v1_, 17); v1_ ^= v2_; v2_ = rotl(v2_, 32);
  }
  void block(std::uint64_t m) {
    v3_ ^= m;
    round();
    v0_ ^= m;
  }
  // Keys k0 = k1 = 0.
  std::uint64_t v0_ = 0x736f6d6570736575ULL, v1_ = 0x646f72616e646f6dULL;
  std::uint64_t v2_ = 0x6c7967656e657261ULL, v3_ = 0x7465646279746573ULL;
  std::uint64_t tail_ = 0;
  std::size_t ntail_ = 0, len_ = 0;
};

void entries(Sip13& h, const std::vector<Entry>& list);

void entry(Sip13& h, const Entry& e) {
  h.u8(static_cast<std::uint8_t>(e.v.index()));
  if (const auto* it = std::get_if<Item>(&e.v)) {
    h.text(it->id);
    h.text(it->label);
    h.flag(it->key.has_value());
    if (it->key) {
      h.u8(static_cast<std::uint8_t>(it->key->key));
      h.flag(it->key->shift);
      h.flag(it->key->option);
      h.flag(it->key->control);
    }
    h.flag(it->as_key);
    h.flag(it->checked.has_value());
    if (it->checked) h.flag(*it->checked);
    h.flag(it->enabled);
    h.u8(static_cast<std::uint8_t>(it->clip));
  } else if (const auto* sub = std::get_if<Submenu>(&e.v)) {
    h.text(sub->title);
    entries(h, sub->entries);
  }
}

void entries(Sip13& h, const std::vector<Entry>& list) {
  h.u64(list.size());
  for (const Entry& e : list) entry(h, e);
}

}  // namespace

std::uint64_t hash(const Bar& bar) {
  Sip13 h;
  h.text(bar.name);
  h.u64(static_cast<std::uint64_t>(bar.lang));
  h.flag(bar.settings);
  h.u64(bar.menus.size());
  for (const Menu& m : bar.menus) {
    h.text(m.title);
    entries(h, m.entries);
  }
  entries(h, bar.help);
  return h.finish();
}

}  // namespace menue
