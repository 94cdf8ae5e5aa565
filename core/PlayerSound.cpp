#include "core/PlayerSound.h"

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "platform/classlib/winapp.h"

namespace {

// Runs on the audio kit's thread: it reads only its two words and posts to the window when that
// still exists, with the stream, so that the frame can drop the notice of a stream replaced in the
// meantime. Channel 0 (object sounds) reports no end.
void OnStreamEnd(AkStream stream, uintptr_t window, uintptr_t channel)
{
    const HWND hWnd = reinterpret_cast<HWND>(window);
    if (channel != 0 && hWnd != nullptr && ::IsWindow(hWnd))
        ::PostMessageA(hWnd, WM_AUDIOSTREAMEND, static_cast<WPARAM>(channel), static_cast<LPARAM>(stream));
}

}  // namespace

HWND GetAudioNoticeWindow(CRuntimeDoc& doc)
{
    // The innermost open dialog's canvas, else the page view.
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd())
        return pCanvas->GetSafeHwnd();
    CRuntimeView* pView = doc.GetPageView();
    return pView != nullptr ? pView->m_hWnd : nullptr;
}

bool CPlayerSoundHost::HasCurrentPage() const
{
    return m_doc.GetCurrentPage() != nullptr;
}

void CPlayerSoundHost::PostAudioState(int nState, int nChannel)
{
    if (const HWND hWnd = GetAudioNoticeWindow(m_doc))
        ::PostMessageA(hWnd, WM_AUDIOSTATE, static_cast<WPARAM>(nState), static_cast<LPARAM>(nChannel));
}

AkEndCallback CPlayerSoundHost::GetEndCallback() const
{
    return OnStreamEnd;
}

uintptr_t CPlayerSoundHost::GetEndNoticeWindow() const
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? reinterpret_cast<uintptr_t>(pMainWnd->m_hWnd) : 0;
}

int CPlayerSoundHost::GetEffectsVolume() const
{
    return m_doc.GetProjectInfo().m_BackgroundMusic.m_nEffectsVolume;
}

bool CPlayerSoundHost::FileExists(const CString& strPath) const
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}
