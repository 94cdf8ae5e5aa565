// CKoXMLDocument: one XML document held as its text plus an index of element records that a
// forgiving parser builds from the text. Reads go through the records to the text; every change
// splices the text and shifts the offsets in the records, so nothing is re-parsed.
//
// A cursor of three record indices (parent, current element, current child) is moved step by
// step; index 0 is the document record, whose first child is the root element. Ill-formed text
// is indexed as far as it goes, the first problem is kept in the result text and IsWellFormed is
// false. The text is the player's ANSI text (code page 1252, one byte per character).
//
// Limits of the record layout: a start tag shorter than 1 MiB, an end tag shorter than 1 KiB and
// at most 65,535 levels of nesting. The parser reports a longer tag or deeper nesting as a parse
// problem and skips it; an edit that would pass a limit fails and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/text.h"

class CKoXMLDocument {
public:
    // Node types reported by FindNode.
    enum NodeType : int {
        nodeElement = 1,
        nodeText = 2,
        nodeWhitespace = 4,
        nodeCData = 8,
        nodeProcessingInstruction = 16,
        nodeComment = 32,
        nodeDocType = 64,
        nodeLoneEndTag = 128,
        nodeError = 0x8000,
    };
    // Encoding flags of the last file read.
    enum EncodingFlags : std::uint32_t { encUtf16LE = 0x1, encUtf8Bom = 0x4 };
    // Placement flags of AddSubDoc.
    enum InsertFlags : int { insNoLineBreaks = 0x2, insReplace = 0x1000, insBefore = 0x2000, insChild = 0x4000 };

    explicit CKoXMLDocument(const char* pszText = nullptr);
    CKoXMLDocument(const CKoXMLDocument&) = delete;
    CKoXMLDocument& operator=(const CKoXMLDocument&) = delete;
    ~CKoXMLDocument();

    // The text becomes the given text (empty for none), the result text is emptied, and the
    // text is parsed.
    void SetDocFromText(const char* pszText);
    // As SetDocFromText for a text that may hold any bytes; returns IsWellFormed.
    bool SetDoc(const CString& strText);
    CString GetDoc() const;
    // Exactly one root element and no parse problem.
    bool IsWellFormed() const;
    // The last file read or write, or the first parse problem.
    CString GetResult() const { return m_strResult; }
    std::uint32_t GetEncodingFlags() const { return m_nFlags; }

    // Files (the encoding of the last file read is kept for writing).
    bool Load(const char* pszPath);
    // Writes a temporary file beside the target and renames it over the target on success; the
    // old file is untouched when anything fails.
    bool Save(const char* pszPath);

    // Cursor.
    bool FindElem(const char* pszPath = nullptr);
    bool FindChildElem(const char* pszPath = nullptr);
    void ResetPos();
    void ResetChildPos();
    bool IntoElem();
    bool OutOfElem();
    bool SavePos(const char* pszName);
    bool RestorePos(const char* pszName);
    int FindNode();
    int GetParentPos() const { return m_iParent; }
    int GetCurrentPos() const { return m_iCurrent; }
    int GetChildPos() const { return m_iChild; }

    // Reading.
    CString GetTagName() const;
    CString GetAttrib(const char* pszName) const;
    CString GetAttribName(int nIndex) const;
    CString GetData(int iPos) const;
    CString GetChildData() const;
    CString GetSubDoc(int iPos) const;

    // Changing.
    bool AddElem(const char* pszName, const char* pszValue = nullptr);
    bool SetData(int iPos, const char* pszValue, bool bCData);
    bool SetAttrib(int iPos, const char* pszName, const char* pszValue);
    bool RemoveAttrib(int iPos, const char* pszName);
    bool RemoveElem();
    bool AddSubDoc(const char* pszFragment, int nFlags);

    // Text helpers.
    static CString EscapeText(const char* pszText, bool bQuotes);
    static CString UnescapeText(const char* pch, int nLength);
    static CString GetDeclaredEncoding(const CString& strText);
    static CString Utf8ToMultibyte(const CString& strText);
    static CString MultibyteToUtf8(const CString& strText);
    // The C library's text for the current error number, cut before its first line break.
    static CString GetSystemErrorText();

    // One node read by the tokenizer (offsets into the text it was given).
    struct Node {
        int nType = 0;
        int nStart = 0;
        int nLength = 0;
        int nNameStart = 0;
        int nNameLength = 0;
        bool bEmpty = false;
        CString strMessage;
    };

private:
    struct Record {
        std::uint32_t nStart;
        std::uint32_t nLength;
        std::uint32_t nTagLengths;
        std::uint32_t nFlags;
        std::int32_t iParent;
        std::int32_t iFirstChild;
        std::int32_t iNext;
        std::int32_t iPrev;
    };
    struct SavedPos {
        std::string strName;
        int iPos;
        int nFlags;
    };

    Record& Rec(int i) { return m_segments[static_cast<std::size_t>(i) >> 16][i & 0xFFFF]; }
    const Record& Rec(int i) const { return m_segments[static_cast<std::size_t>(i) >> 16][i & 0xFFFF]; }
    static int StartTagLength(const Record& r);
    static int EndTagLength(const Record& r);
    static void SetStartTagLength(Record& r, int n);
    static void SetEndTagLength(Record& r, int n);
    static int Level(const Record& r);

    // Record table.
    void AllocElementRecords(int nWanted);
    int GetFreeRecord();
    int ReleaseRecord(int i);
    int ReleaseSubtree(int i);
    void FreeElementSegments();

    // Parsing.
    int ParseElements(const char* pText, int nTextLength, int iParent, int nStart);
    bool ParseDocument();
    void SetPos(int iParent, int iCurrent, int iChild);

    // Navigation and editing.
    int LocateElement(int iParent, int iCurrent, const char* pszPath) const;
    int NextInDocumentOrder(int i, bool bIntoChildren) const;
    bool MatchesStep(int iElem, const char* pszPath, int nPathLength, int nAt, int& nStepEnd) const;
    bool MatchesPredicate(int iElem, const char* pszPath, int nPathLength, int nAt, int& nEnd) const;
    bool IsElement(int i) const;
    std::string GetElementName(int i) const;
    CString GetElementAttrib(int i, const char* pszName) const;
    bool InsertNewText(int iParent, int iRef, std::string& strMarkup, int nFlags, int& nNewOffset, int& iLinkRef,
                       int& nNet);
    void ReplaceDocText(int nOffset, int nRemove, const std::string& strNew);
    void AdjustOffsets(int iElem, int nShift, bool bAfter);
    void LinkElem(int iParent, int iRef, int iElem);
    int UnlinkElem(int iElem);
    void PurgeSavedPositions();

    std::string m_text;
    CString m_strResult;
    int m_iParent = 0;
    int m_iCurrent = 0;
    int m_iChild = 0;
    int m_iNextUnused = 0;
    int m_iFreeHead = 0;
    int m_nNodeType = 0;
    int m_nNodeOffset = 0;
    int m_nNodeLength = 0;
    std::uint32_t m_nFlags = 0;
    std::unique_ptr<std::array<std::vector<SavedPos>, 7>> m_pSavedPositions;
    std::vector<std::unique_ptr<Record[]>> m_segments;
    int m_nCapacity = 0;
};

// The tokenizer: reads the node that begins at nOffset of the text.
CKoXMLDocument::Node ParseXmlNode(const char* pText, int nTextLength, int nOffset);

// The document of the XML script library: built empty at process start, destroyed at its end.
extern CKoXMLDocument g_xmlLibraryDocument;
