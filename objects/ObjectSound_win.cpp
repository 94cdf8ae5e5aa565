#include "objects/ObjectSound.h"

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/ProjectInfo.h"

void PlayObjectSound(int nSoundKind, const CString& strOwnFile, bool bClick)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    const CKivoraProjectInfo& info = g_pRuntimeDoc->GetProjectInfo();
    const CString strFile = SelectObjectSound(nSoundKind, strOwnFile,
                                              bClick ? info.m_strDefaultClickSound : info.m_strDefaultHighlightSound);
    if (strFile.IsEmpty())
        return;
    const CString strPath = ResolveRelativePath(strFile);
    // Channel 0 of the audio manager plays strPath (loaded without looping) once the player has
    // an audio manager; until then the sound is chosen and nothing plays.
    (void)strPath;
}
