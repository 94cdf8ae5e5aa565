// CTime: the class library's time value, seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "platform/classlib/types.h"

class CTime {
public:
    CTime() = default;
    explicit CTime(LONGLONG time) : m_time(time) {}

    LONGLONG GetTime() const { return m_time; }

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }

private:
    LONGLONG m_time = 0;
};
