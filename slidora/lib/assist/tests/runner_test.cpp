// Every tool through the runner: its answer, what it did to the deck and the window, and how
// many undo steps it left. One case a row; each row starts from the same three-slide deck.
#include "slidora/assist/runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "slidora/assist/catalogue.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace {

using slidora::ki::Json;
using slidora::model::Color;
using slidora::model::PhKind;
using slidora::model::Slot;

Color slot(Slot s, float bright = 0) { return Color::Theme{s, bright, 255}; }

// The window of a three-slide Orbela deck: a title slide, then two "Titel und Inhalt" slides;
// the second slide holds a rectangle without text (animated) and a group with one member.
struct Fixture {
  slidora::doc::Doc doc;
  std::size_t current = 0;
  std::vector<std::uint64_t> selection;
  std::optional<slidora::doc::TextEdit> edit;
  slidora::ki::Window w{doc, current, selection, edit};
  std::uint64_t rect = 0, group = 0, member = 0;

  Fixture() {
    slidora::model::Deck d = slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00");
    slidora::model::templates::add_slide(d, d.layouts[1].id, 1);
    slidora::model::templates::add_slide(d, d.layouts[1].id, 2);
    slidora::model::Slide& s = d.slides[1];
    rect = ++d.next_id;
    slidora::model::Shape r = slidora::model::Shape::geom(rect, "Rechteck", {100, 100, 200, 100}, "rect");
    r.line.width = 0.5f;
    s.shapes.push_back(r);
    member = ++d.next_id;
    slidora::model::Shape m = slidora::model::Shape::geom(member, "M", {10, 10, 50, 50}, "ellipse");
    m.text = slidora::model::TextBody::plain_text("m", {});
    group = ++d.next_id;
    slidora::model::Shape g = slidora::model::Shape::geom(group, "Gruppe", {10, 10, 50, 50}, "rect");
    g.kind = slidora::model::Kind{slidora::model::Kind::Group{{m}}};
    s.shapes.push_back(g);
    s.anims.push_back(slidora::model::Anim{rect, slidora::model::AnimClass::Entrance, slidora::model::Effect::Fade, slidora::model::Dir::Left,
                                  slidora::model::Start::OnClick, 0.5f, 0});
    doc = slidora::doc::Doc(std::move(d));
  }
  Fixture(const Fixture&) = delete;

  slidora::model::Deck& deck() { return doc.deck; }
  slidora::model::Slide& slide(std::size_t i) { return doc.deck.slides[i]; }
  slidora::model::Shape* find(std::size_t s, std::uint64_t id) { return slidora::model::find_shape_mut(slide(s).shapes, id); }
  const slidora::model::Shape* ph(std::size_t s, std::initializer_list<PhKind> kinds) {
    for (const slidora::model::Shape& sh : slide(s).shapes)
      if (sh.placeholder && std::ranges::find(kinds, sh.placeholder->kind) != kinds.end()) return &sh;
    return nullptr;
  }
  slidora::ki::Outcome run(std::string_view tool, std::string_view args) { return slidora::ki::ausfuehren(w, tool, Json::parse(args)); }
};

std::string texts(const slidora::model::TextBody& b) { return b.plain(); }

// RECT and MEMBER in a case's arguments stand for the fixture's ids, NEXT in its answer for the
// id the deck hands out next.
std::string with_ids(std::string text, std::string_view word, std::uint64_t id) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word))
    text.replace(at, word.size(), std::to_string(id));
  return text;
}

