// The loose fields at the start of the project file "_proj.dat" (its elements 1 to 9), in their
// stored order. The application's header pre-read and the document load them; the project builder
// stores them with the same code.
#pragma once

#include "platform/classlib/text.h"
#include "platform/classlib/timevalue.h"

class CArchive;

class CProjectHeader {
public:
    // Run modes: normal play and the authoring tool's three preview modes.
    enum : int { kRunNormal = 0, kRunDebugPreview = 1, kRunPagePreview = 2, kRunDialogPreview = 3 };

    // Loads or stores the nine elements. On loading an archive error propagates; GetElementRead
    // then names the element that could not be read. Loading keeps the run mode as the player
    // understands it (NormalizeRunMode); storing writes it as given.
    void Serialize(CArchive& ar);
    const char* GetElementRead() const { return m_pszElement; }

    // 1, 2 and 3 are kept; any other value is normal play.
    static int NormalizeRunMode(int nRunMode);

    // Elements 1, 4, 5, 6 and 7 are the authoring tool's; the player keeps and ignores them.
    int m_nElement1 = 0;
    CString m_strStartupScript;
    int m_nRunMode = kRunNormal;
    CString m_strElement4;
    CTime m_timeElement5;
    int m_nElement6 = 0;
    CString m_strElement7;
    CString m_strProjectFolder;
    int m_nDebugWindow = 0;

private:
    const char* m_pszElement = "";
};
