// The arithmetic of printing a page or a dialog that needs no window: the size of the picture at
// the printer's resolution and where it lands on the paper (centred, scaled down when it does not
// fit, scaled up to fit when asked), the edges of a grid's border, and the status a print job
// reports to scripts.
#pragma once

// Where the picture of w x h screen pixels lands on a printer page.
struct PrintPlacement {
    int nWidth = 0;   // the picture at printer resolution (w2 x h2)
    int nHeight = 0;
    double dScale = 1.0;  // 1.0 unless the picture was scaled
    int nViewportWidth = 0;  // the printer's viewport extent
    int nViewportHeight = 0;
    int nOffsetX = 0;  // the viewport origin
    int nOffsetY = 0;
};

// w2 = trunc(w x scaleX), h2 = trunc(h x scaleY), with scaleX and scaleY the printer's pixels per
// inch over the screen's. A picture that the page holds is centred unscaled unless bFitToPage; so is
// one exactly as large as the page. Any other (larger than the page in either direction, or
// smaller with bFitToPage) is scaled by s = min(pageW / w2, pageH / h2) (a ratio over an empty
// dimension counts as 1) to trunc((w2 + 1) x s) by trunc((h2 + 1) x s) and centred; the offsets
// are halved with truncation towards zero.
PrintPlacement ComputePrintPlacement(int nWidth, int nHeight, double dScaleX, double dScaleY, int nPageWidth,
                                     int nPageHeight, bool bFitToPage);

// One DrawEdge call of a grid's border: the edge type and the flags.
struct GridBorderEdge {
    unsigned nEdge = 0;
    unsigned nFlags = 0;
};
// The edges drawn for a grid window, in order (at most two): with WS_BORDER a flat (client edge)
// or mono frame, then with WS_EX_CLIENTEDGE a sunken edge. Returns how many.
int GridBorderEdges(bool bBorder, bool bClientEdge, GridBorderEdge edges[2]);

// How a print job ended.
enum class PrintOutcome {
    Printed,         // the page went to the printer whole
    Cancelled,       // the user cancelled the print dialog
    NoPrinter,       // no printer, or no device context for it
    Failed,          // the printer refused the document or a page: the document was aborted
    ObjectsMissing,  // the page was printed, but an object could not be rendered (or nothing was there)
};

// The status a library reports for the outcome: 0 when printed, else the library's first print
// code plus 0 cancelled, 1 no printer, 2 failed, 3 objects missing.
int PrintStatus(PrintOutcome outcome, int nFirstCode);
// The first print codes of the Page library (1310..1313) and of the DialogEx library (5010..5013).
inline constexpr int kPagePrintStatusBase = 1310;
inline constexpr int kDialogExPrintStatusBase = 5010;
