// The command ids of the mail window, each spelled once; the shortcuts of the window shell
// name them through these constants.
#pragma once

namespace postiva::ui::ids {

inline constexpr const char* PAGE_MAIL = "page.mail";
inline constexpr const char* PAGE_CALENDAR = "page.calendar";
inline constexpr const char* NEW_ITEM = "new.item";  // a mail on the mail page, an event on the calendar
inline constexpr const char* SEARCH_FOCUS = "search.focus";
inline constexpr const char* SEARCH_SLASH = "search.slash";
inline constexpr const char* LIST_NEXT = "list.next";
inline constexpr const char* LIST_PREVIOUS = "list.previous";
inline constexpr const char* LIST_EXTEND_NEXT = "list.extend_next";
inline constexpr const char* LIST_EXTEND_PREVIOUS = "list.extend_previous";
inline constexpr const char* THREAD_DELETE = "thread.delete";
inline constexpr const char* THREAD_ARCHIVE = "thread.archive";
inline constexpr const char* THREAD_READ = "thread.read";
inline constexpr const char* THREAD_FLAG = "thread.flag";
inline constexpr const char* THREAD_REPLY = "thread.reply";
inline constexpr const char* THREAD_REPLY_ALL = "thread.reply_all";
inline constexpr const char* THREAD_FORWARD = "thread.forward";
inline constexpr const char* THREAD_CLOSE = "thread.close";

}  // namespace postiva::ui::ids
