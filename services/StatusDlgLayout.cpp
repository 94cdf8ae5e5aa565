/*
 * Sizes the status dialog from the measured status and message text. LayOutStatusDlg shrinks or
 * grows the rectangles by horizontal and vertical deltas. The Add and Remove helpers then open or
 * close room for the cancel button and the meter on the copy of the rectangles it returns.
 */
#include "services/StatusDlgLayout.h"

#include <algorithm>

// Code 10 maps to kStatusIconStop, and 16, 32, 48 and 64 pass through unchanged. Every other code
// means no icon.
int ResolveStatusIcon(int nIconCode)
{
    switch (nIconCode) {
    case 10:
        return kStatusIconStop;
    case 16:
    case 32:
    case 48:
    case 64:
        return nIconCode;
    default:
        return kStatusIconNone;
    }
}

// Splits only on CRLF, then measures the line with the most characters, taking the first such line
// on ties. Example: "ab\r\nxyz" gives 2 lines, and measuring "xyz" as 40×16 returns 45×32. Empty
// text still counts as one line.
CSize MeasureStatusText(const CString& strText, const std::function<CSize(const CString& strLine)>& measureLine)
{
    int nLines = 0;
    CString strLongest;
    bool bFirst = true;
    int nStart = 0;
    for (;;) {
        const int nEnd = strText.Find("\r\n", nStart);
        const CString strLine = nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
        ++nLines;
        if (bFirst || strLine.GetLength() > strLongest.GetLength())
            strLongest = strLine;
        bFirst = false;
        if (nEnd < 0)
            break;
        nStart = nEnd + 2;
    }
    const CSize line = measureLine(strLongest);
    return CSize(line.cx + 5, nLines * line.cy);
}

CStatusDlgLayoutResult LayOutStatusDlg(const CStatusDlgLayoutInput& input)
{
    CStatusDlgLayoutResult result{input.rects, input.bMessageMoved};
    CStatusDlgRects& r = result.rects;
    const bool bIcon = ResolveStatusIcon(input.nIconCode) != kStatusIconNone;

    const int wS = input.statusText.cx;
    const int hS = std::max<int>(input.statusText.cy, input.nMinLineHeight);
    const int wM = input.messageText.cx;
    const int hM = std::max<int>(input.messageText.cy, input.nMinLineHeight);
    // Without an icon it takes no width and no height beyond the message's.
    const int wI = bIcon ? r.rcIcon.Width() : 0;
    const int hI = bIcon ? r.rcIcon.Height() : 0;

    const int nNeededMessageWidth = wM + wI + 4;
    const int nMessageRowWidth = input.bMessageMoved ? r.rcMessage.Width()
                                                     : input.nInitialIconWidth + r.rcMessage.Width() + 4;
    // The surplus height of the message row, set against the taller of the message text and the
    // icon. It is positive when the row is taller than needed.
    const int dyM = r.rcMessage.Height() - std::max(hM, hI);
    const int dyS = r.rcStatus.Height() - hS;

    // Positive values shrink, negative values grow.
    int dx = 0;
    // Three cases. If the initial meter is wider than both texts, the dialog keeps at least the
    // meter's width. Otherwise the status text or the message row decides, whichever needs more.
    if (input.nInitialMeterWidth > wS && input.nInitialMeterWidth > nNeededMessageWidth) {
        const int w = std::max(r.rcStatus.Width(), nMessageRowWidth);
        dx = std::max(w - input.nInitialMeterWidth, 0);
    } else if (wS > nNeededMessageWidth) {
        dx = r.rcStatus.Width() - wS;
    } else {
        dx = nMessageRowWidth - nNeededMessageWidth;
    }

    // Everything below the message moves up by the message surplus. Everything below the status
    // line also moves up by the status surplus.
    r.rcStatus.top -= dyM;
    r.rcStatus.bottom -= dyM + dyS;
    r.rcStatus.right -= dx;
    r.rcMeter.top -= dyM + dyS;
    r.rcMeter.bottom -= dyM + dyS;
    r.rcMeter.right -= dx;
    r.rcCancel.top -= dyM + dyS;
    r.rcCancel.bottom -= dyM + dyS;
    r.rcCancel.left -= dx;
    r.rcCancel.right -= dx;
    r.rcDialog.right -= dx;
    r.rcDialog.bottom -= dyM + dyS;
    r.rcMessage.right -= dx;
    r.rcMessage.bottom -= dyM;
    if (bIcon) {
        r.rcMessage.left = r.rcIcon.right + 4;
        result.bMessageMoved = false;
    } else if (!input.bMessageMoved) {
        // The message takes the place of the missing icon.
        r.rcMessage.left = r.rcIcon.left;
        result.bMessageMoved = true;
    }
    return result;
}

// Grows the dialog by the button's height and pins the button to the bottom margin. It widens the
// button for a long caption, up to 10 less than the dialog's width.
void AddStatusCancelSpace(CStatusDlgRects& rects, int nBottomMargin, int nCaptionWidth)
{
    const int nHeight = rects.rcCancel.Height();
    rects.rcDialog.bottom += nHeight;
    rects.rcCancel.bottom = rects.rcDialog.bottom - nBottomMargin;
    rects.rcCancel.top = rects.rcCancel.bottom - nHeight;
    if (nCaptionWidth > rects.rcCancel.Width()) {
        const int nWidth = std::min(nCaptionWidth + 5, rects.rcDialog.Width() - 10);
        if (nWidth > rects.rcCancel.Width())
            rects.rcCancel.left = rects.rcCancel.right - nWidth;
    }
}

void RemoveStatusCancelSpace(CStatusDlgRects& rects)
{
    rects.rcDialog.bottom -= rects.rcCancel.Height();
}

// The meter spans the dialog less 10 on each side, and a shown cancel button moves down by the
// meter's height.
void AddStatusMeterSpace(CStatusDlgRects& rects, bool bCancelShown)
{
    const int nHeight = rects.rcMeter.Height();
    rects.rcDialog.bottom += nHeight;
    rects.rcMeter.left = rects.rcDialog.left + 10;
    rects.rcMeter.right = rects.rcDialog.right - 10;
    if (bCancelShown) {
        rects.rcCancel.top += nHeight;
        rects.rcCancel.bottom += nHeight;
    }
}

void RemoveStatusMeterSpace(CStatusDlgRects& rects, bool bCancelShown)
{
    const int nHeight = rects.rcMeter.Height();
    rects.rcDialog.bottom -= nHeight;
    if (bCancelShown) {
        rects.rcCancel.top -= nHeight;
        rects.rcCancel.bottom -= nHeight;
    }
}
