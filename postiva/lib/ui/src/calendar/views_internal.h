// The views the calendar page draws below its strip, each into the body's rectangle.
#pragma once

#include "plattform/gui/basics.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::calendar {

// Day, work week and week: the time grid with the all-day band.
void days_view(MailApp& app, plattform::gui::Rect area);
// The next 30 days as a list.
void agenda(MailApp& app, plattform::gui::Rect area);
// The dialog for the calendar in `editing_calendar`.
void calendar_window(MailApp& app);

}  // namespace postiva::ui::calendar
