// A whole text file: read into one text (at most 10 MB), split into lines at each "\r\n" (empty
// lines kept) and written back as raw bytes. The text ends at the file's first zero byte, as every
// text of the player does; so that no byte after such a zero is lost, appending adds to the end of
// the file instead of rewriting it, and a whole rewrite replaces the file only once it is complete.
#pragma once

#include "platform/classlib/text.h"
#include "util/KoDelimitedString.h"

class CKoTextFile {
public:
    // Load results.
    enum { loadOK = 0, loadMissing = 1, loadCannotOpen = 2, loadTooLarge = 3 };
    // The largest file that loads.
    static constexpr unsigned long long kMaxFileSize = 10485760;
    // Paths of this many characters or more are refused, as the system's path buffers hold less.
    static constexpr int kMaxPathLength = 260;

    CKoTextFile();
    virtual ~CKoTextFile() = default;

    // Reads the file into the text (up to its first zero byte) and splits it; on success the path
    // is remembered, on failure the text is empty. A path that is too long cannot be opened.
    int Load(const char* pszPath);
    // Writes the text in place of the file at the path, or at the remembered path when the path is
    // empty: into a new file of its own beside it (CreateFileBeside) that then replaces it, so a
    // failed write leaves the old file whole and every other file alone; 0, or 1 when the file
    // cannot be written.
    int Save(const char* pszPath);
    // Adds the text's bytes at the end of the file at the path (created when missing), leaving
    // every existing byte in place; 0, or 1 when the file cannot be written, which then keeps its
    // old length (a file this append created is removed again).
    static int Append(const char* pszPath, const CString& strText);
    // Removes the line-break characters ("\r" and "\n") that end the file at the path (created
    // when missing), leaving every byte before them; 0, or 1 when the file cannot be written.
    static int TrimTrailingLineBreaks(const char* pszPath);
    // Stores the text and, unless it is empty, splits it into lines (an empty text leaves the
    // previous lines).
    void SetText(const CString& strText);
    CString GetText() const { return m_strText; }
    int GetLineCount() const { return m_lines.GetCount(); }
    // The line at a zero-based index; empty outside the lines.
    CString GetLine(int nIndex) const { return m_lines.GetItem(nIndex); }

private:
    CString m_strPath;
    CString m_strText;
    CKoDelimitedString m_lines;
};
