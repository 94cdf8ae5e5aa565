/*
 * Runs the system's open or save chooser for a FileBrowseRequest and returns the chosen paths. The
 * file name seeds a zero-filled buffer, the filter is converted to the system's list, and
 * SplitFileDialogResult splits the result buffer.
 */
#include "services/FileBrowseDialog.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "services/FileDialogText.h"

namespace {

constexpr size_t kFileBufferSize = 30000;

}  // namespace

std::optional<std::vector<CString>> RunFileBrowse(const FileBrowseRequest& request)
{
    // The buffer is zero-filled, so the bytes after the copied name already hold the terminating
    // NULs that strncpy may leave out.
    std::vector<char> buffer(kFileBufferSize, '\0');
    // The file name starts the buffer, cut to fit with room for the list's two ending NULs.
    std::strncpy(buffer.data(), request.strFileName, kFileBufferSize - 2);
    // The filter is held in a local so its data stays valid through the dialog call.
    const std::string filter = MakeFileDialogFilter(request.strFilter);

    OPENFILENAMEA info{};
    info.lStructSize = sizeof info;
    info.hwndOwner = request.hOwner;
    info.lpstrFilter = filter.c_str();
    info.nFilterIndex = 1;
    info.lpstrFile = buffer.data();
    info.nMaxFile = static_cast<DWORD>(buffer.size());
    info.lpstrInitialDir = request.strFolder.IsEmpty() ? nullptr : request.strFolder.GetString();
    info.lpstrTitle = request.strTitle;
    info.lpstrDefExt = request.strDefaultExtension.IsEmpty() ? nullptr : request.strDefaultExtension.GetString();
    info.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (request.bMultiple)
        info.Flags |= OFN_ALLOWMULTISELECT;
    const BOOL bChosen = request.bOpen ? ::GetOpenFileNameA(&info) : ::GetSaveFileNameA(&info);
    if (!bChosen)
        return std::nullopt;
    return SplitFileDialogResult(buffer.data(), buffer.size());
}
