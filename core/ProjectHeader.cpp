/*
 * Loads or stores the nine header elements in a fixed order through one helper, which records each
 * element's name before touching its value. A failed read therefore leaves m_pszElement naming the
 * element that failed.
 */
#include "core/ProjectHeader.h"

#include "platform/classlib/archive.h"

namespace {

// Loads or stores one element, recording which one is under way for the error report.
template <typename T>
void Element(CArchive& ar, const char*& pszElement, const char* pszName, T& value)
{
    pszElement = pszName;
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

}  // namespace

void CProjectHeader::Serialize(CArchive& ar)
{
    Element(ar, m_pszElement, "element 1", m_nElement1);
    Element(ar, m_pszElement, "start-up script", m_strStartupScript);
    Element(ar, m_pszElement, "run mode", m_nRunMode);
    // The run mode is normalized only when loading; for example, a stored 7 is read as kRunNormal,
    // and storing writes whatever is held.
    if (ar.IsLoading())
        m_nRunMode = NormalizeRunMode(m_nRunMode);
    Element(ar, m_pszElement, "element 4", m_strElement4);
    Element(ar, m_pszElement, "element 5 (time)", m_timeElement5);
    Element(ar, m_pszElement, "element 6", m_nElement6);
    Element(ar, m_pszElement, "element 7", m_strElement7);
    Element(ar, m_pszElement, "project folder name", m_strProjectFolder);
    Element(ar, m_pszElement, "debug-window flag", m_nDebugWindow);
    // Reset only after all nine elements succeed.
    m_pszElement = "";
}

int CProjectHeader::NormalizeRunMode(int nRunMode)
{
    // Example: 2 stays 2, while 0, -1 and 4 all become kRunNormal.
    return nRunMode >= kRunDebugPreview && nRunMode <= kRunDialogPreview ? nRunMode : kRunNormal;
}
