// The spelling pass of a window and what its dialog's answers do.
#include "app/app.h"
#include "editor/typing.h"

namespace app {

void App::next_spelling_error(bool after) {
  spelling_dialog = spelling::next(editor, speller, after, spelling::on_main_thread());
}

void App::answer_spelling(std::uint8_t answer) {
  if (!spelling_dialog || answer == 255) return;
  if (answer == 4) {
    spelling_dialog.reset();
    return;
  }
  const spelling::State s = std::move(*spelling_dialog);
  spelling_dialog.reset();
  if (answer == 0 && !s.word.empty() && s.chosen < s.suggestions.size()) {
    editor.sel = {s.from, s.to};
    editor::insert_text(editor, s.suggestions[s.chosen]);
  } else if (answer == 2) {
    speller.ignore(s.word);
  } else if (answer == 3) {
    speller.learn(s.word);
  }
  next_spelling_error(true);
}

}  // namespace app
