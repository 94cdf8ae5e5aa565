// The audio manager's place in the player: its notices go to the window that shows the current
// page, its end-of-stream notices to the main window, and the document gives it the project's
// effects volume.
#pragma once

#include <windows.h>

#include "core/SoundManager.h"

class CRuntimeDoc;

// The window that receives the audio state notices and runs "On Audio". This is the one place that
// chooses it: today the page view; the canvas of the top open dialog is to take them while one is
// open.
HWND GetAudioNoticeWindow(CRuntimeDoc& doc);

class CPlayerSoundHost : public CSoundManagerHost {
public:
    explicit CPlayerSoundHost(CRuntimeDoc& doc) : m_doc(doc) {}
    bool HasCurrentPage() const override;
    void PostAudioState(int nState, int nChannel) override;
    AkEndCallback GetEndCallback() const override;
    uintptr_t GetEndNoticeWindow() const override;
    int GetEffectsVolume() const override;
    bool FileExists(const CString& strPath) const override;

private:
    CRuntimeDoc& m_doc;
};