struct Case {
  std::string tool;
  std::string args;
  bool ok;
  std::string text;
  std::size_t undo;  // steps the call leaves
  std::function<void(Fixture&)> check = nullptr;
  std::function<void(Fixture&)> before = nullptr;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool + " " + c.args);
    Fixture f;
    if (c.before) c.before(f);
    const slidora::model::Deck before = f.deck();
    const std::string args = with_ids(with_ids(c.args, "RECT", f.rect), "MEMBER", f.member);
    const slidora::ki::Outcome o = f.run(c.tool, args);
    ASSERT_EQ(o.has_value(), c.ok) << (o ? *o : o.error().message);
    EXPECT_EQ(o ? *o : o.error().message, with_ids(c.text, "NEXT", before.next_id + 1));
    ASSERT_EQ(f.doc.undo.size(), c.undo);
    // A failure leaves the deck as it was, and its undo step (if any) restores that deck.
    if (!c.ok) {
      EXPECT_EQ(f.deck(), before);
      if (c.undo > 0) {
        EXPECT_EQ(f.doc.undo.back(), before);
      }
    } else if (c.undo > 0) {
      EXPECT_EQ(f.doc.undo.back(), before);
      EXPECT_TRUE(f.doc.dirty);
    }
    if (c.check) c.check(f);
  }
}

TEST(Runner, DispatchAndTheSharedReaders) {
  run_cases({
      {"Add_slide", "{}", false, "Unbekanntes Werkzeug Add_slide", 0},
      {"add_slide ", "{}", false, "Unbekanntes Werkzeug add_slide ", 0},
      {"delete_slide", R"({"slide":4})", false, "Folie 4 gibt es nicht (1 bis 3)", 0},
      {"delete_slide", R"({"slide":0})", false, "Folie 0 gibt es nicht (1 bis 3)", 0},
      {"delete_slide", R"({"slide":1.0})", false, "slide fehlt", 0},
      {"delete_slide", R"({"slide":"1"})", false, "slide fehlt", 0},
      {"delete_slide", R"({"slide":-1})", false, "slide fehlt", 0},
      {"delete_slide", R"([1,2])", false, "slide fehlt", 0},
      {"update_shape", R"({"slide":2,"shape":"7"})", false, "shape (id) fehlt", 0},
      {"update_shape", R"({"slide":2,"shape":99999})", false, "Form nicht gefunden", 1},
      {"set_notes", R"({"slide":1,"text":7})", true, "Notizen gesetzt.", 1,
       [](Fixture& f) { EXPECT_EQ(f.slide(0).notes, ""); }},
  });
}

TEST(Runner, ReadingToolsAnswerWithCompactRecords) {
  Fixture f;
  f.current = 1;
  const slidora::ki::Outcome slide = f.run("inspect_slide", R"({"slide":2})");
  ASSERT_TRUE(slide);
  const Json j = Json::parse(*slide);
  EXPECT_EQ(j["slide"], 2);
  EXPECT_EQ(j["layout"], "Titel und Inhalt");
  EXPECT_EQ(j["hidden"], false);
  ASSERT_EQ(j["shapes"].size(), 4u);
  EXPECT_EQ(j["shapes"][2]["id"], f.rect);
  EXPECT_EQ(j["shapes"][2]["x"], 100.0);
  EXPECT_EQ(j["shapes"][3]["kind"], "group");
  EXPECT_EQ(*slide, j.dump());  // compact, members in key order
  EXPECT_TRUE(slide->starts_with(R"({"hidden":false,"layout":"Titel und Inhalt","notes":"","shapes":[)"));

  const slidora::ki::Outcome all = f.run("inspect_document", "null");
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->starts_with(R"({"current":2,"design":"Orbela","height":540.0,"layouts":["Titelfolie",)"));
  EXPECT_TRUE(all->ends_with(R"(],"width":960.0})"));
  const Json doc = Json::parse(*all);
  ASSERT_EQ(doc["slides"].size(), 3u);
  EXPECT_FALSE(doc["slides"][1]["shapes"][2].contains("x"));
  EXPECT_TRUE(f.doc.undo.empty());
  EXPECT_FALSE(f.doc.dirty);

  f.deck().layouts.clear();
  const Json bare = Json::parse(*f.run("inspect_document", "{}"));
  EXPECT_EQ(bare["layouts"], Json::array());
  EXPECT_EQ(bare["slides"][0]["layout"], "");
}

