/*
 * Pure helpers for the stock dialogs: icon normalisation, the folder chooser's start path and the
 * input box's growth; none of them touches a window.
 */
#include "services/StockDialogRules.h"

int NormalizeDialogIcon(int nCode)
{
    // A code such as 20 lies within 1..64 but is none of the three, so it becomes information.
    if (nCode <= 0 || nCode > kDialogIconInformation)
        return kDialogIconNone;
    if (nCode == kDialogIconStop || nCode == kDialogIconQuestion || nCode == kDialogIconExclamation)
        return nCode;
    return kDialogIconInformation;
}

CString MakeBrowseStartFolder(const CString& strFolder)
{
    CString strStart = strFolder;
    strStart.TrimRight('\\');
    strStart += '\\';
    return strStart;
}

InputBoxGrowth MeasureInputBoxGrowth(int nPromptWidth, int nLabelWidth, int nLineHeight)
{
    InputBoxGrowth growth;
    if (nLabelWidth > 0 && nPromptWidth > nLabelWidth) {
        // Rounded up without overflow for any widths.
        const long long nLines = (static_cast<long long>(nPromptWidth) + nLabelWidth - 1) / nLabelWidth;
        growth.nLines = static_cast<int>(nLines);
    }
    growth.nExtra = (growth.nLines - 1) * nLineHeight;
    return growth;
}

