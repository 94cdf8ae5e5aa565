-- A dialog's mask and icon (pictures placed beside the player) are found by paths resolved when
-- the project is read: Application.GetDialogProperties gives the full paths, and after the
-- current folder moved elsewhere the dialog still takes its shape (the mask's left half is black).
local pageShow = [==[
local lines = {}
local properties = Application.GetDialogProperties("Shaped")
lines[#lines + 1] = "mask " .. tostring(properties.CustomMask == _SourceFolder .. "\\dialog_mask.bmp")
lines[#lines + 1] = "icon " .. tostring(properties.CustomIcon == _SourceFolder .. "\\dialog_icon.ico")
Folder.SetCurrent(_WindowsFolder)
DialogEx.Show("Shaped")
lines[#lines + 1] = "shape " .. tostring(shape)
local file = assert(io.open(_SourceFolder .. "\\paths.txt", "wb"))
file:write(table.concat(lines, "\n") .. "\n")
file:close()
Application.Exit(3)
]==]

local dialogShow = [==[
local region = DLL.CallFunction("gdi32.dll", "CreateRectRgn", "0,0,1,1")
-- The kind of the window's region: 0 none, 2 a rectangle, 3 more than one.
shape = DLL.CallFunction("user32.dll", "GetWindowRgn", tostring(DialogEx.GetWndHandle()) .. "," .. region)
DialogEx.Close()
]==]

return {
  header = { folder = "E2E" },
  pages = { { PageName = "Page", events = { ["On Show"] = pageShow } } },
  dialogs = {
    {
      PageName = "Shaped", DialogTitle = "Shaped", Width = 120, Height = 80, DialogStyle = 3,
      CustomMask = "dialog_mask.bmp", FitCustomMaskToWindow = 1, UseCustomIcon = 1, CustomIcon = "dialog_icon.ico",
      events = { ["On Show"] = dialogShow },
    },
  },
}
