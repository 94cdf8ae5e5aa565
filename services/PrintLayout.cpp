// The arithmetic of printing (see PrintLayout.h).
#include "services/PrintLayout.h"

#include <algorithm>

namespace {

// BDR_RAISEDINNER | BDR_SUNKENINNER, BDR_RAISEDOUTER | BDR_SUNKENOUTER, EDGE_SUNKEN.
constexpr unsigned kEdgeInner = 0x0C;
constexpr unsigned kEdgeOuter = 0x03;
constexpr unsigned kEdgeSunken = 0x0A;
// BF_RECT | BF_ADJUST, with BF_FLAT or BF_MONO.
constexpr unsigned kFlagsRectAdjust = 0x200F;
constexpr unsigned kFlagFlat = 0x4000;
constexpr unsigned kFlagMono = 0x8000;

// Casting to int drops the fraction towards zero: 4800.96 gives 4800, and -1.5 gives -1.
int Truncate(double dValue)
{
    return static_cast<int>(dValue);
}

// A zero image dimension would divide by zero, so its ratio counts as 1 and the other direction
// decides the scale.
double Ratio(int nPage, int nImage)
{
    return nImage != 0 ? static_cast<double>(nPage) / nImage : 1.0;
}

}  // namespace

PrintPlacement ComputePrintPlacement(int nWidth, int nHeight, double dScaleX, double dScaleY, int nPageWidth,
                                     int nPageHeight, bool bFitToPage)
{
    PrintPlacement place;
    place.nWidth = Truncate(nWidth * dScaleX);
    place.nHeight = Truncate(nHeight * dScaleY);
    const bool bFits = place.nWidth <= nPageWidth && place.nHeight <= nPageHeight;
    // A picture larger than the page in both directions is scaled down too, not cut.
    const bool bFills = place.nWidth == nPageWidth && place.nHeight == nPageHeight;
    // An exact page size keeps dScale at 1.0 whatever bFitToPage says.
    if ((bFits && !bFitToPage) || bFills) {
        place.nViewportWidth = place.nWidth;
        place.nViewportHeight = place.nHeight;
    } else {
        // For example, 800 x 600 at scale 6.25 gives 5000 x 3750. On a 4800 x 6400 page the width
        // does not fit, so s = min(0.96, 1.71) = 0.96. The viewport is then trunc(5001 x 0.96) =
        // 4800 by trunc(3751 x 0.96) = 3600, and the offsets are 0 and 1400.
        place.dScale = std::min(Ratio(nPageWidth, place.nWidth), Ratio(nPageHeight, place.nHeight));
        place.nViewportWidth = Truncate((place.nWidth + 1) * place.dScale);
        place.nViewportHeight = Truncate((place.nHeight + 1) * place.dScale);
    }
    place.nOffsetX = (nPageWidth - place.nViewportWidth) / 2;
    place.nOffsetY = (nPageHeight - place.nViewportHeight) / 2;
    return place;
}

// Edges are filled from slot 0 and counted: neither style gives 0, WS_BORDER alone gives 1, and
// both give 2, with the frame before the sunken edge.
int GridBorderEdges(bool bBorder, bool bClientEdge, GridBorderEdge edges[2])
{
    int nCount = 0;
    if (bBorder) {
        edges[nCount++] = bClientEdge ? GridBorderEdge{kEdgeInner, kFlagsRectAdjust | kFlagFlat}
                                      : GridBorderEdge{kEdgeOuter, kFlagsRectAdjust | kFlagMono};
    }
    if (bClientEdge)
        edges[nCount++] = GridBorderEdge{kEdgeSunken, kFlagsRectAdjust};
    return nCount;
}

// Each outcome is an offset from nFirstCode; for example, NoPrinter in the Page library gives
// 1311. A value outside the enumeration falls through to the failed code.
int PrintStatus(PrintOutcome outcome, int nFirstCode)
{
    switch (outcome) {
    case PrintOutcome::Printed:
        return 0;
    case PrintOutcome::Cancelled:
        return nFirstCode;
    case PrintOutcome::NoPrinter:
        return nFirstCode + 1;
    case PrintOutcome::Failed:
        return nFirstCode + 2;
    case PrintOutcome::ObjectsMissing:
        return nFirstCode + 3;
    }
    return nFirstCode + 2;
}
