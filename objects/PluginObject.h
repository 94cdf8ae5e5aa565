// The plug-in object: an object whose drawing, window, events and properties come from an object
// plug-in library in the project's plug-ins folder. The record keeps the library's file name,
// the plug-in's property text and the object's sounds.
#pragma once

#include "objects/BaseObject.h"

class CKivoraPluginObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraPluginObject)
public:
    CKivoraPluginObject();

    void Exchange(CRecordVisitor& visitor) override;

    // True when the plug-in's object exists and draws itself without a window of its own, so
    // that it can be drawn into an off-screen picture of the page.
    bool DrawsWithoutWindow() const;

    CString m_strPluginName;  // the library's file name in the project's plug-ins folder
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    CString m_strProperties;  // handed to the plug-in's object when it is created
};
