// The kept bar: built once per language and recent files, its items following the states of
// each frame, and the strip taking a kept bar's changes by its revision.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menue/kept.h"
#include "menue/leiste.h"

namespace menue {
namespace {

using plattform::Lang;

// A program's state: the status of each id, asked by the kept bar.
struct Window {
  std::map<std::string, appkit::Status> states;
  int built = 0;

  Bar build(const Sources& s) {
    ++built;
    Bar b;
    b.name = "Test";
    b.lang = s.lang;
    auto follow = [](Entry e, Follows f) {
      std::get<Item>(e.v).follows = f;
      return e;
    };
    std::vector<Entry> recent;
    for (const std::string& t : s.texts) recent.push_back(item("file.recent", t));
    b.menus.push_back(Menu{word("Edit", s.lang),
                           {follow(item("none", "None", KeyEquivalent{Key::n}), Follows::None),
                            follow(item("enabled", "Enabled", KeyEquivalent{Key::e}), Follows::Enabled),
                            follow(item("checked", "Checked"), Follows::Checked),
                            submenu("More", {follow(item("both", "Both", KeyEquivalent{Key::b}), Follows::Both)}),
                            submenu("Open Recent", std::move(recent))}});
    return b;
  }
  const Bar& frame(KeptBar& kept, const Sources& s) {
    return kept.get(s, [&] { return build(s); }, [this](const char* id) { return states[id]; });
  }
};

const Item* find(const std::vector<Entry>& entries, std::string_view id) {
  for (const Entry& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v); it != nullptr && it->id == id) return it;
    if (const auto* sub = std::get_if<Submenu>(&e.v))
      if (const Item* in = find(sub->entries, id)) return in;
  }
  return nullptr;
}

TEST(KeptBar, ItemsFollowTheStatesTheyAreMarkedFor) {
  struct Case {
    const char* id;
    bool enabled;                  // after the states became disabled and on
    std::optional<bool> checked;
  };
  Window w;
  KeptBar kept;
  w.frame(kept, {Lang::En, {}});
  for (const char* id : {"none", "enabled", "checked", "both"}) w.states[id] = {false, true};
  const Bar& b = w.frame(kept, {Lang::En, {}});
  for (const Case& c : {Case{"none", true, std::nullopt}, Case{"enabled", false, std::nullopt},
                        Case{"checked", true, true}, Case{"both", false, true}}) {
    const Item* it = find(b.menus[0].entries, c.id);
    ASSERT_NE(it, nullptr) << c.id;
    EXPECT_EQ(it->enabled, c.enabled) << c.id;
    EXPECT_EQ(it->checked, c.checked) << c.id;
  }
  w.states["both"] = {true, false};
  EXPECT_TRUE(find(w.frame(kept, {Lang::En, {}}).menus[0].entries, "both")->enabled);
  EXPECT_EQ(find(w.frame(kept, {Lang::En, {}}).menus[0].entries, "both")->checked, false);
  EXPECT_EQ(w.built, 1);
}

TEST(KeptBar, BuiltAgainOnlyWhenTheLanguageOrTheTextsChange) {
  Window w;
  KeptBar kept;
  std::vector<std::string> recent{"/a/one.pptx"};
  for (int i = 0; i < 200; ++i) {
    w.states["both"] = {i % 2 == 0, i % 3 == 0};  // states change, the bar's make-up does not
    w.frame(kept, {Lang::De, recent});
  }
  EXPECT_EQ(kept.builds(), 1u);
  EXPECT_EQ(w.built, 1);

  struct Step {
    Lang lang;
    std::vector<std::string> recent;
    const char* title;
    std::size_t recent_items;
  };
  for (const Step& s : {Step{Lang::Tr, {"/a/one.pptx"}, "Düzen", 1}, Step{Lang::Tr, {"/b/two.pptx", "/a/one.pptx"}, "Düzen", 2},
                        Step{Lang::Tr, {"/a/one.pptx", "/b/two.pptx"}, "Düzen", 2}, Step{Lang::En, {}, "Edit", 0}}) {
    const std::size_t before = kept.builds();
    const Bar& b = w.frame(kept, {s.lang, s.recent});
    EXPECT_EQ(kept.builds(), before + 1) << s.title;
    EXPECT_EQ(b.menus[0].title, s.title);
    const auto& sub = std::get<Submenu>(b.menus[0].entries.back().v);
    ASSERT_EQ(sub.entries.size(), s.recent_items) << s.title;
    for (std::size_t i = 0; i < s.recent_items; ++i) EXPECT_EQ(std::get<Item>(sub.entries[i].v).label, s.recent[i]);
  }
}

TEST(KeptBar, TheRevisionMovesOnWithAnyChangeAndOnlyThen) {
  Window w;
  KeptBar kept;
  const std::uint64_t first = w.frame(kept, {Lang::En, {}}).revision;
  EXPECT_NE(first, 0u);
  EXPECT_EQ(w.frame(kept, {Lang::En, {}}).revision, first);
  w.states["none"] = {false, true};  // an item that does not follow: the bar stays the same
  EXPECT_EQ(w.frame(kept, {Lang::En, {}}).revision, first);
  w.states["enabled"] = {false, std::nullopt};
  const std::uint64_t second = w.frame(kept, {Lang::En, {}}).revision;
  EXPECT_NE(second, first);
  EXPECT_EQ(w.frame(kept, {Lang::En, {}}).revision, second);
  EXPECT_NE(w.frame(kept, {Lang::De, {}}).revision, second);
  // Another kept bar never takes a revision this one had.
  KeptBar other;
  Window w2;
  EXPECT_NE(w2.frame(other, {Lang::En, {}}).revision, first);
  EXPECT_NE(w2.frame(other, {Lang::En, {}}).revision, second);
}

// The strip's shortcuts follow a kept bar's states: an item enabled in this frame answers its key.
TEST(KeptBar, TheStripsShortcutsFollowTheKeptStates) {
  const plattform::gui::Mods ctrl{.alt = false, .ctrl = true, .shift = false, .command = true, .altgr = false};
  plattform::gui::Context ctx{[] {}};
  const auto w1 = ViewportId::derive("kept", 1);
  auto press = [&](MenuBar& mb, Key k) {
    plattform::gui::RawInput in;
    in.events = {plattform::gui::Event::key_event(k, true, ctrl)};
    return mb.input(ctx, w1, in);
  };
  Window w;
  KeptBar kept;
  MenuBar mb;
  w.states["enabled"] = {false, std::nullopt};
  mb.remember(w.frame(kept, {Lang::En, {}}));
  EXPECT_TRUE(press(mb, Key::e).empty());
  w.states["enabled"] = {true, std::nullopt};
  mb.remember(w.frame(kept, {Lang::En, {}}));
  EXPECT_EQ(press(mb, Key::e), std::vector<std::string>{"enabled"});
  w.states["both"] = {false, std::nullopt};
  mb.remember(w.frame(kept, {Lang::En, {}}));
  EXPECT_TRUE(press(mb, Key::b).empty());
  EXPECT_EQ(press(mb, Key::n), std::vector<std::string>{"none"});
}

}  // namespace
}  // namespace menue
