/*
 * Reads and writes the detection list through a record visitor. Each technology is a versioned
 * record of named text fields followed by its required flag. The list is its dialog texts and help
 * settings, then its technology records, which are created as CMissingTechnologyItemRT.
 */
#include "core/MissingTechnology.h"

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CMissingTechnologyItemRT, CKoRecord, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CMissingTechnologyList, CKoRecord)

void CMissingTechnologyItemRT::Exchange(CRecordVisitor& visitor)
{
    // Each item record starts with its version, before any named field.
    visitor.Version();
    visitor.Text("Name", m_strName);
    visitor.Text("DetectionScript", m_strDetectionScript);
    visitor.Text("DetectionFunction", m_strDetectionFunction);
    visitor.Text("Icon", m_strIcon);
    visitor.Text("RequiredVersion", m_strRequiredVersion);
    visitor.Text("Description", m_strDescription);
    visitor.Text("Link", m_strLink);
    visitor.Text("ResultVariable", m_strResultVariable);
    visitor.Int("Required", m_nRequired);
}

CMissingTechnologyList::~CMissingTechnologyList()
{
    // The list owns its items, so they are deleted together with it.
    DeleteListObjects(m_items);
}

void CMissingTechnologyList::Exchange(CRecordVisitor& visitor)
{
    visitor.Text("MissingAXTitle", m_strTitle);
    visitor.Text("MissingAXMessage", m_strMessage);
    visitor.Text("MissingAXAbort", m_strAbortCaption);
    visitor.Text("MissingAXCancel", m_strCancelCaption);
    visitor.Text("MissingAXHelp", m_strHelpCaption);
    visitor.Int("HelpButton", m_nHelpButton);
    visitor.Text("MissingAXHelpURL", m_strHelpURL);
    visitor.List("Technologies", m_items, RUNTIME_CLASS(CMissingTechnologyItemRT));
}
