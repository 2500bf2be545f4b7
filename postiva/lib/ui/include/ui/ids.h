// The command ids of the mail window, each spelled once; everything else names them through
// these constants.
#pragma once

namespace postiva::ui::ids {

// dialogs: the thread menus, their sub-menus and the keys that run the same records.
inline constexpr const char* THREAD_READ = "thread.read";
inline constexpr const char* THREAD_UNREAD = "thread.unread";
inline constexpr const char* THREAD_FLAG = "thread.flag";
inline constexpr const char* THREAD_UNFLAG = "thread.unflag";
inline constexpr const char* THREAD_PIN = "thread.pin";
inline constexpr const char* THREAD_UNPIN = "thread.unpin";
inline constexpr const char* THREAD_FOLLOW_TODAY = "thread.follow_up.today";
inline constexpr const char* THREAD_FOLLOW_TOMORROW = "thread.follow_up.tomorrow";
inline constexpr const char* THREAD_FOLLOW_WEEK = "thread.follow_up.week";
inline constexpr const char* THREAD_FOLLOW_DONE = "thread.follow_up.done";
inline constexpr const char* THREAD_ARCHIVE = "thread.archive";
inline constexpr const char* THREAD_NOT_JUNK = "thread.not_junk";
inline constexpr const char* THREAD_JUNK = "thread.junk";
inline constexpr const char* THREAD_PURGE = "thread.purge";
inline constexpr const char* THREAD_DELETE = "thread.delete";
// Families: the member's id carries the choice after the prefix.
inline constexpr const char* THREAD_SNOOZE = "thread.snooze.";      // + the choice's position
inline constexpr const char* THREAD_CATEGORY = "thread.category.";  // + the category's name
inline constexpr const char* THREAD_MOVE = "thread.move.";          // + the folder key
inline constexpr const char* THREAD_CATEGORIES_CLEAR = "thread.categories.clear";
inline constexpr const char* THREAD_NEW_FOLDER = "thread.new_folder";

}  // namespace postiva::ui::ids
