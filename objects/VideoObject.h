// The Video object: plays one video file in a player window of its own, with an optional control
// panel and an optional window shape cut from a mask image.
#pragma once

#include "objects/BaseObject.h"

class CKivoraVideoObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraVideoObject)
public:
    CKivoraVideoObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strVideoFile;  // relative to the project's source folder, or absolute
    int m_nAutoStart = 1;
    int m_nLoop = 0;
    int m_nScalingMode = 1;
    int m_nControlButtons = 1;
    int m_nSlider = 1;
    int m_nCPTime = 1;
    DWORD m_crStageColor = 0;
    DWORD m_crPanelColor;  // the system's button face colour
    DWORD m_crTextColor;   // the system's button text colour
    int m_nBorder = 0;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    CString m_strMaskFile;  // an image whose shape cuts the player window
    int m_nFitToObject = 1;
    int m_nApplyCustomMask = 0;
    int m_nCPStyle = 2;  // 0 no skin, 1 the player's own skin, 2 the skin named by SkinFile
    CString m_strSkinFile = "Qel-Gray";
};
