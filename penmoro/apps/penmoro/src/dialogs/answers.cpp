#include "dialogs/answers.h"

namespace dialogs {

std::optional<Answer> ok_cancel(bool ok_clicked, bool cancel_clicked, Pressed keys, bool ok_enabled) {
  std::optional<Answer> answer;
  if (ok_enabled && (ok_clicked || keys.enter)) answer = Answer::Ok;
  if (cancel_clicked || keys.escape) answer = Answer::Cancel;
  return answer;
}

std::optional<Unsaved> unsaved(bool dont_save_clicked, bool save_clicked, bool cancel_clicked, Pressed keys) {
  std::optional<Unsaved> answer;
  if (dont_save_clicked) answer = Unsaved::DontSave;
  if (save_clicked || keys.enter) answer = Unsaved::Save;
  if (cancel_clicked || keys.escape) answer = Unsaved::KeepOpen;
  return answer;
}

}  // namespace dialogs
