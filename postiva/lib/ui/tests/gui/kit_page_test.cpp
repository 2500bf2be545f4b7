// Postiva's page of the kit's widgets rendered in a real window to PNGs for a person to look at:
// every widget and band inks its place in Postiva's own colours and sizes, and the series
// question fades in over a navy backdrop in a paper box.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit.h"
#include "look/items.h"
#include "mail_window.h"
#include "look/marks.h"
#include "look/paint.h"
#include "plattform/gui/inspect.h"
#include "testsupport/window.h"
#include "postiva/ui/theme.h"

namespace kit_page_test {
namespace {

namespace gui = plattform::gui;
namespace theme = postiva::ui::theme;
namespace kit_page = postiva::ui::kit_page;

constexpr gui::Color rgb(std::uint32_t v) {
  return gui::Color::rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

class KitPage : public postiva::ui::mail_window::Window {
 protected:
  void open_page(bool dialog) {
    open_window({kit_page::WIDTH, kit_page::HEIGHT}, [this, dialog](gui::Context& ctx) {
      return std::make_unique<galerie::App>(ctx, std::vector<galerie::Page>{kit_page::page(fonts_, dialog)}, 1);
    });
    run(4);
  }
  // The colour at a point of the last shot, within a small tolerance per channel.
  ::testing::AssertionResult shows(gui::Vec2 at, gui::Color want, const std::string& what) const {
    const std::uint8_t* p = last_shot_.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    if (std::abs(p[0] - want.r) <= 3 && std::abs(p[1] - want.g) <= 3 && std::abs(p[2] - want.b) <= 3)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " shows " << int{p[0]} << "," << int{p[1]} << "," << int{p[2]}
                                         << " instead of " << int{want.r} << "," << int{want.g} << "," << int{want.b};
  }
  // Whether the top row of pixels of the item, halfway across, shows the colour: a border one
  // point wide drawn inside the edge.
  ::testing::AssertionResult edge_shows(const gui::Rect& r, gui::Color want, const std::string& what) const {
    return shows({(r.min.x + r.max.x) / 2, r.min.y + 0.5f}, want, what);
  }
  // A point just inside the left edge of an item, at its middle height.
  static gui::Vec2 inside_left(const gui::Rect& r, float in) { return {r.min.x + in, (r.min.y + r.max.y) / 2}; }

};

TEST_F(KitPage, EveryWidgetAndBandInPostivasColoursAndSizes) {
  open_page(false);
  shot("postiva-kit");
  for (const std::string& path : look::items_under("kit/")) {
    if (path.ends_with("/rule")) continue;  // one point high: too thin for the share of ink
    EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(path), theme::PAPER), 0.005) << path;
  }
  EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {kit_page::WIDTH, kit_page::HEIGHT}}), std::vector<std::string>{});

  // Fills at rest, just inside the left edge where no text lies.
  const struct {
    const char* path;
    float in;
    gui::Color colour;
  } fills[] = {
      {"kit/Umbenennen", 5, rgb(0x152641)},
      {"kit/OK", 5, rgb(0x2A5F9E)},
      {"kit/Neue E-Mail", 5, rgb(0xC8861A)},
      {"kit/Trotzdem senden", 5, rgb(0xFFFDF9)},
      {"kit/Allen antworten", 3, rgb(0xFFFDF9)},     // quiet: no fill of its own
      {"kit/search", -28, rgb(0xEEEAE0)},            // sand left of its field while that has not the keyboard
      {"kit/Tag", 1, rgb(0xEEEAE0)},                 // the switch's track
      {"kit/Arbeitswoche", 5, rgb(0xFFFDF9)},        // the chosen segment's pill
      {"kit/error/notice", 4, rgb(0xF6E9E4)},
      {"kit/hint/notice", 4, rgb(0xF8EFDE)},
      {"kit/muted/notice", 4, rgb(0xF4F1EA)},
  };
  for (const auto& f : fills) EXPECT_TRUE(shows(inside_left(testsupport::item(f.path), f.in), f.colour, f.path));
  // Borders at rest, drawn inside the edge.
  EXPECT_TRUE(edge_shows(testsupport::item("kit/Trotzdem senden"), rgb(0xD5CDBB), "a secondary button"));
  EXPECT_TRUE(edge_shows(testsupport::item("kit/Löschen"), rgb(0xDCB7AC), "a danger button"));
  EXPECT_TRUE(edge_shows(testsupport::item("kit/Projekt"), rgb(0xD5CDBB), "an outlined badge"));
  // The separator and the checked box.
  const gui::Rect rule = testsupport::item("kit/rule");
  EXPECT_TRUE(shows({rule.min.x + 10, rule.min.y}, rgb(0xE5DFD2), "the separator"));
  const gui::Rect on = testsupport::item("kit/Bilder aus dem Internet anzeigen");
  EXPECT_TRUE(shows({on.min.x + 2, (on.min.y + on.max.y) / 2}, rgb(0x2A5F9E), "a checked box"));
  const gui::Rect off = testsupport::item("kit/Lesebestätigungen senden");
  EXPECT_TRUE(shows({off.min.x + 3, (off.min.y + off.max.y) / 2}, rgb(0xFFFFFF), "an unchecked box"));

  // Avatars: the circle of the address's colours, Postiva's category pairs.
  const char* addresses[] = {"ada@example.org", "zeynep@example.com.tr", "lukasz@example.pl", "jonas.meier@example.de",
                             "ilkay@example.com.tr", ""};
  for (int i = 0; i < 6; ++i) {
    const gui::Rect initials = testsupport::item("kit/avatar " + std::to_string(i));
    const gui::Vec2 centre = testsupport::centre(initials);
    const auto colours = theme::category(static_cast<std::int64_t>(look::avatar_index(addresses[i])));
    EXPECT_TRUE(shows({centre.x, centre.y + 15}, colours.soft, addresses[i]));
    EXPECT_GT(testsupport::ink(last_shot_, initials, colours.soft), 0.05) << "initials on " << addresses[i];
  }

  // Sizes.
  EXPECT_NEAR(testsupport::item("kit/Umbenennen").height(), 32, 0.01);
  EXPECT_NEAR(testsupport::item("kit/nur Symbol").width(), 28 + 15, 0.01) << "an icon and no text";
  EXPECT_NEAR(testsupport::item("kit/Antworten").height(), 30, 0.01) << "a menu row";
  EXPECT_GE(testsupport::item("kit/Antworten").width(), 190);
  EXPECT_NEAR(testsupport::item("kit/search").width(), 320 - 32 - 8, 0.01) << "its field, in a box 320 wide";
  EXPECT_NEAR(on.height(), 24, 0.01);
  EXPECT_NEAR(testsupport::item("kit/Projekt").height(), 20, 0.01);
  // Bands reach the right edge of the column, with or without buttons.
  const float edge = testsupport::item("kit/error/notice").max.x;
  EXPECT_NEAR(edge, kit_page::WIDTH - 24, 1);
  EXPECT_NEAR(testsupport::item("kit/long/notice").max.x, edge, 1);
  EXPECT_NEAR(testsupport::item("kit/state/notice").max.x, edge, 1);
  EXPECT_GT(testsupport::item("kit/long/notice").height(), 40) << "a long text wraps";
  EXPECT_LT(testsupport::item("kit/muted/notice/Anzeigen").max.x,
            testsupport::item("kit/muted/notice/Immer von diesem Absender").min.x);
}

