#pragma once
// The wall clock the game's day-bound and time-away rules read: stamina regeneration counts Unix
// seconds, and the daily free share compares local dates. `Clock::Current()` is the real clock
// unless a test clock is installed; a `TestClock` installs itself for its lifetime and puts the
// previous clock back when it dies, so a test moves time by hand and never waits. Main thread
// only.

#include <fmt/format.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace rg {

class RealClock;

class Clock {
public:
    virtual ~Clock() = default;

    // Whole seconds from 1970-01-01 00:00:00 UTC to now, truncated.
    virtual std::int64_t UnixSeconds() const = 0;
    // Today's local date as a short text ("2024/3/7"); the daily share flag is stored with it.
    virtual std::string ShortDate() const = 0;

    // The clock in use.
    static Clock& Current() { return *installed(); }

    // The short date text of a calendar date.
    static std::string FormatShortDate(int year, int month, int day) {
        return fmt::format("{}/{}/{}", year, month, day);
    }

protected:
    // Makes `clock` current (null: the real clock) and returns the one it replaces.
    static Clock* Install(Clock* clock);

private:
    static RealClock& real();
    static Clock*& installed();
};

// The system clock and the local time zone.
class RealClock final : public Clock {
public:
    std::int64_t UnixSeconds() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
    std::string ShortDate() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return FormatShortDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
};

// A clock that stands still until told otherwise; current from its construction to its end.
class TestClock final : public Clock {
public:
    explicit TestClock(std::int64_t unixSeconds = 1'700'000'000, std::string shortDate = "2023/11/14")
        : now(unixSeconds), date(std::move(shortDate)), previous(Install(this)) {}
    ~TestClock() override { Install(previous); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    std::int64_t UnixSeconds() const override { return now; }
    std::string ShortDate() const override { return date; }

    void Advance(std::int64_t seconds) { now += seconds; }
    void Set(std::int64_t unixSeconds) { now = unixSeconds; }
    void SetDate(std::string shortDate) { date = std::move(shortDate); }

private:
    std::int64_t now;
    std::string date;
    Clock* previous;
};

inline RealClock& Clock::real() {
    static RealClock clock;
    return clock;
}

inline Clock*& Clock::installed() {
    static Clock* current = &real();
    return current;
}

inline Clock* Clock::Install(Clock* clock) {
    Clock* old = installed();
    installed() = clock ? clock : &real();
    return old;
}

}  // namespace rg
