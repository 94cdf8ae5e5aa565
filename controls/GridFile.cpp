// The grid's delimited text file: every row a line, the cell texts joined by one delimiter
// character, nothing quoted. Lines of any length are read whole.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "controls/GridCore.h"
#include "controls/GridText.h"
#include "util/ReplaceFile.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
typedef std::unique_ptr<std::FILE, FileCloser> FilePtr;

// The file's whole content; false on a read error.
bool ReadWholeFile(std::FILE* pFile, std::string& content)
{
    // Measuring the size only serves the reserve; when the seek fails the content is still read
    // from the current position, just without reserving.
    if (std::fseek(pFile, 0, SEEK_END) == 0) {
        long nSize = std::ftell(pFile);
        if (nSize > 0)
            content.reserve(static_cast<size_t>(nSize));
        std::rewind(pFile);
    }
    char buffer[65536];
    for (;;) {
        // An allocation failure inside append propagates to LoadFile, which reports it as
        // GridFileTooLarge.
        size_t nRead = std::fread(buffer, 1, sizeof(buffer), pFile);
        content.append(buffer, nRead);
        // A short read ends the loop, either at end of file or on an error, and ferror tells the
        // two apart; a file of exactly 65536 bytes takes one more read that returns 0.
        if (nRead < sizeof(buffer))
            return !std::ferror(pFile);
    }
}

// The next line of the buffer from nPos: its end (a "\r" before the "\n" left out), whether a
// line end followed, and where the next line starts.
struct LineSpan {
    size_t nEnd;
    bool bEnded;
    size_t nNext;
};
LineSpan NextLine(const char* pBuffer, size_t nLength, size_t nPos)
{
    // Only the bytes from nPos on are searched, so each call costs the length of one line.
    const void* pFound = std::memchr(pBuffer + nPos, '\n', nLength - nPos);
    if (!pFound)
        return LineSpan{nLength, false, nLength};
    size_t nFeed = static_cast<const char*>(pFound) - pBuffer;
    // The nFeed > nPos test keeps an empty line from looking at the previous line's byte; for
    // "a\r\nb" from 0 the newline is at 2, so nEnd is 1 and nNext is 3.
    size_t nEnd = (nFeed > nPos && pBuffer[nFeed - 1] == '\r') ? nFeed - 1 : nFeed;
    return LineSpan{nEnd, true, nFeed + 1};
}

}  // namespace

GridFileResult CGridCore::SaveFile(const char* pszFileName, char chDelimiter) const
{
    // The old file stays whole until the new one is: written beside it, then put in its place.
    const char* pszTarget = pszFileName ? pszFileName : "";
    // The target is checked before any file is created beside it.
    if (!CanReplaceFile(pszTarget))
        return GridFileOpenFailed;
    CKoFileBeside beside(pszTarget);
    // No file is opened when the file beside the target could not be made, and that also reports
    // GridFileOpenFailed.
    FilePtr pFile(beside.IsMade() ? std::fopen(beside.GetPath(), "wb") : nullptr);
    if (!pFile)
        return GridFileOpenFailed;
    std::string line;
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        line.clear();
        for (int nCol = 0; nCol < m_nCols; ++nCol) {
            // A position without a cell adds no text but still gets its delimiter, so every line
            // has m_nCols - 1 delimiters; with no columns each row writes an empty line.
            if (const CGridCellBase* pCell = GetCell(nRow, nCol)) {
                CString strText = pCell->GetText();
                line.append(strText.GetString(), strText.GetLength());
            }
            if (nCol < m_nCols - 1)
                line += chDelimiter;
            else
                line += "\r\n";
        }
        // Each row is written as soon as it is built; on a short write the function returns early
        // and the FilePtr closes the unfinished file, while Commit is never reached.
        if (std::fwrite(line.data(), 1, line.size(), pFile.get()) != line.size())
            return GridFileWriteFailed;
    }
    // release hands the handle to fclose so the FileCloser does not close it twice; buffered bytes
    // are flushed here, so a failed close is a write failure and Commit then does not run.
    if (std::fclose(pFile.release()) != 0 || !beside.Commit())
        return GridFileWriteFailed;
    return GridFileOK;
}

