// The comment command.
#include <ctime>

#include "app/commands.h"
#include "comments/comments.h"
#include "slidora/doc/comments.h"
#include "slidora/doc/utils.h"

namespace app {

void run_new_comment(App& a, plattform::gui::Context&, std::string_view) {
  a.tidy();
  const auto added = slidora::doc::add_comment(a.doc, a.current, comments::author_name(a.prefs.author), slidora::doc::utc_stamp(std::time(nullptr)));
  if (!added) return;
  // Its empty text field waits for the keyboard.
  a.inspector.document.focus_comment = *added;
  a.prefs.inspector = prefs::InspectorTab::Document;
  a.save_prefs();
}

}  // namespace app
