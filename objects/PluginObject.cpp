/*
 * Declares the plug-in object serializable with schema 1 and exchanges its record in a fixed
 * order: the base object's fields, a version mark, the library name, the property text, then the
 * highlight and click sounds. On Windows, destruction gives any plug-in object back to its
 * library.
 */
#include "objects/PluginObject.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraPluginObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

// The plug-in declares the object's events when its object is created.
CKivoraPluginObject::CKivoraPluginObject()
    : CKivoraBaseObject(kKindPlugin, nullptr, 0)
{
}

CKivoraPluginObject::~CKivoraPluginObject()
{
#ifdef _WIN32
    ReleasePluginObject();
#endif
}

void CKivoraPluginObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("PluginName", m_strPluginName);
#ifdef _WIN32
    // The live text is read only when storing into an archive with a plug-in object present, and
    // m_strProperties is left as it was.
    if (m_pPlgObject != nullptr && !visitor.IsLoading() && visitor.GetArchive() != nullptr) {
        CString strCurrent = ReadPluginProperties();
        visitor.Text("Properties", strCurrent);
    } else {
        visitor.Text("Properties", m_strProperties);
    }
#else
    visitor.Text("Properties", m_strProperties);
#endif
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}

#ifndef _WIN32
bool CKivoraPluginObject::DrawsWithoutWindow() const
{
    return false;  // plug-in objects exist only in play
}
#endif