TEST(Runner, ColourWords) {
  struct Row {
    Json value;
    std::optional<Color> colour;
  };
  const Row rows[] = {
      {" Accent2\t", slot(Slot::Accent2)},
      {"accent6", slot(Slot::Accent6)},
      {"accent7", std::nullopt},
      {"text", slot(Slot::Dk1)},
      {"Background", slot(Slot::Lt1)},
      {"dark2", slot(Slot::Dk2)},
      {"light2", slot(Slot::Lt2)},
      {"Weiß", Color::rgb(255, 255, 255)},
      {"SCHWARZ", Color::rgb(0, 0, 0)},
      {"#1F2933", Color::rgb(0x1f, 0x29, 0x33)},
      {"1f2933", Color::rgb(0x1f, 0x29, 0x33)},
      {"#1f2933ff", std::nullopt},
      {"rot", std::nullopt},
      {12, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(slidora::ki::farbe(r.value), r.colour) << r.value.dump();
}

TEST(Runner, SlideTools) {
  run_cases({
      {"add_slide", R"({"layout":"titel und","title":"T","body":["a",7,"b"],"notes":"N"})", true, "Folie 2 angelegt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.deck().slides.size(), 4u);
         EXPECT_EQ(f.slide(1).layout, f.deck().layouts[1].id);
         EXPECT_EQ(f.slide(1).title(), "T");
         EXPECT_EQ(texts(*f.ph(1, {PhKind::Body})->text), "a\nb");
         EXPECT_EQ(f.slide(1).notes, "N");
         EXPECT_EQ(f.current, 1u);
         EXPECT_TRUE(f.selection.empty());
       },
       [](Fixture& f) { f.selection = {f.rect}; }},
      {"add_slide", R"({"layout":"ZITAT","body":"a\nb","at":1})", true, "Folie 1 angelegt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.slide(0).layout, f.deck().layouts[8].id);
         EXPECT_EQ(texts(*f.ph(0, {PhKind::Body})->text), "a\nb");
       }},
      {"add_slide", R"({"layout":"nichts","at":99})", true, "Folie 4 angelegt.", 1,
       [](Fixture& f) { EXPECT_EQ(f.slide(3).layout, f.deck().layouts[1].id); }},
      {"add_slide", R"({})", true, "Folie 3 angelegt.", 1, nullptr, [](Fixture& f) { f.current = 1; }},
      {"add_slide", R"({})", false, "keine Layouts", 0, nullptr, [](Fixture& f) { f.deck().layouts.clear(); }},
      {"add_slide", R"({"body":"x","layout":"Titelfolie","at":0})", true, "Folie 1 angelegt.", 1,
       [](Fixture& f) { EXPECT_EQ(texts(*f.ph(0, {PhKind::Subtitle})->text), "x"); }},
      {"delete_slide", R"({"slide":3})", true, "Folie 3 gelöscht.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.deck().slides.size(), 2u);
         EXPECT_EQ(f.current, 1u);
       },
       [](Fixture& f) { f.current = 2; }},
      {"delete_slide", R"({"slide":1})", false, "Die letzte Folie bleibt.", 0, nullptr,
       [](Fixture& f) { f.deck().slides.resize(1); }},
      {"move_slide", R"({"slide":1,"to":0})", true, "Folie 1 steht jetzt an Stelle 1.", 1,
       [](Fixture& f) { EXPECT_EQ(f.doc.undo.back(), f.deck()); }},
      {"move_slide", R"({"slide":1,"to":3})", true, "Folie 1 steht jetzt an Stelle 3.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.slide(2).layout, f.deck().layouts[0].id);
         EXPECT_EQ(f.current, 2u);
       }},
      {"move_slide", R"({"slide":3,"to":9})", true, "Folie 3 steht jetzt an Stelle 3.", 1},
      {"move_slide", R"({"slide":1,"to":"2"})", false, "to fehlt", 0},
      {"go_to_slide", R"({"slide":3})", true, "Folie 3 ist jetzt zu sehen.", 0,
       [](Fixture& f) {
         EXPECT_EQ(f.current, 2u);
         EXPECT_TRUE(f.selection.empty());
         EXPECT_FALSE(f.edit);
         EXPECT_FALSE(f.doc.dirty);
       },
       [](Fixture& f) {
         f.selection = {f.rect};
         f.edit = slidora::doc::TextEdit{};
       }},
      {"set_notes", R"({"slide":2,"text":"Sprich langsam"})", true, "Notizen gesetzt.", 1,
       [](Fixture& f) { EXPECT_EQ(f.slide(1).notes, "Sprich langsam"); }},
      {"set_notes", R"({"slide":2})", true, "Notizen gesetzt.", 1, [](Fixture& f) { EXPECT_EQ(f.slide(1).notes, ""); },
       [](Fixture& f) { f.slide(1).notes = "alt"; }},
      {"set_design", R"({"name":"NACHT"})", true, "Design Nacht angewendet.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.deck().theme.name, "Nacht");
         EXPECT_TRUE(f.w.drop_pictures);
       }},
      {"set_design", R"({"name":"Nacht "})", false, "Design „Nacht “ gibt es nicht", 0,
       [](Fixture& f) { EXPECT_FALSE(f.w.drop_pictures); }},
      {"set_transition", R"({"slide":0,"type":"Fade","duration":30})", true, "Übergang gesetzt.", 1,
       [](Fixture& f) {
         for (const slidora::model::Slide& s : f.deck().slides) {
           EXPECT_EQ(s.transition.kind, slidora::model::TransitionKind::Fade);
           EXPECT_EQ(s.transition.duration, 10.0f);
         }
       }},
      {"set_transition", R"({"slide":2,"type":"randombars","duration":0})", true, "Übergang gesetzt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.slide(1).transition.kind, slidora::model::TransitionKind::RandomBars);
         EXPECT_EQ(f.slide(1).transition.duration, 0.1f);
         EXPECT_EQ(f.slide(1).transition.dir, slidora::model::Dir::Up);
         EXPECT_EQ(f.slide(0).transition.kind, slidora::model::TransitionKind::None);
       },
       [](Fixture& f) { f.slide(1).transition.dir = slidora::model::Dir::Up; }},
      {"set_transition", R"({"type":"fade"})", false, "slide fehlt", 0},
      {"set_background", R"({"color":"accent9"})", false, "Farbe nicht erkannt", 0},
      {"set_background", R"({"slide":0,"color":" Accent2 "})", true, "Hintergrund gesetzt.", 1,
       [](Fixture& f) {
         for (const slidora::model::Slide& s : f.deck().slides)
           EXPECT_EQ(s.background, slidora::model::Fill{slidora::model::Fill::Solid{slot(Slot::Accent2)}});
       }},
  });
}

