// The status dialog's self-layout arithmetic, apart from the window system: the dialog and its
// controls as rectangles (screen coordinates) and the texts' measured sizes in, the rectangles to
// move them to out. The dialog shrinks or grows around its status text and message, never making
// its content narrower than the meter was when the dialog was made; the cancel button and the
// meter add or remove their own height. Portable.
#pragma once

#include <functional>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

// The message-box icon codes the dialog shows; 10 stands for the stop icon.
inline constexpr int kStatusIconNone = 0;
inline constexpr int kStatusIconStop = 16;
// The code that is drawn for a stored icon code: 10 becomes 16; 16, 32, 48 and 64 stay; every
// other code draws none (0).
int ResolveStatusIcon(int nIconCode);

// The width and height a text needs: split at CR LF, the line with the most characters (the first
// of equals) measured in pixels plus 5, and the number of lines times that line's height.
// measureLine gives a line's pixel size.
CSize MeasureStatusText(const CString& strText, const std::function<CSize(const CString& strLine)>& measureLine);

struct CStatusDlgRects {
    CRect rcDialog;
    CRect rcStatus;
    CRect rcMessage;
    CRect rcIcon;
    CRect rcMeter;
    CRect rcCancel;
};

struct CStatusDlgLayoutInput {
    CStatusDlgRects rects;  // as the windows stand now
    int nInitialMeterWidth = 0;
    int nInitialIconWidth = 0;
    CSize statusText;   // MeasureStatusText of the status text in its control's font
    CSize messageText;  // the same for the message
    int nMinLineHeight = 0;  // the height of "|" in the status text's font
    int nIconCode = 0;       // as stored (ResolveStatusIcon decides)
    bool bMessageMoved = false;
};

struct CStatusDlgLayoutResult {
    CStatusDlgRects rects;
    bool bMessageMoved = false;
};

CStatusDlgLayoutResult LayOutStatusDlg(const CStatusDlgLayoutInput& input);

// The cancel button's space. Adding it grows the dialog by the button's height and puts the
// button's bottom nBottomMargin above the dialog's new bottom; a caption wider than the button
// (nCaptionWidth: its pixel width plus 5) widens it to the left to that width plus 5, yet keeps it
// at least 10 pixels narrower than the dialog. Removing it shrinks the dialog by the button's height.
void AddStatusCancelSpace(CStatusDlgRects& rects, int nBottomMargin, int nCaptionWidth);
void RemoveStatusCancelSpace(CStatusDlgRects& rects);

// The meter's space. Adding it grows the dialog by the meter's height, stretches the meter to 10
// pixels inside the dialog's sides and moves a shown cancel button down by the meter's height;
// removing it does the reverse for the height and the button.
void AddStatusMeterSpace(CStatusDlgRects& rects, bool bCancelShown);
void RemoveStatusMeterSpace(CStatusDlgRects& rects, bool bCancelShown);
