#pragma once
// Date: the original runtime's date value, a count of days since 30 December
// 1899 with the time of day as the fraction. Today and now come from a clock
// that tests can replace.

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct CivilDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

class Date {
  public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) {}

    constexpr double serial() const { return serial_; }

    // A number as a date (CDate of a number): error 6 unless it is a day of
    // the years 100 to 9999 (NaN and the infinities are not).
    static Date FromSerial(double serial);

    // Builds a date from its parts; months and days out of range roll over as
    // DateSerial does (month 13 is January of the next year, day 0 the last
    // day of the month before). Years 0..29 mean 2000..2029 and 30..99 mean
    // 1930..1999. A result outside 100..9999 raises error 5.
    static Date FromParts(int year, int month, int day);
    static Date FromCivil(const CivilDateTime& c);
    // A time of day as a fraction (TimeSerial); rolls over like FromParts.
    static Date FromTime(int hour, int minute, int second);

    // The calendar date and time. A serial outside the years 100 to 9999 (a
    // Date built directly from an infinite, NaN or huge number) raises 6.
    CivilDateTime Civil() const;
    int Year() const { return Civil().year; }
    int Month() const { return Civil().month; }
    int Day() const { return Civil().day; }
    int Hour() const { return Civil().hour; }
    int Minute() const { return Civil().minute; }
    int Second() const { return Civil().second; }
    // 1 = Sunday ... 7 = Saturday (6 out of range, as Civil).
    int Weekday() const;
    // The date without its time / the time without its date.
    Date DatePart() const;
    Date TimePart() const;

    friend constexpr bool operator==(Date a, Date b) = default;
    friend constexpr auto operator<=>(Date a, Date b) = default;

  private:
    double serial_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// True when year/month/day is a real calendar day in 100..9999.
bool IsValidCivilDate(int year, int month, int day);

// The clock behind Now, Date and Time. The default reads the system's local
// time; tests set a fixed one.
using ClockFunction = std::function<CivilDateTime()>;
void SetClock(ClockFunction clock);
void ResetClock();
Date Now();
Date Today();
Date TimeOfDay();

}  // namespace rt
