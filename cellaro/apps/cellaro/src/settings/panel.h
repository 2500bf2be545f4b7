// The settings window of a document window: appearance and interface language, drawn in a
// separate window of its own.
#pragma once

#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "settings/settings.h"

namespace app {
struct App;
}

namespace settings {

// Shows the window while the window's settings flag is set; the window clears the flag to
// close itself.
void show(app::App& app, plattform::gui::Context& ctx);

// The window's content, called in the settings window's own frame.
void content(app::App& app, plattform::gui::Context& ctx);

// The miniature of an appearance inside `r`.
void preview(plattform::gui::Painter& p, plattform::gui::Rect r, Look look);

// The languages of the segments, in order, with their own names.
struct Language {
  kern::Lang lang;
  const char* name;
};
inline constexpr Language LANGUAGES[] = {
    {kern::Lang::De, "Deutsch"}, {kern::Lang::En, "English"}, {kern::Lang::Tr, "Türkçe"}, {kern::Lang::Pl, "Polski"}};

// Chooses an interface language from the window: stores it and relabels the process; the
// current language changes nothing.
void choose_language(kern::Lang lang);

}  // namespace settings
