// The Image object: a picture from a file stretched to the object's rectangle, with an optional
// see-through colour, an opacity, an optional alpha hit test and highlight and click sounds.
#pragma once

#include "objects/BaseObject.h"

class CKivoraImageObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraImageObject)
public:
    CKivoraImageObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strImageFile;
    int m_nUseTransColor = 0;
    DWORD m_crTransparentColor = 0xFFFFFF;  // 0x00BBGGRR
    int m_nTolerance = 10;                  // percent of 255 around each channel
    int m_nOpacity = 100;                   // 0 to 100
    int m_nHitTest = 0;                     // 1: clicks hit only opaque pixels
    int m_nHighlightSound = 0;              // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
};