TEST(Runner, TextShapeAndAnimationTools) {
  run_cases({
      {"set_text", R"({"slide":2,"text":"eins\nzwei"})", true, "Text gesetzt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(texts(*f.ph(1, {PhKind::Body})->text), "eins\nzwei");
         EXPECT_FALSE(f.edit);
       },
       [](Fixture& f) { f.edit = slidora::doc::TextEdit{}; }},
      {"set_text", R"({"slide":2,"placeholder":"title","shape":5.0,"text":"Neu"})", true, "Text gesetzt.", 1,
       [](Fixture& f) { EXPECT_EQ(f.slide(1).title(), "Neu"); }},
      {"set_text", R"({"slide":2,"placeholder":"subtitle","text":"x"})", false,
       "Diese Folie hat keinen solchen Platzhalter.", 0},
      {"set_text", R"({"slide":2})", false, "text fehlt", 0},
      {"set_text", R"({"slide":2,"shape":99999,"text":"x"})", false, "Form nicht gefunden", 1},
      {"set_text", R"({"slide":2,"shape":RECT,"text":"Hallo"})", true, "Text gesetzt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape* r = f.find(1, f.rect);
         ASSERT_TRUE(r->text);
         EXPECT_EQ(texts(*r->text), "Hallo");
         EXPECT_EQ(r->text->paras[0].runs[0].style, slidora::model::templates::body_style(slot(Slot::Dk1), 18));
       }},
      {"set_text", R"({"slide":2,"shape":MEMBER,"text":"im Verbund"})", true, "Text gesetzt.", 1,
       [](Fixture& f) { EXPECT_EQ(texts(*f.find(1, f.member)->text), "im Verbund"); }},
      {"add_text_box", R"({"slide":1,"text":"Box"})", true, "Textfeld NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.frame, (slidora::model::Rect{96, 216, 480, 40}));
         EXPECT_EQ(s.name, "Textfeld " + std::to_string(s.id));
         EXPECT_EQ(texts(*s.text), "Box");
       }},
      {"add_text_box", R"({"slide":1,"text":"Box","x":1,"y":2,"w":3,"size":30})", true, "Textfeld NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.frame, (slidora::model::Rect{1, 2, 3, 40}));
         EXPECT_EQ(s.text->paras[0].runs[0].style->size, 30.0f);
         EXPECT_EQ(s.text->paras[0].end->size, 30.0f);
       }},
      {"add_shape", R"({"slide":1,"shape":"line","color":"#ff0000"})", true, "Form NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.frame, (slidora::model::Rect{400, 210, 160, 0}));
         EXPECT_EQ(s.line.color, Color::rgb(255, 0, 0));
       }},
      {"add_shape", R"({"slide":1,"shape":"ellipse","color":"accent3","text":"Mitte"})", true, "Form NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.frame, (slidora::model::Rect{400, 210, 160, 120}));
         EXPECT_EQ(s.fill, slidora::model::Fill{slidora::model::Fill::Solid{slot(Slot::Accent3)}});
         EXPECT_EQ(texts(*s.text), "Mitte");
       }},
      {"add_shape", R"({"slide":1})", true, "Form NEXT angelegt.", 1,
       [](Fixture& f) { EXPECT_EQ(std::get<slidora::model::Kind::Geom>(f.slide(0).shapes.back().kind.v).preset, "rect"); }},
      {"update_shape", R"({"slide":2,"shape":RECT,"rotation":-90,"opacity":1.5,"line":"black","x":5})", true,
       "Form geändert.", 1,
       [](Fixture& f) {
         const slidora::model::Shape* s = f.find(1, f.rect);
         EXPECT_EQ(s->rot, 270.0f);
         EXPECT_EQ(s->opacity, 1.0f);
         EXPECT_EQ(s->line.width, 1.0f);
         EXPECT_EQ(s->line.color, Color::rgb(0, 0, 0));
         EXPECT_EQ(s->frame, (slidora::model::Rect{5, 100, 200, 100}));
       }},
      {"update_shape", R"({"slide":2,"shape":RECT,"rotation":720,"fill":"nope","opacity":-1})", true, "Form geändert.", 1,
       [](Fixture& f) {
         const slidora::model::Shape* s = f.find(1, f.rect);
         EXPECT_EQ(s->rot, 0.0f);
         EXPECT_EQ(s->opacity, 0.0f);
         EXPECT_EQ(s->fill, slidora::model::Fill{});
       }},
      {"update_shape", R"({"slide":2,"shape":RECT,"w":1e300})", true, "Form geändert.", 1,
       [](Fixture& f) { EXPECT_EQ(f.find(1, f.rect)->frame.w, 200.0f); }},
      {"format_text", R"({"slide":2,"shape":MEMBER,"bold":false,"align":"Center"})", true, "Text formatiert.", 1,
       [](Fixture& f) {
         const slidora::model::TextBody& t = *f.find(1, f.member)->text;
         EXPECT_EQ(t.paras[0].runs[0].style->bold, false);
         EXPECT_EQ(t.paras[0].runs[0].style->italic, true);
         EXPECT_EQ(t.paras[0].end->bold, false);
         EXPECT_EQ(t.paras[0].align(), slidora::model::Align::Left);
       },
       [](Fixture& f) {
         f.find(1, f.member)->text->paras[0].runs[0].style.change([](slidora::model::RunStyle& st) { st.italic = true; });
       }},
      {"format_text", R"({"slide":2,"shape":MEMBER,"size":12,"color":"accent1","font":"Inter","align":"right","italic":"ja"})",
       true, "Text formatiert.", 1,
       [](Fixture& f) {
         const slidora::model::TextBody& t = *f.find(1, f.member)->text;
         const slidora::model::RunStyle& s = t.paras[0].runs[0].style;
         EXPECT_EQ(s.size, 12.0f);
         EXPECT_EQ(s.color, slot(Slot::Accent1));
         EXPECT_EQ(s.font, "Inter");
         EXPECT_FALSE(s.italic);
         EXPECT_EQ(t.paras[0].align(), slidora::model::Align::Right);
       }},
      {"format_text", R"({"slide":2,"shape":RECT,"bold":true})", false, "Die Form hat keinen Text.", 1},
      {"delete_shape", R"({"slide":2,"shape":MEMBER})", false, "Form nicht gefunden", 1},
      {"delete_shape", R"({"slide":2,"shape":RECT})", true, "Form gelöscht.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.find(1, f.rect), nullptr);
         EXPECT_TRUE(f.slide(1).anims.empty());
         EXPECT_EQ(f.selection, std::vector<std::uint64_t>{f.group});
       },
       [](Fixture& f) { f.selection = {f.rect, f.group}; }},
      {"add_animation", R"({"slide":2,"shape":MEMBER,"effect":"spin","class":"entrance"})", true, "Animation hinzugefügt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.slide(1).anims.back(), (slidora::model::Anim{f.member, slidora::model::AnimClass::Emphasis, slidora::model::Effect::Spin,
                                                         slidora::model::Dir::Down, slidora::model::Start::OnClick, 0.6f, 0}));
       }},
      {"add_animation", R"({"slide":2,"shape":RECT,"effect":"Fly","class":"exit","start":"after","direction":"left"})", true,
       "Animation hinzugefügt.", 1,
       [](Fixture& f) {
         EXPECT_EQ(f.slide(1).anims.back(), (slidora::model::Anim{f.rect, slidora::model::AnimClass::Exit, slidora::model::Effect::Fade,
                                                         slidora::model::Dir::Left, slidora::model::Start::AfterPrevious, 0.6f, 0}));
       }},
      {"add_animation", R"({"slide":1,"shape":RECT,"effect":"fade"})", false, "Form nicht gefunden", 0},
  });
}

