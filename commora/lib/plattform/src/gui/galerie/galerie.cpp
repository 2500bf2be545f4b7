// Gallery windows: shadows, rotated text, tessellated fills, dashes, a texture, a modal.
#include "galerie.h"

#include <cmath>
#include <numbers>

#include <imgui/imgui.h>

namespace galerie {

std::vector<PathOp> star(Vec2 c, float outer, float inner, int points) {
  std::vector<PathOp> ops;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    Vec2 p{c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))};
    ops.push_back({i == 0 ? PathOp::move : PathOp::line, {p, {}, {}}});
  }
  ops.push_back({PathOp::close, {}});
  return ops;
}

std::vector<PathOp> pentagram(Vec2 c, float r) {
  std::vector<PathOp> ops;
  for (int i = 0; i < 5; ++i) {
    double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    Vec2 p{c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))};
    ops.push_back({i == 0 ? PathOp::move : PathOp::line, {p, {}, {}}});
  }
  ops.push_back({PathOp::close, {}});
  return ops;
}

std::vector<PathOp> curvy_loop(Vec2 c, float r) {
  return {
      {PathOp::move, {{c.x - r, c.y}, {}, {}}},
      {PathOp::cubic, {{c.x - r, c.y - 1.4f * r}, {c.x + r, c.y + 1.4f * r}, {c.x + r, c.y}}},
      {PathOp::cubic, {{c.x + r, c.y - 1.4f * r}, {c.x - r, c.y + 1.4f * r}, {c.x - r, c.y}}},
      {PathOp::close, {}},
      {PathOp::move, {{c.x - 0.3f * r, c.y - 0.9f * r}, {}, {}}},
      {PathOp::line, {{c.x + 0.3f * r, c.y - 0.9f * r}, {}, {}}},
      {PathOp::line, {{c.x + 0.3f * r, c.y + 0.9f * r}, {}, {}}},
      {PathOp::line, {{c.x - 0.3f * r, c.y + 0.9f * r}, {}, {}}},
      {PathOp::close, {}},
  };
}

Path to_path(const std::vector<PathOp>& ops) {
  Path path;
  for (const PathOp& op : ops) {
    switch (op.kind) {
      case PathOp::move: path.move_to(op.p[0]); break;
      case PathOp::line: path.line_to(op.p[0]); break;
      case PathOp::cubic: path.cubic_to(op.p[0], op.p[1], op.p[2]); break;
      case PathOp::close: path.close(); break;
    }
  }
  return path;
}

Image sample_picture(int w, int h) {
  Image img = Image::filled(w, h, 0, 0, 0, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      bool check = ((x / 16) + (y / 16)) % 2 == 0;
      float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
      p[0] = static_cast<uint8_t>(40 + 200 * fx);
      p[1] = static_cast<uint8_t>(check ? 180 : 120);
      p[2] = static_cast<uint8_t>(40 + 200 * fy);
      float dx = fx - 0.5f, dy = fy - 0.5f;
      if (dx * dx + dy * dy < 0.06f) p[0] = p[1] = p[2] = 250;
    }
  return img;
}

