// The main frame's skin: which skin file and settings the frame applies at its creation, and the
// work on the skin manager that applies it. Portable; the frame does the file check and pumps the
// messages afterwards.
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/text.h"

class CSkinManager;

struct FrameSkinChoice {
    std::string strPath;          // the program's folder + "\" + the skin file name
    std::string strSettingsFile;  // the settings name + ".ini"; empty for no settings name
};

// The skin the frame applies: none unless the skin flag is set, a skin file is named and it exists
// (asked through pfnExists).
std::optional<FrameSkinChoice> ChooseFrameSkin(bool bSkinOn, const CString& strProgramFolder, const CString& strSkinFile,
                                               const CString& strSettingsName, bool (*pfnExists)(const char* pszPath));

// Excludes "msctf.dll", "mshtml.dll" and "Flash10d.ocx" from skinning, loads the skin, turns the
// two options on, adds 0xF to the apply options and applies the skin to the window. False when the
// skin file was refused (the frame goes on without a skin).
bool ApplyFrameSkin(CSkinManager& manager, const FrameSkinChoice& choice, const void* pWindow);
