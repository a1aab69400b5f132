#pragma once
// A UTC date-time that survives the plain-record serialisation: only its file time (100-nanosecond
// intervals since 1601-01-01 00:00 UTC) is written.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/io/JsonRecord.h"

namespace Tarnwick {

class SerializableDateTime {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using DateTimeValue = std::chrono::sys_time<Ticks>;

    SerializableDateTime() = default;
    explicit SerializableDateTime(DateTimeValue dateTime) { SetDateTime(dateTime); }

    // The value: the cache once set; otherwise (and after a read of the record) derived from the file time.
    DateTimeValue DateTime();
    void SetDateTime(DateTimeValue dateTime);

    // "SerializableDateTime(YYYY-MM-DD hh:mm:ss)" of the cache, which holds the value only after a read
    // or a write.
    std::string ToString() const;

    // Serialisation hooks: a freshly read record forgets its cache.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { _isCached = false; }

    static std::int64_t ToFileTime(DateTimeValue dateTime);
    static DateTimeValue FromFileTime(std::int64_t fileTime);

    std::int64_t InternalDateTime = 0;
    ROOSTEL_RECORD(SerializableDateTime, InternalDateTime)

private:
    DateTimeValue _dateTimeCache{};
    bool _isCached = false;
};

} // namespace Tarnwick
