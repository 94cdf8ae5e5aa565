// The Flash object's settings: the movie file and the player's start-up properties.
#pragma once

#include "objects/BaseObject.h"

class CKivoraFlashObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraFlashObject)
public:
    CKivoraFlashObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strFlashFile;            // relative to the program's folder, or absolute
    int m_nAutoStart = 1;
    int m_nLoop = 1;
    int m_nMenu = 1;                   // the player's context menu is offered
    int m_nDeviceFont = 0;
    int m_nOverrideBackground = 0;
    DWORD m_crBGOverrideColor = 0xFFFFFF;  // 0x00BBGGRR
    int m_nAlignment = 0;              // 0 centre, 1 top, 2 left, 3 bottom, 4 right, 5..8 corners
    int m_nQuality = 3;                // 0 low, 1 high, 2 autolow, 3 autohigh
    int m_nScalingMode = 0;            // 0 show all, 1 no border, 2 exact fit
    // Stored, not used; numbered on from the base part's reserved values.
    int m_nReserved6 = 0;
    int m_nReserved7 = 1;
    CString m_strReserved8;

    // Run-time state, not stored. The page view's Flash event sink records the movie's last
    // FSCommand here; Flash.Load sets the play or stop request, which decides how a newly made
    // control starts.
    CString m_strLastFSCommand;
    CString m_strLastFSArgs;
    int m_nPlayRequest = 0;
    int m_nStopRequest = 0;
};