TEST_F(KitPage, TheSeriesQuestionFadesInOverANavyBackdrop) {
  open_page(true);
  run(30);
  shot("postiva-kit-series");
  const auto box = gui::top_popup();
  ASSERT_TRUE(box);
  EXPECT_NEAR((box->min.x + box->max.x) / 2, kit_page::WIDTH / 2, 1);
  // The paper page beneath under the navy at alpha 96.
  const auto dimmed = [](std::uint8_t page, std::uint8_t navy) {
    return static_cast<std::uint8_t>(page * (1 - 96.0 / 255) + navy * 96.0 / 255 + 0.5);
  };
  EXPECT_TRUE(shows({kit_page::WIDTH - 6, kit_page::HEIGHT - 6}, gui::Color::rgb(dimmed(0xFF, 0x15), dimmed(0xFD, 0x26), dimmed(0xF9, 0x41)),
                    "the backdrop"));
  EXPECT_TRUE(shows({box->min.x + 6, box->max.y - 6}, rgb(0xFFFDF9), "the box"));
  EXPECT_TRUE(shows({box->min.x + 20, box->min.y + 0.4f}, rgb(0xE5DFD2), "the box's border"));
  EXPECT_TRUE(testsupport::drawn_now("kit/series/title"));
  const gui::Rect title = testsupport::item("kit/series/title");
  EXPECT_NEAR(title.min.x - box->min.x, 26, 1) << "the inner margin";
  EXPECT_NEAR(title.min.y - box->min.y, 22, 1);
  EXPECT_NEAR(testsupport::item("kit/series/Nur diesen Termin").height(), 30, 0.01);
  // The cancel button closes it without a close request; a click on the backdrop as well.
  click_item("kit/series/Abbrechen");
  run(2);
  EXPECT_FALSE(gui::top_popup());
}

}  // namespace
}  // namespace kit_page_test
