/*
 * Reads and writes a CKoFont's fields through a record visitor, compares two descriptions, and
 * splits text into the lines that measuring works on. Exchange visits the version first and then
 * the fields in a fixed order, leaving out the escapement, which IsSameFont still compares.
 */
#include "util/KoFont.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKoFont, CKoRecord, VERSIONABLE_SCHEMA | 1)

void CKoFont::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("Height", m_nHeight);
    visitor.Int("Weight", m_nWeight);
    visitor.Byte("Italic", m_bItalic);
    visitor.Byte("Underline", m_bUnderline);
    visitor.Byte("StrikeOut", m_bStrikeOut);
    visitor.Byte("CharSet", m_nCharSet);
    visitor.Text("FaceName", m_strFaceName);
    visitor.Int("Antialias", m_nAntialias);
}

bool CKoFont::IsSameFont(const CKoFont& other) const
{
    return m_nHeight == other.m_nHeight && m_nWeight == other.m_nWeight && m_bItalic == other.m_bItalic &&
           m_bUnderline == other.m_bUnderline && m_bStrikeOut == other.m_bStrikeOut && m_nCharSet == other.m_nCharSet &&
           m_strFaceName == other.m_strFaceName && m_nAntialias == other.m_nAntialias &&
           m_nEscapement == other.m_nEscapement;
}

void SplitTextLines(const CString& text, CStringArray& lines)
{
    lines.RemoveAll();
    int nStart = 0;
    for (;;) {
        const int nBreak = text.Find('\n', nStart);
        const int nEnd = nBreak < 0 ? text.GetLength() : nBreak;
        int nLength = nEnd - nStart;
        // Only a "\r" right before the break, or at the very end of the text, is dropped:
        // "a\rb\r\n" gives "a\rb" and "".
        if (nLength > 0 && text[nEnd - 1] == '\r')
            --nLength;
        lines.Add(text.Mid(nStart, nLength));
        // A text without "\n" gives one line, and an empty text one empty line.
        if (nBreak < 0)
            return;
        nStart = nBreak + 1;
    }
}
