// The technology detection list "_detect.dat": the texts of the missing-technology dialog and the
// technologies the project needs, each with the script that detects its installed version.
#pragma once

#include "util/RecordVisitor.h"

// One technology of the list.
class CMissingTechnologyItemRT : public CKoRecord {
    DECLARE_SERIAL(CMissingTechnologyItemRT)
public:
    CMissingTechnologyItemRT() = default;
    ~CMissingTechnologyItemRT() override = default;

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strName;               // display name; also names the detection script's location
    CString m_strDetectionScript;    // Lua text run when the project opens
    CString m_strDetectionFunction;  // global function that returns the installed version
    CString m_strIcon;               // image member of the data file shown beside the entry
    CString m_strRequiredVersion;    // lowest version accepted
    CString m_strDescription;
    CString m_strLink;               // file or address opened by a double click
    CString m_strResultVariable;     // global that receives the detected version; empty for none
    int m_nRequired = 0;             // non-zero: the ignore button is disabled while it is missing
};

// The whole member: the dialog's texts, its help flag and address, then the technologies. It is
// stored loose (no class tag, no version) and owns its items.
class CMissingTechnologyList : public CKoRecord {
    DECLARE_DYNAMIC(CMissingTechnologyList)
public:
    CMissingTechnologyList() = default;
    CMissingTechnologyList(const CMissingTechnologyList&) = delete;
    CMissingTechnologyList& operator=(const CMissingTechnologyList&) = delete;
    ~CMissingTechnologyList() override;

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strTitle;
    CString m_strMessage;
    CString m_strAbortCaption;
    CString m_strCancelCaption;  // the ignore button
    CString m_strHelpCaption;
    int m_nHelpButton = 0;       // 0 hides the help button
    CString m_strHelpURL;
    CObList m_items;             // owned CMissingTechnologyItemRT, in list order
};
