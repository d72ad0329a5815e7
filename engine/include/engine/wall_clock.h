// The wall clock: seconds since the Unix epoch, for the game's calendar
// (daily bonuses, reminders). The real clock unless a player or a test
// installs another through Platform::setWallClock.
#pragma once

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double now() const = 0;
};

// The system's clock.
class SystemWallClock final : public WallClock {
public:
    double now() const override;
};

// A clock that stands still until it is set or advanced: tests, and the
// desktop player's --clock, which moves it by one frame time a frame.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(double start = 0) : now_(start) {}
    double now() const override { return now_; }
    void setNow(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

}  // namespace engine
