// The page change's transition: when the page being left names a listed transition, the old
// screen is read before the page's windows go, and once the new page's objects follow the view
// size the new page is drawn off screen and the transition library plays from one to the other.
#pragma once

#include "platform/classlib/text.h"
#include "util/ISImageEx.h"

class CKivoraMenuPage;
class CRuntimeDoc;

class CPageTransitionRun {
public:
    // When the old page names a transition the document lists (the name compared with case):
    // keeps the library and the page's settings and reads the old screen.
    void CaptureOldPage(CRuntimeDoc* pDoc, const CKivoraMenuPage& oldPage);
    // With a transition kept: draws the new page off screen and, when both pictures hold
    // pixels, plays the transition. Nothing otherwise.
    void PlayToPage(CRuntimeDoc* pDoc, int nNewPageIndex);

private:
    CString m_strLibraryPath;  // empty: no transition
    CString m_strSettings;
    CISImageEx m_oldScreen;
};
