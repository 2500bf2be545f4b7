// The system's local calendar over localtime_r, which reads TZ and /etc/localtime.
#include "plattform/local_time.h"

#include <array>

namespace plattform {

namespace {

using Names = std::array<std::string_view, 4>;  // German, English, Turkish, Polish

// Polish months also after a day number, and lower-case in number formats.
struct Month {
  Names name;
  std::string_view pl_after_day;
  Names abbr;
  std::string_view pl_format;
};

constexpr std::array<Month, 12> MONTHS{{
    {{"Januar", "January", "Ocak", "Styczeń"}, "stycznia", {"Jan", "Jan", "Oca", "sty"}, "styczeń"},
    {{"Februar", "February", "Şubat", "Luty"}, "lutego", {"Feb", "Feb", "Şub", "lut"}, "luty"},
    {{"März", "March", "Mart", "Marzec"}, "marca", {"Mär", "Mar", "Mar", "mar"}, "marzec"},
    {{"April", "April", "Nisan", "Kwiecień"}, "kwietnia", {"Apr", "Apr", "Nis", "kwi"}, "kwiecień"},
    {{"Mai", "May", "Mayıs", "Maj"}, "maja", {"Mai", "May", "May", "maj"}, "maj"},
    {{"Juni", "June", "Haziran", "Czerwiec"}, "czerwca", {"Jun", "Jun", "Haz", "cze"}, "czerwiec"},
    {{"Juli", "July", "Temmuz", "Lipiec"}, "lipca", {"Jul", "Jul", "Tem", "lip"}, "lipiec"},
    {{"August", "August", "Ağustos", "Sierpień"}, "sierpnia", {"Aug", "Aug", "Ağu", "sie"}, "sierpień"},
    {{"September", "September", "Eylül", "Wrzesień"}, "września", {"Sep", "Sep", "Eyl", "wrz"}, "wrzesień"},
    {{"Oktober", "October", "Ekim", "Październik"}, "października", {"Okt", "Oct", "Eki", "paź"}, "październik"},
    {{"November", "November", "Kasım", "Listopad"}, "listopada", {"Nov", "Nov", "Kas", "lis"}, "listopad"},
    {{"Dezember", "December", "Aralık", "Grudzień"}, "grudnia", {"Dez", "Dec", "Ara", "gru"}, "grudzień"},
}};

// Polish weekdays in number formats: lower-case, with longer abbreviations.
struct Weekday {
  Names name, abbr;
  std::string_view pl_format, pl_format_abbr;
};

constexpr std::array<Weekday, 7> WEEKDAYS{{
    {{"Montag", "Monday", "Pazartesi", "Poniedziałek"}, {"Mo", "Mon", "Pzt", "Pn"}, "poniedziałek", "pon"},
    {{"Dienstag", "Tuesday", "Salı", "Wtorek"}, {"Di", "Tue", "Sal", "Wt"}, "wtorek", "wt"},
    {{"Mittwoch", "Wednesday", "Çarşamba", "Środa"}, {"Mi", "Wed", "Çar", "Śr"}, "środa", "śr"},
    {{"Donnerstag", "Thursday", "Perşembe", "Czwartek"}, {"Do", "Thu", "Per", "Cz"}, "czwartek", "czw"},
    {{"Freitag", "Friday", "Cuma", "Piątek"}, {"Fr", "Fri", "Cum", "Pt"}, "piątek", "pt"},
    {{"Samstag", "Saturday", "Cumartesi", "Sobota"}, {"Sa", "Sat", "Cmt", "So"}, "sobota", "sob"},
    {{"Sonntag", "Sunday", "Pazar", "Niedziela"}, {"So", "Sun", "Paz", "Nd"}, "niedziela", "niedz"},
}};

const Month& month_at(int month) noexcept {
  return MONTHS[static_cast<std::size_t>(month < 1 ? 0 : month > 12 ? 11 : month - 1)];
}
const Weekday& weekday_at(int d) noexcept { return WEEKDAYS[static_cast<std::size_t>(d < 0 ? 0 : d > 6 ? 6 : d)]; }

}  // namespace

std::optional<LocalTime> local_time(std::time_t at) noexcept {
  std::tm tm{};
  if (::localtime_r(&at, &tm) == nullptr) return std::nullopt;
  LocalTime out;
  out.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.utc_offset = tm.tm_gmtoff;
  return out;
}

LocalDate today() noexcept {
  std::time_t (*const clock)() = CLOCK.load();
  const std::optional<LocalTime> now = local_time(clock != nullptr ? clock() : std::time(nullptr));
  return now ? now->date : LocalDate{};
}

std::string_view month_name(Lang l, int month, DateNames use) noexcept {
  if (l == Lang::Pl && use == DateNames::NumberFormat) return month_at(month).pl_format;
  return month_at(month).name[text_column(l)];
}

std::string_view month_after_day(Lang l, int month) noexcept {
  return l == Lang::Pl ? month_at(month).pl_after_day : month_name(l, month);
}

std::string_view month_abbr(Lang l, int month) noexcept { return month_at(month).abbr[text_column(l)]; }

std::string_view weekday_name(Lang l, int weekday, DateNames use) noexcept {
  if (l == Lang::Pl && use == DateNames::NumberFormat) return weekday_at(weekday).pl_format;
  return weekday_at(weekday).name[text_column(l)];
}

std::string_view weekday_abbr(Lang l, int weekday, DateNames use) noexcept {
  if (l == Lang::Pl && use == DateNames::NumberFormat) return weekday_at(weekday).pl_format_abbr;
  return weekday_at(weekday).abbr[text_column(l)];
}

}  // namespace plattform
