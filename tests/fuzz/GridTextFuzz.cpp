// Delimited text files as a grid loads and saves them, and texts pasted into a grid. The first byte
// chooses the delimiter; the rest is the file, and the same bytes as a pasted text block.
#include <string>

#include "controls/GridCore.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const char chDelimiter = static_cast<char>(data[0]);
    const std::string path = fuzz::ScratchFile(data + 1, size - 1, ".csv");
    {
        CGridCore grid;
        if (grid.LoadFile(path.c_str(), 0x24, chDelimiter, true) == GridFileOK) {
            grid.SetFixedRowCount(1);
            grid.SortTextItems(0, true);
            grid.SaveFile(path.c_str(), chDelimiter);
        }
    }
    CGridCore grid;
    grid.SetRowCount(6);
    grid.SetColumnCount(6);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    grid.PasteText(1, 1, text.c_str(), true);
    CString copied;
    grid.GetSelectedText(copied);
    return 0;
}
