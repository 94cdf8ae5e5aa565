#include "util/RandomValueMaker.h"

#include <cstdlib>

int CRandomValueMaker::GetRandomValue(int n)
{
    if (n <= 0)
        return 0;
    // In 64 bits, so that n + 1 cannot overflow.
    return static_cast<int>(std::rand() % (static_cast<long long>(n) + 1));
}
