// Pictures of message bodies: their keys, the decoding through the kit's decoder with the
// reduction of large pictures, and the cache that stays within its bytes and asks once per key.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "plattform/gui/loop.h"
#include "testsupport/eventually.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/pictures/pictures.h"

namespace postiva::ui::pictures_test {
namespace {

using harness::quick;

namespace gui = plattform::gui;

std::vector<std::uint8_t> png(int w, int h) {
  gui::Image img = gui::Image::filled(w, h, 200, 40, 10, 255);
  const auto path = std::filesystem::temp_directory_path() / ("postiva-pic-" + model::new_id() + ".png");
  EXPECT_TRUE(gui::write_png(img, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> out{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  return out;
}

TEST(PictureKeys, NameTheMessageAndTheSourceOfEachKind) {
  EXPECT_EQ(pictures::bare_cid("<<logo@x>>"), "logo@x");
  EXPECT_EQ(pictures::cid_key("m1", "logo@x"), "m1|cid:logo@x");
  EXPECT_EQ(pictures::remote_key("m1", "https://a.example/p.png"), "m1|https://a.example/p.png");
  const std::vector<std::uint8_t> three{1, 2, 3};
  EXPECT_EQ(pictures::data_hash(three), (1u * 131 + 2) * 131 + 3);
  EXPECT_EQ(pictures::data_key("m1", three), "m1|data:3:" + std::to_string((1u * 131 + 2) * 131 + 3));
  // Only the first 64 bytes count: two pictures that differ later share the hash, not the length.
  std::vector<std::uint8_t> a(100, 7), b(100, 7);
  b[80] = 9;
  EXPECT_EQ(pictures::data_key("m", a), pictures::data_key("m", b));
  b.push_back(1);
  EXPECT_NE(pictures::data_key("m", a), pictures::data_key("m", b));
  EXPECT_NE(pictures::data_key("m1", a), pictures::data_key("m2", a));
  // The hash wraps instead of overflowing into undefined behaviour.
  EXPECT_NO_FATAL_FAILURE(pictures::data_hash(std::vector<std::uint8_t>(64, 255)));
}

struct SizeCase {
  int w, h, kept_w, kept_h;
};

TEST(PictureSize, LargePicturesFitInside2048KeepingTheirShape) {
  const std::vector<SizeCase> cases = {
      {4000, 1000, 2048, 512}, {2048, 2048, 2048, 2048}, {2049, 10, 2048, 10},
      {10, 5000, 4, 2048},     {100000, 1, 2048, 1},     {640, 480, 640, 480},
  };
  for (const SizeCase& c : cases)
    EXPECT_EQ(pictures::kept_size(c.w, c.h), (pictures::Size{c.kept_w, c.kept_h})) << c.w << "x" << c.h;
}

TEST(PictureSize, ReductionAveragesTheSourcePixelsOfEachTargetPixel) {
  gui::Image src;
  src.width = 4;
  src.height = 2;
  // Left half black, right half white, on both rows.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 4; ++c) src.rgba.push_back(c == 3 ? 255 : (x < 2 ? 0 : 255));
  gui::Image out = pictures::reduce(src, {2, 1});
  ASSERT_EQ(out.rgba.size(), 8u);
  EXPECT_EQ(out.pixel(0, 0)[0], 0);
  EXPECT_EQ(out.pixel(1, 0)[0], 255);
  gui::Image mid = pictures::reduce(src, {1, 1});
  EXPECT_EQ(mid.pixel(0, 0)[0], 128);
  EXPECT_EQ(mid.pixel(0, 0)[3], 255);
}

TEST(PictureDecode, DecodesReducesAndRefusesWhatIsNoPicture) {
  const auto small = pictures::decode(png(3, 2));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 3);
  EXPECT_EQ(small->height, 2);
  EXPECT_EQ(small->pixel(2, 1)[0], 200);
  const auto wide = pictures::decode(png(4000, 1000));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 2048);
  EXPECT_EQ(wide->height, 512);
  EXPECT_EQ(wide->rgba.size(), std::size_t{2048} * 512 * 4);
  const std::string text = "Dies ist keine Grafik.";
  EXPECT_FALSE(pictures::decode(std::vector<std::uint8_t>(text.begin(), text.end())));
  auto cut = png(16, 16);
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(pictures::decode(cut));
}

gui::Image square(int side) { return gui::Image::filled(side, side, 1, 2, 3, 255); }

TEST(PictureCache, StaysWithinItsBytesLettingTheLeastRecentlyUsedGo) {
  pictures::Cache cache;
  cache.budget = 3 * 10 * 10 * 4;  // three pictures of 10 × 10
  pictures::step(cache, std::string("a@x"));
  for (const char* key : {"k1", "k2", "k3"}) {
    pictures::start(cache, key);
    pictures::store(cache, key, square(10));
    pictures::step(cache, std::string("a@x"));
    pictures::step(cache, std::string("a@x"));
  }
  ASSERT_NE(pictures::find(cache, "k1"), nullptr);  // k1 is now the most recently used
  pictures::step(cache, std::string("a@x"));
  pictures::step(cache, std::string("a@x"));
  pictures::store(cache, "k4", square(10));
  EXPECT_EQ(cache.bytes, 3u * 400);
  EXPECT_EQ(pictures::find(cache, "k2"), nullptr);
  EXPECT_NE(pictures::find(cache, "k1"), nullptr);
  EXPECT_NE(pictures::find(cache, "k3"), nullptr);
  EXPECT_NE(pictures::find(cache, "k4"), nullptr);
}

TEST(PictureCache, WhatThisStepShowsStaysEvenPastTheBudget) {
  pictures::Cache cache;
  cache.budget = 400;
  pictures::step(cache, std::string("a@x"));
  pictures::store(cache, "k1", square(10));
  pictures::store(cache, "k2", square(10));
  EXPECT_NE(pictures::find(cache, "k1"), nullptr);
  EXPECT_NE(pictures::find(cache, "k2"), nullptr);
  pictures::step(cache, std::string("a@x"));
  pictures::step(cache, std::string("a@x"));
  pictures::step(cache, std::string("a@x"));
  pictures::store(cache, "k3", square(10));
  EXPECT_EQ(cache.entries.size(), 1u);
  EXPECT_EQ(cache.bytes, 400u);
}

TEST(PictureCache, AnotherAccountOrASignOutEmptiesIt) {
  pictures::Cache cache;
  pictures::step(cache, std::string("a@x"));
  pictures::store(cache, "k", square(4));
  pictures::step(cache, std::string("a@x"));
  EXPECT_EQ(cache.entries.size(), 1u);
  pictures::step(cache, std::nullopt);
  EXPECT_TRUE(cache.entries.empty());
  EXPECT_EQ(cache.bytes, 0u);
  pictures::store(cache, "k", std::nullopt);
  pictures::step(cache, std::string("b@x"));
  EXPECT_TRUE(cache.entries.empty());
}

TEST(PictureCache, AConversationsPicturesGoWhenItClosesOrAnotherOpens) {
  pictures::Cache cache;
  const std::optional<std::string> a = std::string("p1/t-a"), b = std::string("p1/t-b");
  pictures::step(cache, std::string("a@x"), a);
  pictures::store(cache, "m1|cid:logo", square(10));
  pictures::step(cache, std::string("a@x"), a);
  EXPECT_NE(pictures::find(cache, "m1|cid:logo"), nullptr) << "still open, its pictures stay";
  pictures::step(cache, std::string("a@x"), b);
  EXPECT_TRUE(cache.entries.empty()) << "another conversation opened";
  EXPECT_EQ(cache.bytes, 0u);
  pictures::store(cache, "m2|cid:logo", square(10));
  pictures::step(cache, std::string("a@x"), std::nullopt);
  EXPECT_TRUE(cache.entries.empty()) << "the conversation closed";
  EXPECT_EQ(cache.bytes, 0u);
}

// A picture still on its way when its conversation closes is not kept when it arrives.
TEST(MailAppPicture, APictureArrivingAfterItsConversationClosedIsNotKept) {
  struct Case {
    const char* name;
    std::optional<std::string> then_open;  // the thread open when the answer arrives
    bool kept;
  };
  const std::vector<Case> cases = {
      {"the conversation stays open", "t-a", true},
      {"the conversation closed", std::nullopt, false},
      {"another conversation opened", "t-b", false},
  };
  const auto bytes = png(5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = MailApp::make(demo::Demo::sample(), Services{}, Prefs{}, [] {}, harness::epoch, quick());
    app->opened = OpenThread{"p1", "t-a", "eingang", "Betreff"};
    app->logic(harness::at(1));
    auto gate = std::make_shared<std::atomic<bool>>(false);
    auto fetch = [gate, bytes](backend::Backend&) -> backend::Result<backend::Bytes> {
      while (!gate->load()) std::this_thread::yield();
      return bytes;
    };
    EXPECT_EQ(app->picture("m1|data:1:1", fetch).state, pictures::State::Loading);
    if (c.then_open)
      app->opened->thread = *c.then_open;
    else
      app->opened.reset();
    app->logic(harness::at(2));
    *gate = true;
    ASSERT_TRUE(testsupport::eventually([&] {
      app->logic(harness::at(3));
      return app->worker.busy() == 0;
    }));
    app->logic(harness::at(4));
    const auto it = app->pictures.entries.find("m1|data:1:1");
    EXPECT_EQ(it != app->pictures.entries.end() && it->second.state == pictures::State::Ready, c.kept);
    EXPECT_EQ(app->pictures.bytes, c.kept ? 5u * 4 * 4 : 0u);
  }
}

TEST(MailAppPicture, AsksOncePerKeyAndEndsReadyOrFailed) {
  auto app = MailApp::make(demo::Demo::sample(), Services{}, Prefs{}, [] {}, harness::epoch, quick());
  // Started first: the start's account coming in empties the cache, and the pictures asked for
  // before it would go with it.
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(harness::at(0));
    return !app->starting;
  }));
  auto calls = std::make_shared<std::atomic<int>>(0);
  const auto bytes = png(5, 4);
  auto fetch = [calls, bytes](backend::Backend&) -> backend::Result<backend::Bytes> {
    ++*calls;
    return bytes;
  };
  EXPECT_EQ(app->picture("m|data:1:1", fetch).state, pictures::State::Loading);
  EXPECT_EQ(app->picture("m|data:1:1", fetch).state, pictures::State::Loading);
  auto text = [](backend::Backend&) -> backend::Result<backend::Bytes> { return backend::Bytes{'h', 'i'}; };
  app->picture("m|cid:text", text);
  auto missing = [](backend::Backend& b) { return b.remote_image("m", "https://a.example/x.png"); };
  app->picture("m|https://a.example/x.png", missing);
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(harness::at(1));
    return app->worker.busy() == 0 && app->pictures.entries.at("m|data:1:1").state != pictures::State::Loading &&
           app->pictures.entries.at("m|https://a.example/x.png").state != pictures::State::Loading &&
           app->pictures.entries.at("m|cid:text").state != pictures::State::Loading;
  }));
  EXPECT_EQ(calls->load(), 1);
  const pictures::Picture& ready = app->picture("m|data:1:1", fetch);
  EXPECT_EQ(ready.state, pictures::State::Ready);
  EXPECT_EQ(ready.width, 5);
  EXPECT_EQ(ready.height, 4);
  EXPECT_EQ(app->picture("m|cid:text", text).state, pictures::State::Failed);
  EXPECT_EQ(app->picture("m|https://a.example/x.png", missing).state, pictures::State::Failed);
  EXPECT_EQ(calls->load(), 1);
}

}  // namespace
}  // namespace postiva::ui::pictures_test
