// The QuickTime object: a rectangle in which the QuickTime player control plays a movie with the
// stored player settings.
#pragma once

#include "objects/BaseObject.h"

class CKivoraQuickTimeObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraQuickTimeObject)
public:
    CKivoraQuickTimeObject();

    void Exchange(CRecordVisitor& visitor) override;

    // The values the control accepts; loading and the setters turn others into these.
    static int ValidSizingMode(int nMode) { return nMode >= 1 && nMode <= 4 ? nMode : 1; }
    static int ValidBorderStyle(int nStyle) { return nStyle == 0 || nStyle == 1 ? nStyle : 2; }
    static int ValidFullScreenSizing(int nSizing) { return nSizing == 1 || nSizing == 3 || nSizing == 4 ? nSizing : 2; }

    CString m_strMovieFile;  // relative to the project's source folder, or absolute
    int m_nSizingMode = 2;
    int m_nBorderStyle = 1;
    bool m_bLoop = false;
    bool m_bAutostart = false;
    bool m_bShowControls = false;
    bool m_bFullScreen = false;
    int m_nFullScreenFlags = 6;
    int m_nFullScreenSizing = 2;
    int m_nFullScreenOption = 0;
    DWORD m_crBackgroundColor = 0;
    bool m_bUseBackgroundColor = true;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;

protected:
    void AfterLoad() override;
};
