// The document's control-ID pools: one pool of 200 child-window IDs per windowed object kind and
// the ActiveX pool, which also remembers the object holding each ID. An object takes an ID from
// its kind's pool when it creates its control window and gives it back when it destroys it.
#pragma once

#include "util/UniqueWindowIDMgr.h"

class CControlIDPools {
public:
    CControlIDPools();

    // The pool of the object kind; null for a kind that has no control window of its own (and
    // for QuickTime, whose IDs come from the ActiveX pool).
    CUniqueWindowIDMgr* GetPool(int nKind);
    // QuickTime objects take their control IDs from it, and the view's QuickTime event sink finds
    // the object of an ID through it.
    CActiveXWindowIDMgr& GetActiveXPool() { return m_activeX; }
    // A page change frees every ID of the first ten pools (Flash to RichText) at once; the
    // CheckBox, Grid and PDF pools and the ActiveX pool keep theirs.
    void ReleasePagePools();

    static constexpr int kPoolCount = 13;

private:
    CUniqueWindowIDMgr m_pools[kPoolCount];
    CActiveXWindowIDMgr m_activeX;
};