TEST(Runner, TableAndChartTools) {
  run_cases({
      {"insert_table", R"({"slide":1,"rows":[["A","B","C"],["1",2],[true,null]]})", true, "Tabelle NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.name, "Tabelle " + std::to_string(s.id));
         EXPECT_EQ(s.frame, (slidora::model::Rect{240, 162, 480, 102}));
         const auto& t = std::get<slidora::model::Table>(s.kind.v);
         ASSERT_EQ(t.rows.size(), 3u);
         EXPECT_EQ(t.cols, (std::vector<float>{160, 160, 160}));
         EXPECT_EQ(texts(t.rows[1].cells[1].text), "2");
         EXPECT_EQ(texts(t.rows[1].cells[2].text), "");
         EXPECT_EQ(texts(t.rows[2].cells[0].text), "true");
         EXPECT_EQ(texts(t.rows[2].cells[1].text), "null");
         EXPECT_EQ(t.rows[0].cells[0].text.paras[0].runs[0].style->bold, true);
         EXPECT_EQ(t.rows[0].cells[0].fill, slidora::model::Fill{slidora::model::Fill::Solid{slot(Slot::Accent1)}});
         EXPECT_EQ(t.rows[1].cells[0].fill, slidora::model::Fill{slidora::model::Fill::Solid{slot(Slot::Accent1, 0.85f)}});
         EXPECT_EQ(t.rows[2].cells[0].fill, slidora::model::Fill{slidora::model::Fill::Solid{slot(Slot::Accent1, 0.93f)}});
         EXPECT_TRUE(t.header && t.banded && !t.first_col);
         EXPECT_EQ(t.border.color, slot(Slot::Lt1));
       }},
      {"insert_table", R"({"slide":1,"rows":[["A","B"],5]})", true, "Tabelle NEXT angelegt.", 1,
       [](Fixture& f) {
         const auto& t = std::get<slidora::model::Table>(f.slide(0).shapes.back().kind.v);
         ASSERT_EQ(t.rows.size(), 2u);
         EXPECT_EQ(texts(t.rows[1].cells[0].text), "");
       }},
      {"insert_table", R"({"slide":1,"rows":[["1","2","3","4","5","6","7","8"]]})", true, "Tabelle NEXT angelegt.", 1,
       [](Fixture& f) { EXPECT_EQ(f.slide(0).shapes.back().frame.w, 768.0f); }},
      {"insert_table", R"({"slide":1,"rows":[[],[]]})", false, "rows ist leer", 0,
       [](Fixture& f) { EXPECT_EQ(f.deck().next_id, f.doc.deck.next_id); }},
      {"insert_table", R"({"slide":1,"rows":"A"})", false, "rows ist leer", 0},
      {"insert_chart", R"({"slide":1,"type":"Line","categories":["Q1",2],"series":[{"values":[1,"x",3]},{"name":"B"}]})", true,
       "Diagramm NEXT angelegt.", 1,
       [](Fixture& f) {
         const slidora::model::Shape& s = f.slide(0).shapes.back();
         EXPECT_EQ(s.frame, (slidora::model::Rect{144, 135, 672, 324}));
         const auto& c = std::get<slidora::model::Chart>(s.kind.v);
         EXPECT_EQ(c.kind, slidora::model::ChartKind::Column);
         EXPECT_EQ(c.categories, (std::vector<std::string>{"Q1", "2"}));
         ASSERT_EQ(c.series.size(), 2u);
         EXPECT_EQ(c.series[0].name, "Reihe 1");
         EXPECT_EQ(c.series[0].values, (std::vector<double>{1, 3}));
         EXPECT_EQ(c.series[1].name, "B");
         EXPECT_TRUE(c.series[1].values.empty());
         EXPECT_TRUE(c.legend);
         EXPECT_FALSE(c.title);
       }},
      {"insert_chart", R"({"slide":1,"type":"pie","title":"Anteile","series":[{"values":[1]}]})", true,
       "Diagramm NEXT angelegt.", 1,
       [](Fixture& f) {
         const auto& c = std::get<slidora::model::Chart>(f.slide(0).shapes.back().kind.v);
         EXPECT_EQ(c.kind, slidora::model::ChartKind::Pie);
         EXPECT_EQ(c.title, "Anteile");
       }},
      {"insert_chart", R"({"slide":1,"series":[]})", false, "series ist leer", 0},
      {"insert_chart", R"({"slide":1,"series":{"values":[1]}})", false, "series ist leer", 0},
  });
}

