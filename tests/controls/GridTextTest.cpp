// Cell texts as plain text: the accept-or-revert sequence of edits, the clipboard text block both
// ways, and the delimited text file with every delimiter and lines of any length.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "controls/GridText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/util/ScratchFolderTest.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads every cell's text row by row, so each inner vector is GetColumnCount() long.
Rows Texts(const CTestGrid& grid)
{
    Rows rows;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            rows.back().push_back(grid.Text(r, c));
    }
    return rows;
}

// Each case edits (2,2) and ends the edit with a text. A new text asks the owner once, and the
// owner's answer decides whether the text stays. A rejected text is set and then replaced by the
// old one, so the cell gets two texts. An unchanged text asks nothing and sets nothing.
TEST(GridEditing, AcceptOrRevert)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        int nEndEditAnswer;
        std::string stored;
        bool bAsked;  // the owner heard -106
        int nTexts;   // texts the cell was given: a rejected one and the old one put back
    } const cases[] = {
        {"accepted", "new", 0, "new", true, 1},
        {"rejected by the owner", "new", -1, "r2c2", true, 2},
        {"unchanged", "r2c2", 0, "r2c2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(4, 4, 1, 1);
        // Clears the modified flags from Build, so GetModified(2,2) reflects only this edit.
        grid.SetModified(false);
        grid.m_nEndEditAnswer = c.nEndEditAnswer;
        CGridCellBase* pCell = grid.GetCell(2, 2);
        pCell->OnBeginEdit(&grid);
        EXPECT_TRUE(grid.IsCellEditing(2, 2));
        // Build already gave the cell one text, so only texts set after this point are counted.
        int nTextsBefore = grid.Recording(2, 2)->m_nTexts;
        grid.OnEndEditCell(2, 2, c.pszText);
        EXPECT_EQ(grid.Text(2, 2), c.stored);
        EXPECT_FALSE(pCell->IsEditing());
        EXPECT_EQ(pCell->GetEditWnd(), nullptr);
        EXPECT_EQ(grid.m_notices.size(), c.bAsked ? 1u : 0u);
        // The cell counts as modified whenever the owner was asked, even when it rejected the
        // text.
        EXPECT_EQ(grid.GetModified(2, 2), c.bAsked);
        EXPECT_EQ(grid.Recording(2, 2)->m_nTexts - nTextsBefore, c.nTexts);
    }
}

