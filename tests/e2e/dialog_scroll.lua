-- A dialog's script timer 2 keeps ticking while a paragraph's scroll arrow on the dialog is held
-- (the hold repeats on a timer of its own) and after it is released; the press on the arrow
-- scrolled the paragraph. A key after the release marks the tick count; five ticks later the
-- dialog writes what it saw and closes (a timer killed with the hold would never get there).
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\scroll.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
ticks = 0
keyAt = nil
]==]

local lines = {}
for i = 1, 60 do lines[i] = "Line " .. i end

local timer = [==[
ticks = ticks + 1
if keyAt and ticks == keyAt + 5 then
  DialogEx.StopTimer(e_ID)
  Log("ticks after key " .. (ticks - keyAt) .. " id " .. e_ID .. " scrolled " ..
    tostring(Paragraph.GetScrollPos("Text", true) >= 1))
  DialogEx.Close(6)
end
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
  pages = { { PageName = "Page",
              events = { ["On Show"] = 'local result = DialogEx.Show("Scroll"); Log("closed " .. result); Application.Exit(result)' } } },
  dialogs = { {
    PageName = "Scroll", DialogTitle = "Scroll", Width = 300, Height = 200,
    events = { ["On Show"] = "DialogEx.StartTimer(50, 2)", ["On Timer"] = timer,
               ["On Key"] = "keyAt = keyAt or ticks" },
    ObjectList = { { kind = "Paragraph", ObjectName = "Text", Rect = { 10, 10, 210, 110 },
                     ScrollVertical = 1, ScrollStyle = 0, Text = table.concat(lines, "\r\n") } },
  } },
}
