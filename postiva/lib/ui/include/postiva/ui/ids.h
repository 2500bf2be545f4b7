// The command ids of the mail window, each spelled once; everything else names them through
// these constants.
#pragma once

namespace postiva::ui::ids {

// The window shell: pages, search, the list keys and closing the open thread.
inline constexpr const char* PAGE_MAIL = "page.mail";
inline constexpr const char* PAGE_CALENDAR = "page.calendar";
inline constexpr const char* NEW_ITEM = "new.item";  // a mail on the mail page, an event on the calendar
inline constexpr const char* SEARCH_FOCUS = "search.focus";
inline constexpr const char* SEARCH_SLASH = "search.slash";
inline constexpr const char* LIST_NEXT = "list.next";
inline constexpr const char* LIST_PREVIOUS = "list.previous";
inline constexpr const char* LIST_EXTEND_NEXT = "list.extend_next";
inline constexpr const char* LIST_EXTEND_PREVIOUS = "list.extend_previous";
inline constexpr const char* THREAD_CLOSE = "thread.close";
// The thread commands: one record each in the dialogs' table, run by the menus and the keys.
inline constexpr const char* THREAD_DELETE = "thread.delete";
inline constexpr const char* THREAD_ARCHIVE = "thread.archive";
inline constexpr const char* THREAD_READ = "thread.read";
inline constexpr const char* THREAD_FLAG = "thread.flag";
inline constexpr const char* THREAD_REPLY = "thread.reply";
inline constexpr const char* THREAD_REPLY_ALL = "thread.reply_all";
inline constexpr const char* THREAD_FORWARD = "thread.forward";
inline constexpr const char* THREAD_UNREAD = "thread.unread";
inline constexpr const char* THREAD_UNFLAG = "thread.unflag";
inline constexpr const char* THREAD_PIN = "thread.pin";
inline constexpr const char* THREAD_UNPIN = "thread.unpin";
inline constexpr const char* THREAD_FOLLOW_TODAY = "thread.follow_up.today";
inline constexpr const char* THREAD_FOLLOW_TOMORROW = "thread.follow_up.tomorrow";
inline constexpr const char* THREAD_FOLLOW_WEEK = "thread.follow_up.week";
inline constexpr const char* THREAD_FOLLOW_DONE = "thread.follow_up.done";
inline constexpr const char* THREAD_NOT_JUNK = "thread.not_junk";
inline constexpr const char* THREAD_JUNK = "thread.junk";
inline constexpr const char* THREAD_PURGE = "thread.purge";
// Families: the member's id carries the choice after the prefix.
inline constexpr const char* THREAD_SNOOZE = "thread.snooze.";      // + the choice's position
inline constexpr const char* THREAD_CATEGORY = "thread.category.";  // + the category's name
inline constexpr const char* THREAD_MOVE = "thread.move.";          // + the folder key
inline constexpr const char* THREAD_CATEGORIES_CLEAR = "thread.categories.clear";
inline constexpr const char* THREAD_NEW_FOLDER = "thread.new_folder";
inline constexpr const char* THREAD_MANAGE_CATEGORIES = "thread.categories.manage";
inline constexpr const char* THREAD_RULE = "thread.rule";

}  // namespace postiva::ui::ids
