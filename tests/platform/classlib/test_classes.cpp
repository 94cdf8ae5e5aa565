/*
 * Defines the runtime class information of the test classes and their Serialize methods. Each
 * Serialize reads or writes its members in the same order in both directions, so a stored object
 * loads back field for field. CTestLeaf notes, in s_lastSchema, the schema of the last object it
 * loaded, so a test can see which version was read. CTestNode owns its leaf and its children and
 * deletes them when it goes.
 */
#include "tests/platform/classlib/test_classes.h"

#include "platform/classlib/archive.h"

UINT CTestLeaf::s_lastSchema = 0;

// The registration test expects these classes in the order written here.
IMPLEMENT_SERIAL(CTestLeaf, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestNode, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestFixed, CObject, 2)
IMPLEMENT_SERIAL(CTestSubLeaf, CTestLeaf, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CTestDynamic, CObject)
IMPLEMENT_DYNCREATE(CTestCreatable, CTestDynamic)

void CTestLeaf::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        // The schema is taken before the members are read, for the object now being loaded.
        s_lastSchema = ar.GetObjectSchema();
        ar >> m_value;
    }
}

CTestNode::~CTestNode()
{
    delete m_leaf;
    while (!m_children.IsEmpty())
        delete m_children.RemoveHead();
}

void CTestNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_leaf;
    } else {
        ar >> m_name >> m_leaf;
    }
    // Children come after the name and the leaf both when storing and when loading, so the two
    // orders match.
    m_children.Serialize(ar);
}

void CTestFixed::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