GridFileResult CGridCore::LoadFile(const char* pszFileName, UINT nFormat, char chDelimiter,
                                   bool bAutoSize)
{
    FilePtr pFile(std::fopen(pszFileName ? pszFileName : "", "rb"));
    if (!pFile)
        return GridFileOpenFailed;
    std::string content;
    try {
        // The grid is cleared only after the file has been read in full, so a file that cannot be
        // opened or read leaves the current content untouched.
        if (!ReadWholeFile(pFile.get(), content))
            return GridFileReadFailed;
    } catch (const std::bad_alloc&) {
        return GridFileTooLarge;
    }
    // The file is closed before parsing, which works on the in-memory copy only.
    pFile.reset();

    DeleteAllItems();
    GridFileResult result = GridFileOK;
    if (!content.empty()) {
        // The fields are cut out in place: each field's end becomes its terminating zero.
        char* pBuffer = content.data();
        size_t nLength = content.size();
        LineSpan first = NextLine(pBuffer, nLength, 0);
        std::vector<std::string_view> fields;
        // The first line alone decides the column count; later lines cannot add columns.
        SplitGridFileLine(std::string_view(pBuffer, first.nEnd), chDelimiter, first.bEnded, fields);
        // Too many fields in the first line do not stop the load: the extras are dropped, loading
        // goes on, and the result is GridFileTooLarge.
        if (fields.size() > static_cast<size_t>(kGridMaxCount)) {
            fields.resize(kGridMaxCount);
            result = GridFileTooLarge;
        }
        int nCols = static_cast<int>(fields.size());
        // The first line becomes row 0, and each column's width is first set to the extent of that
        // row's text.
        if (nCols > 0 && SetRowCount(1) && AppendColumns(nCols)) {
            for (int nCol = 0; nCol < nCols; ++nCol) {
                // The byte after the field is its delimiter, its "\r" or "\n", or the string's own
                // terminator at the end of the content, so overwriting it ends the field's text
                // without copying it.
                const_cast<char*>(fields[nCol].data())[fields[nCol].size()] = '\0';
                SetCellText(0, nCol, fields[nCol].data());
                SetCellFormat(0, nCol, nFormat);
                m_arColWidths[nCol] = GetTextExtent(0, nCol, fields[nCol].data()).cx;
            }
            GridFileResult rows = LoadRows(pBuffer, nLength, first.nNext, chDelimiter, bAutoSize);
            // A truncation of the first line outranks whatever LoadRows reports.
            if (result == GridFileOK)
                result = rows;
        } else if (nCols > 0) {
            result = GridFileTooLarge;
        }
    }

    if (bAutoSize) {
        AutoSizeColumns(0);
    } else {
        // Without auto-sizing, the widths measured from row 0 and any heights set while loading
        // are all replaced by the defaults.
        std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), m_cellDefault.GetHeight());
        std::fill(m_arColWidths.begin(), m_arColWidths.end(), m_cellDefault.GetWidth());
    }
    SetModified(true);
    ResetScrollBars();
    Refresh();
    return result;
}

GridFileResult CGridCore::LoadRows(char* pBuffer, size_t nLength, size_t nPos, char chDelimiter,
                                   bool bAutoSize)
{
    // The newline count plus one bounds the number of remaining lines and is only used to size the
    // reservations.
    size_t nLines = std::count(pBuffer + nPos, pBuffer + nLength, '\n') + 1;
    // The row limit keeps both the row count and the cell count within their maxima; max(m_nCols,
    // 1) avoids a division by zero.
    long long nMaxRows = std::min<long long>(kGridMaxCount, kGridMaxCells / std::max(m_nCols, 1));
    try {
        // The extra one covers row 0, which already exists.
        size_t nReserve = std::min<size_t>(nLines + 1, static_cast<size_t>(nMaxRows));
        m_RowData.reserve(nReserve);
        m_arRowHeights.reserve(nReserve);
    } catch (const std::bad_alloc&) {
        return GridFileTooLarge;
    }
    std::vector<std::string_view> fields;
    if (bAutoSize)
        BeginMeasuring();
    GridFileResult result = GridFileOK;
    while (nPos < nLength) {
        LineSpan span = NextLine(pBuffer, nLength, nPos);
        SplitGridFileLine(std::string_view(pBuffer + nPos, span.nEnd - nPos), chDelimiter,
                          span.bEnded, fields);
        nPos = span.nNext;
        // A line that splits into no fields adds no row.
        if (fields.empty())
            continue;
        // At the row limit, or when a row cannot be added, loading stops with GridFileTooLarge;
        // the rows read so far stay.
        if (m_nRows >= nMaxRows || !AppendRows(1)) {
            result = GridFileTooLarge;
            break;
        }
        int nRow = m_nRows - 1;
        // Fields beyond the column count are ignored, and a short line leaves its remaining cells
        // empty.
        size_t nUsed = std::min(fields.size(), static_cast<size_t>(m_nCols));
        for (size_t i = 0; i < nUsed; ++i)
            const_cast<char*>(fields[i].data())[fields[i].size()] = '\0';
        // The first field is set apart from the others because, with auto-sizing, its extent gives
        // the row height; an empty first field takes the fixed-row default height.
        const char* pszHeading = fields[0].data();
        SetCellText(nRow, 0, pszHeading);
        // Without auto-sizing every height returns to the default afterwards.
        if (bAutoSize)
            m_arRowHeights[nRow] = *pszHeading ? GetTextExtent(nRow, 0, pszHeading).cy
                                               : m_cellFixedRowDef.GetHeight();
        for (size_t i = 1; i < nUsed; ++i)
            SetCellText(nRow, static_cast<int>(i), fields[i].data());
    }
    if (bAutoSize)
        EndMeasuring();
    return result;
}

bool CGridCore::Save(const char* pszFileName, char chDelimiter)
{
    // A failure is reported here, with true marking a save, and the caller gets only success or
    // failure.
    GridFileResult result = SaveFile(pszFileName, chDelimiter);
    if (result != GridFileOK)
        ReportFileError(result, pszFileName, true);
    return result == GridFileOK;
}

bool CGridCore::Load(const char* pszFileName, UINT nFormat, char chDelimiter, bool bAutoSize)
{
    // Any error is reported here, with false marking a load; the grid has already been cleared
    // unless the file failed to open or read.
    GridFileResult result = LoadFile(pszFileName, nFormat, chDelimiter, bAutoSize);
    if (result != GridFileOK)
        ReportFileError(result, pszFileName, false);
    return result == GridFileOK;
}
