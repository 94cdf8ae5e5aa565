// Random values from the C library's generator (never seeded here).
#pragma once

class CRandomValueMaker {
public:
    virtual ~CRandomValueMaker() = default;

    // A value from 0 to n; a negative n gives 0.
    int GetRandomValue(int n);
};
