-- A button whose "On Click" deletes the button itself: the click ends normally, the object is gone
-- for the scripts at once, and the page keeps playing (a page timer then ends play).
local click = [==[
Page.DeleteObject(this)
deletedStatus = Application.GetLastError()
Page.StartTimer(100, 5)
]==]

local timer = [==[
Page.StopTimer(5)
local f = assert(io.open(_SourceFolder .. "\\deleted.txt", "wb"))
f:write("deleted " .. deletedStatus .. " type " .. Page.GetObjectType("Bye") .. " left " .. #Page.EnumerateObjects())
f:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Delete on click" },
  pages = { {
    PageName = "Only",
    ObjectList = {
      { kind = "Button", ObjectName = "Bye", Rect = { 10, 10, 110, 40 }, Text = "Bye", events = { ["On Click"] = click } },
      { kind = "Hotspot", ObjectName = "Stay", Rect = { 200, 10, 260, 40 } },
    },
    events = { ["On Timer"] = timer },
  } },
}
