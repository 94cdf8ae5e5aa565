/*
 * Keeps the reading order in one file-local value, 0 until set.
 */
#include "objects/NewObjectReadOrder.h"

namespace {
int s_nNewObjectReadOrder = 0;
}

void SetNewObjectReadOrder(int nReadOrder)
{
    s_nNewObjectReadOrder = nReadOrder;
}

int GetNewObjectReadOrder()
{
    return s_nNewObjectReadOrder;
}
