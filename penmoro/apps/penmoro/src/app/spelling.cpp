// The spelling pass of a window and what its dialog's answers do.
#include "app/app.h"
#include "penmoro/editor/typing.h"

namespace app {

void App::learn_word(std::string_view word) {
  if (auto kept = speller.learn(word); !kept) set_note("The word is not kept", std::move(kept.error()), clock);
}

void App::next_spelling_error(bool after) {
  spelling_dialog = spelling::next(editor, speller, after, spelling::on_main_thread());
}

void App::answer_spelling(std::optional<dialogs::Spell> answer) {
  if (!spelling_dialog || !answer) return;
  if (answer == dialogs::Spell::Close) {
    spelling_dialog.reset();
    return;
  }
  const spelling::State s = std::move(*spelling_dialog);
  spelling_dialog.reset();
  // The window floats over a document that stays editable: the word may have moved or gone.
  if (answer == dialogs::Spell::Change && s.chosen < s.suggestions.size() && dialogs::word_still_there(editor.doc, s)) {
    if (editor.story != penmoro::doc::Story::Body) editor.enter_story(penmoro::doc::Story::Body, 0);
    editor.sel = {s.from, s.to};
    penmoro::editor::insert_text(editor, s.suggestions[s.chosen]);
  } else if (answer == dialogs::Spell::IgnoreAll) {
    speller.ignore(s.word);
  } else if (answer == dialogs::Spell::Learn) {
    learn_word(s.word);
  }
  next_spelling_error(true);
}

}  // namespace app
