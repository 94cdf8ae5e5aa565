/*
 * Chooses the click or the highlight default by bClick, selects the file by sound kind, resolves
 * it against the project and plays it through the player; an object that is not shown, or an empty
 * choice, plays nothing.
 */
#include "objects/ObjectSound.h"

#include "objects/BaseObject.h"
#include "objects/ObjectHost.h"
#include "objects/ProjectInfo.h"

void PlayObjectSound(const CKivoraBaseObject& object, int nSoundKind, const CString& strOwnFile, bool bClick)
{
    CObjectHost* pHost = object.GetHost();
    if (pHost == nullptr)
        return;
    CObjectPlayer& player = pHost->GetPlayer();
    const CKivoraProjectInfo& info = player.GetProjectInfo();
    const CString strFile = SelectObjectSound(nSoundKind, strOwnFile,
                                              bClick ? info.m_strDefaultClickSound : info.m_strDefaultHighlightSound);
    if (!strFile.IsEmpty())
        player.PlayObjectSound(player.ResolveRelativePath(strFile));
}
