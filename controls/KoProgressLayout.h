// The measures of a self-painted progress bar: how much of it is filled and where its blocks go.
// Portable: no window is involved.
#pragma once

// The filled fraction (position - lower bound) / (upper bound - lower bound); 0 for a position
// below the lower bound and for equal bounds (an empty range fills nothing); not limited above.
double ProgressFraction(int nPosition, int nLower, int nUpper);

// The blocks of a block bar along the filled length: each nBlock long with 2 between, the first
// one 1 from the start, nCount of them. A bar with the gradient has blocks 6 long, otherwise
// two thirds of its thickness.
struct ProgressBlocks {
    int nBlock = 0;
    int nCount = 0;

    // The start of block k from the bar's start edge.
    int Start(int k) const { return (nBlock + 2) * k + 1; }
};
ProgressBlocks ProgressBlockRow(int nFilled, int nThickness, bool bGradient);

// The rounded shading across a bar's thickness: a gradient over nHalf, a solid band over nBand,
// a gradient back over nHalf. The narrower last block of a full bar is shaded without the edges.
struct ProgressShading {
    int nHalf = 0;
    int nBand = 0;
};
ProgressShading ProgressShadingAcross(int nThickness, bool bLastBlock);