TEST(Runner, ArgumentsBeyondTheLimitsFailBeforeAnyChange) {
  Json rows = Json::array();
  for (std::size_t i = 0; i <= slidora::ki::MAX_ROWS; ++i) rows.push_back(Json::array({"x"}));
  Json wide = Json::array();
  for (std::size_t i = 0; i <= slidora::ki::MAX_COLUMNS; ++i) wide.push_back("x");
  Json lines = Json::array();
  for (std::size_t i = 0; i <= slidora::ki::MAX_LINES; ++i) lines.push_back("x");
  Json series = Json::array();
  for (std::size_t i = 0; i <= slidora::ki::MAX_SERIES; ++i) series.push_back(Json{{"values", Json::array({1})}});
  const Json calls[] = {
      Json{{"slide", 1}, {"rows", rows}},
      Json{{"slide", 1}, {"rows", Json::array({wide})}},
      Json{{"slide", 1}, {"body", lines}},
      Json{{"slide", 1}, {"series", series}},
      Json{{"slide", 1}, {"text", std::string(slidora::ki::MAX_ARGS_BYTES, 'a')}},
  };
  const std::string_view tools[] = {"insert_table", "insert_table", "add_slide", "insert_chart", "set_notes"};
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    Fixture f;
    const slidora::model::Deck before = f.deck();
    EXPECT_FALSE(slidora::ki::ausfuehren(f.w, tools[i], calls[i])) << tools[i];
    EXPECT_EQ(f.deck(), before);
    EXPECT_TRUE(f.doc.undo.empty());
  }
}

