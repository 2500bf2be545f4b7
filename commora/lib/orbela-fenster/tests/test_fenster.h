// A document window for the GUI tests and the demo: a coloured page with its title, the menu
// strip, and a record of what its menu bar delivered.
#pragma once

#include <imgui/imgui.h>

#include <string>
#include <vector>

#include "fenster/host.h"
#include "menue/leiste.h"
#include "plattform/gui/context.h"

namespace fenster::test {

struct TestFenster {
  std::string doc;  // empty: a blank document
  plattform::Lang lang = plattform::Lang::En;
  bool refuse_close = false;
  menue::MenuBar bar;
  std::vector<std::string> commands;                          // ids the bar returned
  std::vector<std::vector<plattform::gui::Event>> eingaben;   // events after the bar, per frame

  std::string title() const { return doc.empty() ? (lang == plattform::Lang::De ? "Unbenannt" : "Untitled") : doc; }

  menue::Bar model() const {
    using menue::item;
    using menue::KeyEquivalent;
    using menue::word;
    using K = plattform::gui::Key;
    const bool de = lang == plattform::Lang::De;
    menue::Bar b;
    b.name = "Cellaro";
    b.lang = lang;
    b.settings = true;
    b.menus.push_back(menue::Menu{
        word("File", lang),
        {item("file.new", word("New", lang), KeyEquivalent{K::n}),
         item("file.open", word("Open…", lang), KeyEquivalent{K::o}), menue::separator(),
         menue::submenu(de ? "Exportieren" : "Export",
                        {item("file.pdf", word("Export as PDF…", lang), KeyEquivalent{K::e, true}),
                         item("file.csv", "CSV", std::nullopt, false)}),
         menue::separator(), item("file.close", word("Close", lang), KeyEquivalent{K::w})}});
    auto edit = menue::standard_edit(
        lang, {"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.select_all"});
    edit.push_back(menue::separator());
    edit.push_back(item("edit.find", word("Find…", lang), KeyEquivalent{K::f}));
    b.menus.push_back(menue::Menu{word("Edit", lang), std::move(edit)});
    b.menus.push_back(menue::Menu{word("View", lang),
                                  {item("view.zoom_in", word("Zoom In", lang), KeyEquivalent{K::plus}),
                                   item("view.zoom_out", word("Zoom Out", lang), KeyEquivalent{K::minus}),
                                   item("view.grid", de ? "Gitternetzlinien" : "Gridlines", std::nullopt, true,
                                        true)}});
    b.help.push_back(item("help.keys", de ? "Tastenkürzel" : "Keyboard Shortcuts"));
    return b;
  }

  void frame(plattform::gui::Context& ctx) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImVec2 size = ImGui::GetIO().DisplaySize;
    dl->AddRectFilled({0, 0}, size, IM_COL32(246, 244, 238, 255));
    dl->AddText({24, 48}, IM_COL32(40, 40, 40, 255), title().c_str());
    if (refuse_close && ctx.info().close_requested)
      ctx.send(ctx.current_viewport(), plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::cancel_close));
    bar.show(ctx, model());
  }

  void input(plattform::gui::Context& ctx, ViewportId id, plattform::gui::RawInput& raw) {
    for (std::string& c : bar.input(ctx, id, raw)) {
      if (c == "file.new") neu();
      if (c == "file.close") ctx.send(id, plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::close));
      commands.push_back(std::move(c));
    }
    eingaben.push_back(raw.events);
  }

  // A blank window takes the file; otherwise the file gets a new window.
  void oeffnen(plattform::gui::Context&, const std::string& pfad) {
    if (doc.empty())
      doc = pfad;
    else
      neu(pfad);
  }
};

}  // namespace fenster::test
