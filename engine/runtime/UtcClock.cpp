/*
 * Serves the time from one atomic that holds either a fixed time in milliseconds or kSystem, which
 * sends readers to the system clock. Setters replace that value whole, so no lock is needed.
 */
#include "engine/runtime/UtcClock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace Engine {
namespace {

constexpr std::int64_t kSystem = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> fixedMilliseconds{kSystem};

std::int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
    std::int64_t quotient = value / by;
    // Division truncates toward zero, so inexact negatives go one lower: -1500 by 1000 gives -1,
    // then -2.
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

std::int64_t UtcClock::NowMilliseconds() {
    // Loaded once, so a concurrent UseSystemClock cannot make the marker itself come back as a
    // time.
    std::int64_t fixed = fixedMilliseconds.load();
    return fixed == kSystem ? SystemMilliseconds() : fixed;
}

std::int64_t UtcClock::Now() {
    return FloorDiv(NowMilliseconds(), 1000);
}

void UtcClock::Set(std::int64_t unixSeconds) {
    fixedMilliseconds.store(unixSeconds * 1000);
}

void UtcClock::SetMilliseconds(std::int64_t unixMilliseconds) {
    fixedMilliseconds.store(unixMilliseconds);
}

void UtcClock::Advance(std::int64_t seconds) {
    AdvanceMilliseconds(seconds * 1000);
}

void UtcClock::AdvanceMilliseconds(std::int64_t milliseconds) {
    std::int64_t current = fixedMilliseconds.load();
    std::int64_t next = 0;
    // A failed exchange reloads current, so the sum is redone from the newer value and concurrent
    // advances add up.
    do {
        next = (current == kSystem ? SystemMilliseconds() : current) + milliseconds;
    } while (!fixedMilliseconds.compare_exchange_weak(current, next));
}

void UtcClock::UseSystemClock() {
    fixedMilliseconds.store(kSystem);
}

std::int64_t UtcClock::ElapsedSince(std::int64_t& stamp, std::int64_t now) {
    // With stamp 120 and now 100, the caller's stamp becomes 100 and the result is 0.
    if (stamp > now) stamp = now;
    return now - stamp;
}

bool UtcClock::IsFixed() {
    return fixedMilliseconds.load() != kSystem;
}

} // namespace Engine
