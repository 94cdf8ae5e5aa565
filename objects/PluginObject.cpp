#include "objects/PluginObject.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraPluginObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

// The plug-in declares the object's events when its object is created.
CKivoraPluginObject::CKivoraPluginObject()
    : CKivoraBaseObject(kKindPlugin, nullptr, 0)
{
}

void CKivoraPluginObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("PluginName", m_strPluginName);
    visitor.Text("Properties", m_strProperties);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}

bool CKivoraPluginObject::DrawsWithoutWindow() const
{
    return false;  // no plug-in object is made yet
}