// SetTextAsEdit stores the text only if the grid is editable, the cell is not read-only, and the
// owner answers 0 to the begin-edit notice. Otherwise the Build text stays.
TEST(GridEditing, TextsAsEditNeedAnEditableCellAndTheOwnersConsent)
{
    struct Case {
        const char* pszName;
        bool bEditable;
        DWORD nState;
        int nBeginAnswer;
        bool bStored;
    } const cases[] = {
        {"editable", true, 0, 0, true},
        {"grid not editable", false, 0, 0, false},
        {"read-only cell", true, GridStateReadOnly, 0, false},
        {"owner refuses", true, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(3, 3, 1, 1);
        grid.m_bEditable = c.bEditable;
        grid.SetCellState(1, 1, c.nState);
        grid.m_nBeginEditAnswer = c.nBeginAnswer;
        grid.SetTextAsEdit(1, 1, "typed");
        EXPECT_EQ(grid.Text(1, 1), c.bStored ? "typed" : "r1c1");
    }
}

// Selected texts are joined by tabs within a row and by CRLF between rows, with no line end after
// the last row. An unselected cell inside the range gives an empty field, and hidden rows and
// columns are left out entirely.
TEST(GridClipboard, CopiedTextOfTheSelection)
{
    struct Case {
        const char* pszName;
        CellRange range;
        std::vector<CCellID> deselected;
        int nHiddenRow, nHiddenCol;
        const char* pszText;
    } const cases[] = {
        {"two by two", CellRange(1, 1, 2, 2), {}, -1, -1, "r1c1\tr1c2\r\nr2c1\tr2c2"},
        {"one cell", CellRange(2, 3, 2, 3), {}, -1, -1, "r2c3"},
        {"unselected cell empty", CellRange(1, 1, 2, 2), {CCellID(1, 2)}, -1, -1, "r1c1\t\r\nr2c1\tr2c2"},
        {"hidden column", CellRange(1, 1, 2, 3), {}, -1, 2, "r1c1\tr1c3\r\nr2c1\tr2c3"},
        {"hidden row", CellRange(1, 1, 3, 1), {}, 2, -1, "r1c1\r\nr3c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(4, 4, 1, 1);
        if (c.nHiddenRow >= 0)
            grid.SetRowHeight(c.nHiddenRow, 0);
        if (c.nHiddenCol >= 0)
            grid.SetColumnWidth(c.nHiddenCol, 0);
        grid.SetSelectedRange(c.range);
        for (const CCellID& cell : c.deselected)
            grid.SetCellState(cell.row, cell.col, 0);
        CString text;
        EXPECT_TRUE(grid.GetSelectedText(text));
        EXPECT_EQ(std::string(text), c.pszText);
    }
    // With nothing selected, GetSelectedText returns false and empties the string it was given.
    CTestGrid grid;
    grid.Build(3, 3);
    CString text = "old";
    EXPECT_FALSE(grid.GetSelectedText(text));
    EXPECT_EQ(std::string(text), "");

    // Check cells come out with a mark before the text. The unchecked (1,2) gives "[ ]r1c2", and
    // (1,1), set to "[x]yes", gives that same text.
    CTestGrid checks;
    checks.m_bCheckCells = true;
    checks.Build(2, 3, 1, 1);
    checks.SetCellText(1, 1, "[x]yes");
    checks.SetSelectedRange(1, 1, 1, 2);
    EXPECT_TRUE(checks.GetSelectedText(text));
    EXPECT_EQ(std::string(text), "[x]yes\t[ ]r1c2");
}

// If a text holds a tab, it is split at tabs only and blanks are kept. Otherwise it is split at
// tabs and commas, and blanks are trimmed. Lines end at CRLF.
TEST(GridClipboard, PastedTextIsSplitAtTabsOrElseAtTabsAndCommas)
{
    struct Case {
        const char* pszText;
        Rows lines;
    } const cases[] = {
        {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {" a , b ,c", {{"a", "b", "c"}}},
        {"a, b\tc ", {{"a, b", "c "}}},  // a tab: tabs only, blanks kept
        {"  x  \t", {{"  x  "}}},
        {"a\t\tb", {{"a", "", "b"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"\tb", {{"", "b"}}},
        {"a\t", {{"a"}}},
        {"a\r\n\r\nb", {{"a"}, {}, {"b"}}},
        {"a\r\n", {{"a"}, {}}},
        {"", {{}}},
        {"1,5\t2,5", {{"1,5", "2,5"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<CString>> lines = SplitGridPasteText(c.pszText);
        Rows got;
        for (const auto& line : lines) {
            got.emplace_back();
            for (const CString& field : line)
                got.back().push_back(field.GetString());
        }
        EXPECT_EQ(got, c.lines) << "text: " << c.pszText;
    }
    // A null text gives one line, like the empty text.
    EXPECT_EQ(SplitGridPasteText(nullptr).size(), 1u);
}

TEST(GridClipboard, PastingFillsCellsPastHiddenOnesAndKeepsReadOnlyCells)
{
    CTestGrid grid;
    grid.Build(5, 5, 1, 1);
    grid.SetRowHeight(2, 0);
    grid.SetColumnWidth(3, 0);
    grid.SetCellState(3, 2, GridStateReadOnly);
    EXPECT_TRUE(grid.PasteText(1, 1, "a\tb\tc\r\n\r\nd\te\t\tf\r\ng", true));
    Rows expected = {
        {"r0c0", "r0c1", "r0c2", "r0c3", "r0c4"},
        {"r1c0", "a", "b", "r1c3", "c"},
        {"r2c0", "r2c1", "r2c2", "r2c3", "r2c4"},  // hidden: passed over
        {"r3c0", "r3c1", "r3c2", "r3c3", "r3c4"},  // the empty line
        {"r4c0", "d", "e", "r4c3", ""},            // read-only (3, 2) not reached; "f" past the end
    };
    // The empty line used row 3; "d e  f" went to row 4; "g" found no row.
    EXPECT_EQ(Texts(grid), expected);
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(1, 1, 4, 4));

    CTestGrid readOnly;
    readOnly.Build(4, 4, 1, 1);
    readOnly.SetCellState(1, 2, GridStateReadOnly);
    // No tab is present, so the commas split the text. The read-only (1,2) keeps its text yet uses
    // up "y", so "z" lands in (1,3). With false, nothing is selected.
    EXPECT_TRUE(readOnly.PasteText(1, 1, "x,y,z", false));
    EXPECT_EQ(readOnly.Text(1, 1), "x");
    EXPECT_EQ(readOnly.Text(1, 2), "r1c2");
    EXPECT_EQ(readOnly.Text(1, 3), "z");
    EXPECT_EQ(readOnly.GetSelectedCount(), 0);
    // Pasting starting at a read-only cell fails, and so does pasting starting at a row outside
    // the grid.
    EXPECT_FALSE(readOnly.PasteText(1, 2, "x", false));
    EXPECT_FALSE(readOnly.PasteText(9, 1, "x", false));
}

TEST(GridClipboard, CopyThenPasteGivesTheSameCells)
{
    CTestGrid grid;
    grid.Build(5, 5, 1, 1);
    grid.SetCellText(1, 1, "with blanks ");
    grid.SetCellText(2, 2, "");
    grid.SetSelectedRange(1, 1, 2, 3);
    CString text;
    ASSERT_TRUE(grid.GetSelectedText(text));
    CTestGrid target;
    target.Build(5, 5, 1, 1);
    // The copy holds tabs, so the paste keeps the trailing blank of "with blanks " and the empty
    // (2,2).
    EXPECT_TRUE(target.PasteText(2, 1, text, false));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(target.Text(2 + r, 1 + c), grid.Text(1 + r, 1 + c)) << r << "," << c;

    // Only the selected cells (1,1)-(2,3) are emptied; (3,3) keeps its text.
    grid.ClearSelectedText();
    EXPECT_EQ(grid.Text(1, 1), "");
    EXPECT_EQ(grid.Text(2, 3), "");
    EXPECT_EQ(grid.Text(3, 3), "r3c3");
    // GetPasteTarget is the selection's top-left cell. With no selection and no focus cell, it is
    // the top-left non-fixed cell; with a focus cell, it is that cell.
    EXPECT_EQ(grid.GetPasteTarget(), CCellID(1, 1));
    grid.ResetSelectedRange();
    EXPECT_EQ(grid.GetPasteTarget(), CCellID(1, 1));  // the top-left non-fixed cell
    grid.SetFocusCell(3, 2);
    EXPECT_EQ(grid.GetPasteTarget(), CCellID(3, 2));
}

// The grid's own cells form keeps every field as it was, whatever it holds.
TEST(GridClipboard, TheCellsFormKeepsEveryField)
{
    // Each case is joined with JoinGridCellsText and split back with SplitGridCellsText. Every
    // field must return unchanged, including commas, blanks, empty fields, tabs, line breaks and
    // backslashes.
    const std::vector<Rows> cases = {
        {{"Smith, John"}},
        {{"Smith, John"}, {" padded "}, {""}},
        {{"a", "", ""}, {"", "b", "c,d"}},
        {{"tab\there", "line\r\nbreak", "lone\nfeed", "back\\slash", "\\t not a tab"}},
        {{"[x]checked", "\\"}},
    };
    for (const Rows& rows : cases) {
        std::vector<std::vector<CString>> lines;
        for (const auto& row : rows) {
            lines.emplace_back();
            for (const std::string& field : row)
                lines.back().push_back(field.c_str());
        }
        const CString strText = JoinGridCellsText(lines);
        Rows got;
        for (const auto& line : SplitGridCellsText(strText)) {
            got.emplace_back();
            for (const CString& field : line)
                got.back().push_back(field.GetString());
        }
        EXPECT_EQ(got, rows) << "text: " << strText.GetString();
    }
    // A backslash before another character, or at the end, is itself.
    EXPECT_EQ(std::string(SplitGridCellsText("a\\xb\\")[0][0]), "a\\xb\\");
    // JoinGridText writes fields as they are, with a tab between fields and CRLF between lines;
    // the empty last field leaves a trailing tab.
    EXPECT_EQ(std::string(JoinGridText({{"a, b", ""}, {"c"}})), "a, b\t\r\nc");
}

// What the grid copies pastes back as it was through the cells form, a one-column copy of a text
// with a comma included, where the plain text block would split it into two trimmed cells.
TEST(GridClipboard, TheGridsOwnCopyPastesBackAsItWas)
{
    CTestGrid grid;
    grid.Build(5, 4, 1, 1);
    grid.SetCellText(1, 1, "Smith, John");
    grid.SetCellText(2, 1, " padded ");
    grid.SetCellText(3, 1, "two\r\nlines");
    grid.SetCellText(1, 2, "x");
    grid.SetCellText(2, 2, "");
    grid.SetSelectedRange(1, 1, 3, 1);
    std::vector<std::vector<CString>> lines;
    // GetSelectedFields gives the selected texts as lines of fields, and JoinGridCellsText turns
    // them into the cells form.
    ASSERT_TRUE(grid.GetSelectedFields(lines));
    const CString strCells = JoinGridCellsText(lines);

    CTestGrid target;
    target.Build(5, 4, 1, 1);
    // The single copied column lands in column 2 only. Each whole text stays in one cell,
    // including the comma, the blanks and the CRLF.
    EXPECT_TRUE(target.PasteCellsText(1, 2, strCells, true));
    EXPECT_EQ(target.Text(1, 2), "Smith, John");
    EXPECT_EQ(target.Text(2, 2), " padded ");
    EXPECT_EQ(target.Text(3, 2), "two\r\nlines");
    EXPECT_EQ(target.Text(1, 3), "r1c3");  // nothing spilt into the next column
    EXPECT_EQ(target.GetSelectedCellRange(), CellRange(1, 2, 3, 2));

    // An empty field at the end of a line clears its cell, as the copy had it.
    grid.SetSelectedRange(1, 1, 2, 2);
    // The copy (1,1)-(2,2) pasted at (1,1) sets row 2 to " padded " and "", so the empty field
    // clears (2,2).
    ASSERT_TRUE(grid.GetSelectedFields(lines));
    EXPECT_TRUE(target.PasteCellsText(1, 1, JoinGridCellsText(lines), false));
    EXPECT_EQ(Texts(target)[2], (std::vector<std::string>{"r2c0", " padded ", "", "r2c3"}));

    // The plain text block of a one-column copy holds no tab: split at the comma.
    CTestGrid plain;
    plain.Build(3, 4, 1, 1);
    grid.SetSelectedRange(1, 1, 1, 1);
    CString strText;
    // The one-cell copy is "Smith, John" with no tab, so PasteText splits it at the comma and
    // trims the blank.
    ASSERT_TRUE(grid.GetSelectedText(strText));
    EXPECT_TRUE(plain.PasteText(1, 1, strText, false));
    EXPECT_EQ(plain.Text(1, 1), "Smith");
    EXPECT_EQ(plain.Text(1, 2), "John");
}

// Runs each test in a scratch folder named with the given prefix; paths, reads and writes go
// through the fixture.
class GridFileTest : public ScratchFolderTest {
protected:
    GridFileTest() : ScratchFolderTest("kv_grid_file_") {}
};

// Each delimiter, including the blank and a control character, must save and load back the same
// texts. A save ends every line with CRLF and writes an empty field as nothing between delimiters.
TEST_F(GridFileTest, SavedFilesLoadBackWithEveryDelimiter)
{
    const char delimiters[] = {',', ';', '\t', '|', ' ', ':', '\x01'};
    for (char chDelimiter : delimiters) {
        SCOPED_TRACE(static_cast<int>(chDelimiter));
        CTestGrid grid;
        grid.Build(2, 3, 1, 1);
        grid.SetCellText(1, 2, "");
        std::string strPath = PathOf("grid.txt");
        ASSERT_EQ(grid.SaveFile(strPath.c_str(), chDelimiter), GridFileOK);
        std::string d(1, chDelimiter);
        EXPECT_EQ(Read(strPath), "r0c0" + d + "r0c1" + d + "r0c2\r\nr1c0" + d + "r1c1" + d + "\r\n");

        CTestGrid loaded;
        loaded.Build(4, 4, 1, 1);
        // Loading replaces the 4x4 grid with the file's 2x3 shape, with no fixed rows or columns,
        // and gives the cells the passed format.
        ASSERT_EQ(loaded.LoadFile(strPath.c_str(), 0x24, chDelimiter, true), GridFileOK);
        EXPECT_EQ(Texts(loaded), Texts(grid));
        EXPECT_EQ(loaded.GetFixedRowCount(), 0);
        EXPECT_EQ(loaded.GetFixedColumnCount(), 0);
        EXPECT_EQ(loaded.GetCellFormat(0, 1), 0x24u);
    }
}

// The first line sets the column count. Extra fields are dropped, and missing ones become empty
// texts. Quotes get no special treatment, leading check marks are removed, a lone CR stays inside
// a field, and an empty file leaves no rows.
TEST_F(GridFileTest, LinesOfAnyLengthAndEveryLineEnd)
{
    const std::string kLong(5000, 'x');
    struct Case {
        const char* pszName;
        std::string content;
        Rows rows;
    } const cases[] = {
        {"long lines stay one row", "h1,h2\n" + kLong + "," + kLong + "y\n", {{"h1", "h2"}, {kLong, kLong + "y"}}},
        {"line just past the old buffer", "h\n" + std::string(1023, 'a') + "\n", {{"h"}, {std::string(1023, 'a')}}},
        {"carriage returns", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"no line end at the end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"empty last field kept", "a,b\nc,\n", {{"a", "b"}, {"c", ""}}},
        {"empty last field without line end dropped", "a,b\nc,", {{"a", "b"}, {"c", ""}}},
        {"extra fields dropped", "a,b\nc,d,e,f\n", {{"a", "b"}, {"c", "d"}}},
        {"short rows", "a,b,c\nd\n\n", {{"a", "b", "c"}, {"d", "", ""}, {"", "", ""}}},
        {"delimiters in texts split", "a,b\n\"x,y\",z\n", {{"a", "b"}, {"\"x", "y\""}}},
        {"check marks dropped", "[x]a,[ ]b\n", {{"a", "b"}}},
        {"empty file", "", {}},
        {"a lone carriage return stays", "a\rb,c\n", {{"a\rb", "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string strPath = Write("in.txt", c.content);
        CTestGrid grid;
        grid.Build(3, 3, 1, 1);
        EXPECT_EQ(grid.LoadFile(strPath.c_str(), 0x24, ',', false), GridFileOK);
        EXPECT_EQ(Texts(grid), c.rows);
        // Every stored text went through the cell's own text setter, once.
        for (int r = 0; r < grid.GetRowCount(); ++r)
            for (int col = 0; col < grid.GetColumnCount(); ++col) {
                // A cell past the line's fields need not have been set at all. A cell from the
                // file is set at most once, and an empty field may not be set.
                bool bFromFile = col < static_cast<int>(c.rows[r].size());
                EXPECT_LE(grid.Recording(r, col)->m_nTexts, bFromFile ? 1 : 0);
            }
    }
}

TEST_F(GridFileTest, SizesAfterLoadingAndFailures)
{
    std::string strPath = Write("in.txt", "name,value\nsome long text,1\n,2\n");
    CTestGrid grid;
    // With the last argument true, rows and columns are sized to their texts.
    ASSERT_TRUE(grid.Load(strPath.c_str(), 0x24, ',', true));
    // Auto-sized columns: the widest text + margins + 1 (fixed cells none after loading).
    EXPECT_EQ(grid.GetColumnWidth(0), 14 * 7 + 6 + 1);
    EXPECT_EQ(grid.GetColumnWidth(1), 5 * 7 + 6 + 1);
    EXPECT_EQ(grid.GetRowHeight(1), 13 + 6);  // a heading's text height
    // Row heights follow column 0's text: row 2 starts with an empty field, so it keeps the
    // default 16 even though its second field is "2".
    EXPECT_EQ(grid.GetRowHeight(2), 16);      // an empty heading: the default height
    EXPECT_TRUE(grid.GetModified());

    // Loading again without sizing gives every row the default 16 and column 0 a width of 40.
    ASSERT_TRUE(grid.Load(strPath.c_str(), 0x24, ',', false));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid.GetRowHeight(r), 16);
    EXPECT_EQ(grid.GetColumnWidth(0), 40);

    // A missing file leaves the grid as it was.
    EXPECT_EQ(grid.LoadFile(PathOf("missing.txt").c_str(), 0x24, ',', true), GridFileOpenFailed);
    EXPECT_FALSE(grid.Load(PathOf("missing.txt").c_str()));
    // The failed loads leave the three rows and texts from the previous load.
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.Text(1, 0), "some long text");
    EXPECT_EQ(grid.SaveFile(PathOf("no/such/folder/out.txt").c_str(), ','), GridFileOpenFailed);
}

// A save replaces the old file only once the new one is whole: one whose writing fails midway
// (here a full disk) leaves the old file as it was and nothing beside it.
TEST_F(GridFileTest, AFailedSaveLeavesTheOldFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "a write cannot be made to fail midway here: no per-process file size limit";
#else
    const std::string strPath = Write("out.txt", "the old file");
    CTestGrid grid;
    grid.SetRowCount(2000);
    grid.SetColumnCount(3);
    for (int r = 0; r < 2000; ++r)
        grid.SetItemText(r, 1, "some text of the cell");
    {
        // The limit is created inside the braces, so it applies only to the save attempted there.
        const FileSizeLimit limit(4096);
        // 2000 rows of about 24 bytes each far exceed 4096, so the write stops midway.
        EXPECT_EQ(grid.SaveFile(strPath.c_str(), ','), GridFileWriteFailed);
    }
    EXPECT_EQ(Read(strPath), "the old file");
    // The folder still holds only the old file, so no partly written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(grid.SaveFile(strPath.c_str(), ','), GridFileOK);
    // Column 0 and column 2 are empty, so each line is the text between two commas, followed by
    // CRLF.
    EXPECT_EQ(Read(strPath).substr(0, 25), ",some text of the cell,\r\n");
#endif
}

TEST_F(GridFileTest, LargeFilesLoadEveryRow)
{
    std::string content = "a,b,c\n";
    for (int i = 0; i < 20000; ++i)
        content += std::to_string(i) + ",x" + std::to_string(i) + ",y\n";
    std::string strPath = Write("big.txt", content);
    CTestGrid grid;
    ASSERT_EQ(grid.LoadFile(strPath.c_str(), 0x24, ',', true), GridFileOK);
    // The header line plus 20000 data lines give 20001 rows.
    EXPECT_EQ(grid.GetRowCount(), 20001);
    EXPECT_EQ(grid.Text(20000, 1), "x19999");
    // The cell at the far end reports row 20000, the place the grid gave it through SetCoords.
    EXPECT_EQ(grid.Recording(20000, 1)->m_nRow, 20000);
}

}  // namespace
