/*
 * The arithmetic behind the self-painted bar, with no window involved. Example: position 150 in
 * the range 100..200 gives 0.5, and a position of 90 gives 0. A bar 18 thick without the gradient
 * gets blocks 12 long. Shading that thickness gives halves of 7 around a band of 4, and a last
 * block gives halves of 9 around a band of 0.
 */
#include "controls/KoProgressLayout.h"

double ProgressFraction(int nPosition, int nLower, int nUpper)
{
    if (nUpper == nLower)
        return 0.0;
    const double dFraction = (static_cast<double>(nPosition) - nLower) / (static_cast<double>(nUpper) - nLower);
    return dFraction < 0.0 ? 0.0 : dFraction;
}

ProgressBlocks ProgressBlockRow(int nFilled, int nThickness, bool bGradient)
{
    ProgressBlocks blocks;
    blocks.nBlock = bGradient ? 6 : static_cast<int>(nThickness / 1.5);
    if (blocks.nBlock < 0)
        blocks.nBlock = 0;
    blocks.nCount = nFilled > 0 ? nFilled / (blocks.nBlock + 2) : 0;
    return blocks;
}

ProgressShading ProgressShadingAcross(int nThickness, bool bLastBlock)
{
    if (bLastBlock)
        return {nThickness / 2, nThickness % 2};
    return {nThickness / 2 - 2, nThickness % 2 + 4};
}
