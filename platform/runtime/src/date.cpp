#include "rt/date.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "rt/error.h"

namespace rt {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1899-12-30 in days from 1970-01-01.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

std::mutex clockMutex;
ClockFunction& ClockRef() {
    static ClockFunction clock;
    return clock;
}

CivilDateTime SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidCivilDate(int year, int month, int day) {
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

Date Date::FromParts(int year, int month, int day) {
    if (year >= 0 && year < 30) {
        year += 2000;
    } else if (year >= 30 && year < 100) {
        year += 1900;
    }
    long long y = year;
    long long m = month - 1;
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    const long long days = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1) - kEpoch;
    const Date result(static_cast<double>(days));
    const int ry = result.Year();
    if (ry < 100 || ry > 9999) Raise(err::InvalidCall);
    return result;
}

Date Date::FromTime(int hour, int minute, int second) {
    const long long total =
        static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
    return Date(static_cast<double>(total) / 86400.0);
}

Date Date::FromCivil(const CivilDateTime& c) {
    const Date d = FromParts(c.year, c.month, c.day);
    const double t = FromTime(c.hour, c.minute, c.second).serial();
    // Times of dates before the epoch are stored as a positive fraction after
    // the negative day count, as the original runtime does.
    return Date(d.serial() < 0 ? d.serial() - t : d.serial() + t);
}

namespace {

// Serials of the first and the last day of the years 100 to 9999; the time of
// a day before the epoch is the fraction past its negative day count.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

bool InRange(double serial) {
    return serial > kFirstDay - 1 && serial < kLastDay + 1;
}

}  // namespace

Date Date::FromSerial(double serial) {
    if (!(serial >= kFirstDay && serial <= kLastDay + 0.99999)) Raise(err::Overflow);
    return Date(serial);
}

CivilDateTime Date::Civil() const {
    if (!InRange(serial_)) Raise(err::Overflow);
    double whole = std::trunc(serial_);
    double frac = std::fabs(serial_ - whole);
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += serial_ < 0 ? -1 : 1;
    }
    CivilDateTime c;
    CivilFromDays(static_cast<long long>(whole) + kEpoch, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>((secs / 60) % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

int Date::Weekday() const {
    if (!InRange(serial_)) Raise(err::Overflow);
    const long long days =
        static_cast<long long>(std::trunc(serial_)) + kEpoch;  // days from 1970-01-01 (Thursday)
    return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

Date Date::DatePart() const {
    return Date(std::trunc(serial_));
}
Date Date::TimePart() const {
    return Date(std::fabs(serial_ - std::trunc(serial_)));
}

void SetClock(ClockFunction clock) {
    std::lock_guard<std::mutex> lock(clockMutex);
    ClockRef() = std::move(clock);
}

void ResetClock() {
    SetClock(nullptr);
}

Date Now() {
    CivilDateTime c;
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        c = ClockRef() ? ClockRef()() : SystemNow();
    }
    return Date::FromCivil(c);
}

Date Today() {
    return Now().DatePart();
}
Date TimeOfDay() {
    return Now().TimePart();
}

}  // namespace rt
