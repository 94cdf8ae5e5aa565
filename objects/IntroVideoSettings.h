// The project's intro: the video, Flash movie or image shown before the first page, with its
// size and skip settings. The project information stores these fields in place, without a
// version of their own.
#pragma once

#include "util/RecordVisitor.h"

class CIntroVideoSettings : public CKoRecord {
    DECLARE_DYNAMIC(CIntroVideoSettings)
public:
    // Size modes.
    enum : int { kSizeScreen = 0, kSizeMedia = 1, kSizeFixed = 2 };
    // Media kinds.
    enum : int { kMediaVideo = 0, kMediaFlash = 1, kMediaImage = 2 };

    void Exchange(CRecordVisitor& visitor) override;
    void Reset() { *this = CIntroVideoSettings(); }

    int m_nSkipOnClick = 1;  // a click or key press ends the intro
    int m_nCustomWidth = 630;
    int m_nCustomHeight = 425;
    int m_nFixedWidth = 630;
    int m_nFixedHeight = 425;
    DWORD m_BackgroundColor = 0xFFFFFF;  // 0x00BBGGRR
    // With size mode 1: 0 half, 2 double, 4 the custom size, any other value the media's size.
    int m_nScale = 1;
    int m_nSizeMode = kSizeScreen;
    CString m_strMediaFile;
    int m_nEnabled = 0;
    int m_nMediaKind = kMediaVideo;
    // The last three values are the intro window's; the records only carry them.
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    CString m_strReserved3;
};