void paint_showcase(Painter& p, Rect area, ImTextureID picture) {
  const Color ink = Color::rgb(30, 30, 40);
  Vec2 o = area.min;
  auto at = [&](float x, float y) { return Vec2(o.x + x, o.y + y); };

  // Shadows of blur 8 and 60 under white cards.
  Rect card1 = Rect::from_size(at(30, 50), {200, 120});
  Rect card2 = Rect::from_size(at(290, 50), {200, 120});
  p.shadow(card1, 8, 8, Color::unmultiplied(0, 0, 0, 110), {0, 4});
  p.rect_filled(card1, Color::rgb(255, 255, 255), 8);
  p.shadow(card2, 8, 60, Color::unmultiplied(0, 0, 0, 150), {0, 10});
  p.rect_filled(card2, Color::rgb(255, 255, 255), 8);
  p.text(at(46, 100), ink, "Schatten 8");
  p.text(at(306, 100), ink, "Schatten 60");

  // A rotated label.
  p.text_rotated(at(560, 60), static_cast<float>(std::numbers::pi / 6), Color::rgb(160, 30, 60),
                 "Gedrehte Beschriftung – Ğğ Łł", 22);

  // Non-zero fills: a star, a self-intersecting pentagram, crossing curves.
  p.fill_path(to_path(star(at(110, 330), 80, 34, 5)), Color::rgb(240, 180, 20));
  p.fill_path(to_path(pentagram(at(300, 330), 85)), Color::rgb(40, 120, 220));
  p.fill_path(to_path(curvy_loop(at(490, 330), 80)), Color::rgb(50, 170, 90));

  // Dashed outline with round caps and joins, and a dashed polyline with miter joins.
  Polyline outline{{at(600, 250), at(820, 250), at(820, 420), at(600, 420)}, true};
  p.polyline(outline, Color::rgb(200, 40, 40), {3, LineCap::round, LineJoin::round, 4, {14, 8}, 0});
  Polyline zig{{at(620, 390), at(660, 290), at(700, 390), at(740, 290), at(780, 390)}, false};
  p.polyline(zig, Color::rgb(20, 20, 20), {6, LineCap::square, LineJoin::miter, 4, {22, 10}, 0});

  // A picture as texture, and the same picture at half opacity.
  if (picture) {
    p.image(picture, Rect::from_size(at(30, 460), {220, 150}));
    OpacityScope half(p, 0.5f);
    p.image(picture, Rect::from_size(at(270, 460), {220, 150}));
    p.text(at(280, 590), ink, "Deckkraft 50 %");
  }
}

App::App(Context&, std::vector<Page> pages, std::size_t first) : shown(first), pages_(std::move(pages)) {
  if (auto t = Texture::create(sample_picture(256, 160))) picture_ = std::move(*t);
}

void App::draw(Context& ctx) {
  for (const Event& e : ctx.input().events)
    if (e.kind == Event::Kind::pointer_button && e.pressed) ++clicks_main;
  ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->Pos);
  ImGui::SetNextWindowSize(vp->Size);
  ImGui::Begin("##galerie", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  Painter p(ImGui::GetWindowDrawList());
  // The pages' tabs, right of the title, when a program added pages.
  if (!pages_.empty()) {
    ImGui::SetCursorPos({260, 10});
    ImGui::PushStyleColor(ImGuiCol_Text, Color::rgb(30, 30, 40).to_im());
    for (std::size_t i = 0; i <= pages_.size(); ++i) {
      ImGui::SameLine(0, i == 0 ? 0 : 6);
      if (ImGui::RadioButton(i == 0 ? "Plattform" : pages_[i - 1].name.c_str(), shown == i)) shown = i;
    }
    ImGui::PopStyleColor();
  }
  if (shown > 0 && shown <= pages_.size()) {
    pages_[shown - 1].draw(ctx, p, {{0, 44}, {vp->Size.x, vp->Size.y}});
    ImGui::End();
    return;
  }
  p.text({20, 12}, Color::rgb(30, 30, 40), "Plattform-Galerie", 20);
  paint_showcase(p, {{0, 0}, {vp->Size.x, vp->Size.y}}, picture_.valid() ? picture_.id() : nullptr);
  ImGui::SetCursorPos({560, 470});
  ImGui::Checkbox("Dialogfenster", &show_dialog);
  ImGui::End();

  if (show_dialog) {
    WindowOptions o;
    o.title = "Galerie – Dialog";
    o.inner_size = {520, 360};
    ctx.show_viewport_deferred(dialog_id, o, [this](Context& c) { draw_dialog(c); });
  }
}

void App::draw_dialog(Context& ctx) {
  for (const Event& e : ctx.input().events)
    if (e.kind == Event::Kind::pointer_button && e.pressed) ++clicks_dialog;
  if (ctx.info().closes()) show_dialog = false;
  ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->Pos);
  ImGui::SetNextWindowSize(vp->Size);
  ImGui::Begin("##hintergrund", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextUnformatted("Ein Dokument hinter dem Dialog.");
  for (int i = 0; i < 12; ++i) ImGui::BulletText("Zeile %d mit etwas Text", i + 1);
  ImGui::End();

  ImGui::OpenPopup("Änderungen sichern?");
  ImGui::SetNextWindowPos({vp->Size.x / 2, vp->Size.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  if (ImGui::BeginPopupModal("Änderungen sichern?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::TextUnformatted("Sollen die Änderungen gesichert werden?");
    if (ImGui::Button("Sichern")) show_dialog = false;
    ImGui::SameLine();
    if (ImGui::Button("Abbrechen")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
}

}  // namespace galerie
