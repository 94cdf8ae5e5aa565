// The SlideShow object (kind 16): a windowless rectangle that shows a sequence of images. This is
// its record: the authored slides and settings.
#pragma once

#include "objects/BaseObject.h"

class CKivoraSlideShowObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraSlideShowObject)
public:
    CKivoraSlideShowObject();

    void Exchange(CRecordVisitor& visitor) override;

    CStringList m_ImageFiles{10};  // slide paths as authored
    int m_nBackgroundStyle = 0;    // 0 paints BackgroundColor behind the slides
    DWORD m_crBackgroundColor = 0;
    int m_nBorderStyle = 0;        // not 0: a 1-pixel border
    DWORD m_crBorderColor = 0;
    int m_nResizeMode = 0;         // 0 fit, 1 stretch, 2 natural size
    int m_nInterval = 3000;        // ms per slide
    int m_nAutoStart = 1;
    int m_nLoop = 1;
    int m_nShuffle = 0;
    int m_nTransitions = 0;        // cross-fade
    int m_nNoEnlarge = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
};
