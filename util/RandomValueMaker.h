// Random values from the C library's generator (never seeded here); the background music picks
// its random tracks with it.
#pragma once

class CRandomValueMaker {
public:
    virtual ~CRandomValueMaker() = default;

    // A value from 0 to n; a negative n gives 0.
    int GetRandomValue(int n);
};
