/*
 * Chooses the frame's skin and applies it. ChooseFrameSkin builds the path and the settings file
 * name and asks the passed callback whether the file exists. ApplyFrameSkin takes that choice, so
 * the skin manager is touched only once a skin file was found.
 */
#include "core/FrameSkin.h"

#include "platform/skin/SkinKit.h"

std::optional<FrameSkinChoice> ChooseFrameSkin(bool bSkinOn, const CString& strProgramFolder, const CString& strSkinFile,
                                               const CString& strSettingsName, bool (*pfnExists)(const char* pszPath))
{
    if (!bSkinOn || strSkinFile.IsEmpty())
        return std::nullopt;
    CString strFolder = strProgramFolder;
    // Trailing backslashes are trimmed, so a folder given with a final backslash still joins the
    // file name with exactly one separator.
    strFolder.TrimRight('\\');
    FrameSkinChoice choice;
    choice.strPath = std::string(strFolder + "\\" + strSkinFile);
    if (!pfnExists(choice.strPath.c_str()))
        return std::nullopt;
    if (!strSettingsName.IsEmpty())
        choice.strSettingsFile = std::string(strSettingsName + ".ini");
    return choice;
}

bool ApplyFrameSkin(CSkinManager& manager, const FrameSkinChoice& choice, const void* pWindow)
{
    // The exclusions are set before LoadSkin; a refused skin returns before any option is changed.
    for (const char* pszModule : {"msctf.dll", "mshtml.dll", "Flash10d.ocx"})
        manager.ExcludeModule(pszModule);
    if (!manager.LoadSkin(choice.strPath, choice.strSettingsFile))
        return false;
    manager.SetOption(kSkinOptionMenus, true);
    manager.SetOption(kSkinOptionColours, true);
    manager.SetApplyOptions(manager.GetApplyOptions() | 0xF);
    return manager.ApplyWindow(pWindow);
}