// Every tool with each of its members given in every JSON type: nothing crashes, and a call
// that fails leaves the deck as it was.
TEST(Runner, WrongTypesNeverCrashAndFailuresChangeNothing) {
  const Json values[] = {nullptr, true, -3, 2, 1.5, 1e300, "x", "", Json::array(), Json::array({1, "a", nullptr}),
                         Json::object(), Json{{"values", "x"}}};
  for (const Json& tool : slidora::ki::werkzeuge()) {
    const std::string name = tool["name"];
    for (auto p = tool["inputSchema"]["properties"].begin(); p != tool["inputSchema"]["properties"].end(); ++p)
      for (const Json& v : values) {
        SCOPED_TRACE(name + " " + p.key() + "=" + v.dump());
        Fixture f;
        Json args{{"slide", 2}, {"shape", f.rect}};
        args[p.key()] = v;
        const slidora::model::Deck before = f.deck();
        const slidora::ki::Outcome o = slidora::ki::ausfuehren(f.w, name, args);
        if (!o) {
          EXPECT_FALSE(o.error().message.empty());
          EXPECT_EQ(f.deck(), before);
        }
        EXPECT_LE(f.doc.undo.size(), 1u);
        EXPECT_LT(f.current, f.deck().slides.size());
      }
  }
}

