// CMFCToolTipInfo: the display parameters of the owner-drawn tool-tip control, with the class
// library's defaults. Colours are 0x00BBGGRR; -1 leaves the colour to the control. Portable.
#pragma once

struct CMFCToolTipInfo {
    bool m_bDrawIcon = true;
    bool m_bDrawDescription = true;
    bool m_bBoldLabel = true;
    bool m_bDrawSeparator = true;  // the line between the label and the description
    bool m_bBalloonTooltip = false;
    bool m_bRoundedCorners = false;
    bool m_bVislManagerTheme = false;  // the visual manager's theme colours and look
    int m_nMaxDescrWidth = 200;        // the description wraps at this width in pixels
    long m_clrFill = -1;
    long m_clrText = -1;
    long m_clrBorder = -1;
};
