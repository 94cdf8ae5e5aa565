#include "controls/KoMenuManager.h"

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKoMenuItem, CKoRecord, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKoMenuManager, CKoRecord, VERSIONABLE_SCHEMA | 1)

CKoMenuItem::~CKoMenuItem()
{
    DeleteListObjects(m_SubItems);
#ifdef _WIN32
    DestroyIcon();
#endif
}

void CKoMenuItem::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("ID", m_nID);
    visitor.Int("Enabled", m_nEnabled);
    visitor.Int("Checked", m_nChecked);
    visitor.Text("Text", m_strText);
    visitor.Int("IconID", m_nIconID);
    visitor.List("SubItems", m_SubItems, RUNTIME_CLASS(CKoMenuItem));
}

CKoMenuManager::~CKoMenuManager()
{
    DeleteListObjects(m_Items);
#ifdef _WIN32
    DeleteListObjects(m_CreatedMenus);
    DeleteIcons();
#endif
}

void CKoMenuManager::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("ShowMenuBar", m_nShowMenuBar);
    visitor.Int("UseIcons", m_nUseIcons);
    visitor.Text("IconFile", m_strIconFile);
    visitor.DWord("IconMaskColor", m_IconMaskColor);
    visitor.List("Items", m_Items, RUNTIME_CLASS(CKoMenuItem));
}

void CKoMenuManager::Reset()
{
    DeleteListObjects(m_Items);
#ifdef _WIN32
    DeleteIcons();
#endif
    m_nBuilt = 0;
    m_nShowMenuBar = 0;
    m_nUseIcons = 0;
    m_IconMaskColor = 0xFFFFFF;
    m_strIconFile.Empty();
}