TEST(Runner, ABatchSeesItsOwnChangesAndUndoesCallByCall) {
  Fixture f;
  ASSERT_EQ(*f.run("add_slide", R"({"title":"Neu"})"), "Folie 2 angelegt.");
  ASSERT_EQ(*f.run("set_text", R"({"slide":2,"placeholder":"title","text":"Anders"})"), "Text gesetzt.");
  EXPECT_EQ(f.slide(1).title(), "Anders");
  ASSERT_EQ(f.doc.undo.size(), 2u);
  ASSERT_TRUE(f.doc.undo_step());
  EXPECT_EQ(f.slide(1).title(), "Neu");
  ASSERT_TRUE(f.doc.undo_step());
  EXPECT_EQ(f.deck().slides.size(), 3u);
}

TEST(Runner, AnEditStepClosesTheTypingRun) {
  Fixture f;
  f.doc.snapshot_typing(7);
  ASSERT_EQ(*f.run("set_notes", R"({"slide":1,"text":"x"})"), "Notizen gesetzt.");
  EXPECT_FALSE(f.doc.typing);
  EXPECT_EQ(f.doc.undo.size(), 2u);
}

TEST(Runner, TwoInsertionsTakeConsecutiveIds) {
  Fixture f;
  const std::uint64_t next = f.deck().next_id + 1;
  EXPECT_EQ(*f.run("insert_chart", R"({"slide":1,"series":[{"values":[1]}]})"), "Diagramm " + std::to_string(next) + " angelegt.");
  EXPECT_EQ(*f.run("insert_table", R"({"slide":1,"rows":[["a"]]})"), "Tabelle " + std::to_string(next + 1) + " angelegt.");
  EXPECT_EQ(f.slide(0).shapes.back().name, "Tabelle " + std::to_string(next + 1));
}

}  // namespace
