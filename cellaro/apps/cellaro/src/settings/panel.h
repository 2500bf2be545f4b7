// The settings window of a document window: appearance and interface language, drawn in a
// separate window of its own.
#pragma once

#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "settings/settings.h"

namespace settings {

// Switches the interface and engine language of the process (the program's own).
using ApplyLang = void (*)(cellaro::kern::Lang lang);

// Shows the window while `open` is set (the window's flag); it clears the flag to close
// itself. `look` is the window's appearance preference.
void show(plattform::gui::Context& ctx, bool& open, Look& look, ApplyLang apply);

// The window's content, called in the settings window's own frame.
void content(plattform::gui::Context& ctx, bool& open, Look& look, ApplyLang apply);

// The miniature of an appearance inside `r`.
void preview(plattform::gui::Painter& p, plattform::gui::Rect r, Look look);

// The languages of the segments, in order, with their own names.
struct Language {
  cellaro::kern::Lang lang;
  const char* name;
};
inline constexpr Language LANGUAGES[] = {
    {cellaro::kern::Lang::De, "Deutsch"}, {cellaro::kern::Lang::En, "English"}, {cellaro::kern::Lang::Tr, "Türkçe"}, {cellaro::kern::Lang::Pl, "Polski"}};

// Chooses an interface language from the window: stores it and relabels the process; the
// current language changes nothing.
void choose_language(cellaro::kern::Lang lang, ApplyLang apply);

}  // namespace settings
