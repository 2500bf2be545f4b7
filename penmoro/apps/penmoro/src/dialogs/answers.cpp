#include "dialogs/answers.h"

namespace dialogs {

std::uint8_t ok_cancel(bool ok_clicked, bool cancel_clicked, Pressed keys, bool ok_enabled) {
  std::uint8_t answer = NO_ANSWER;
  if (ok_enabled && (ok_clicked || keys.enter)) answer = OK;
  if (cancel_clicked || keys.escape) answer = CANCEL;
  return answer;
}

std::uint8_t unsaved(bool dont_save_clicked, bool save_clicked, bool cancel_clicked, Pressed keys) {
  std::uint8_t answer = NO_ANSWER;
  if (dont_save_clicked) answer = DONT_SAVE;
  if (save_clicked || keys.enter) answer = SAVE;
  if (cancel_clicked || keys.escape) answer = KEEP_OPEN;
  return answer;
}

}  // namespace dialogs
