-- Plug-in objects of the test plug-in (tests/plugins) on a page: one drawing itself, one with a
-- window of its own, one whose library is missing, beside a button. Before "On Preload" the
-- plug-ins were handed the interpreter and registered their tables, which "On Preload" uses. "On
-- Show" checks the drawing, Page.GetPluginObjectPtr, Page.FireEvent and the Plugin library; then
-- the runner right-clicks and clicks the drawing object, whose plug-in runs "On Plain" and "On Poke"
-- through Page.FireEvent with its own address. "On Poke" then opens a dialog with a plug-in object
-- of the same name, which the Page functions find before the page's. Every result goes to
-- result.txt; the plug-in logs its calls in E2E\Plugins\TestObject.log.
local DRAWER = 'Dr"aw\\er'

local globals = [==[
DRAWER = 'Dr"aw\\er'
function Out(text)
  local file = assert(io.open(_SourceFolder .. "\\result.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
function Status() return tostring(Application.GetLastError()) end
-- Semicolons shown as "|" (the test's expectations cannot hold them).
function Bars(text) return (text:gsub(";", "|")) end
]==]

local show = [==[
Out("show")
local ptr = Page.GetPluginObjectPtr(DRAWER)
PAGE_PTR = ptr
Out("ptr " .. type(ptr) .. " " .. tostring(ptr > 0 and ptr == math.floor(ptr)) .. " " .. Status())
Out("missing " .. tostring(Page.GetPluginObjectPtr("Missing")) .. " " .. Status())
Out("knob " .. tostring(Page.GetPluginObjectPtr("Knob")) .. " " .. Status())
Page.FireEvent(ptr, "On Plain")
Out("fired " .. Status())
Page.FireEvent(ptr + 1, "On Plain", "local e_Count = 7")
Page.FireEvent(0, "On Plain")
Page.FireEvent(ptr, "On Nothing")
Out("unknown " .. Status())

local pos, size = Plugin.GetPos(DRAWER), Plugin.GetSize(DRAWER)
Out(string.format("pos %d %d size %d %d %s", pos.X, pos.Y, size.Width, size.Height, Status()))
Plugin.SetVisible(DRAWER, false)
Out("hidden " .. tostring(Plugin.IsVisible(DRAWER)) .. " " .. Status())
Plugin.SetVisible(DRAWER)
Plugin.SetEnabled(DRAWER, false)
Out("disabled " .. tostring(Plugin.IsEnabled(DRAWER)) .. " " .. Status())
Plugin.SetEnabled(DRAWER, true)
Out("button " .. tostring(Plugin.GetPos("Knob")) .. " " .. Status())
Out("nope " .. tostring(Plugin.IsVisible("Nope")) .. " " .. Status())

Out(string.format("pixels %06X %06X %06X", TestObject.PixelAt(70, 50), TestObject.PixelAt(142, 77),
                  TestObject.PixelAt(400, 300)))
Out("window " .. table.concat({ TestWindow.WindowRect() }, " "))
Plugin.SetSize("Windowed", 50, 30)
Out("window sized " .. table.concat({ TestWindow.WindowRect() }, " "))
Plugin.SetPos("Windowed", 30, 110)
Out("window moved " .. table.concat({ TestWindow.WindowRect() }, " "))
]==]

local plain = 'Out("plain " .. this .. " " .. tostring(e_Count) .. " @ " .. Debug.GetEventContext())'

local dialogTimer = [==[
DialogEx.StopTimer(1)
local ptr = Page.GetPluginObjectPtr(DRAWER)
Out("dialog ptr " .. tostring(ptr > 0 and ptr ~= PAGE_PTR))
Page.FireEvent(ptr, "On Plain")
Page.FireEvent(PAGE_PTR, "On Plain")
DialogEx.Close(7)
]==]

local poke = [==[
Out(string.format("poke %s %d %s", this, e_Count, Bars(e_Text)))
Out("line " .. Bars(debug.getinfo(1, "S").source:match("^[^\r\n]*")))
Out("dialog closed " .. tostring(DialogEx.Show("Box")))
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
  pages = { {
    PageName = "Plug", UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x404040,
    ObjectList = {
      { kind = "Plugin", ObjectName = "Windowed", Rect = { 20, 100, 120, 160 }, PluginName = "TestObjectOwnWindow.dll" },
      { kind = "Plugin", ObjectName = DRAWER, Rect = { 20, 20, 120, 80 }, PluginName = "TestObject.dll",
        Properties = 'text "quoted"', TooltipText = "a plug-in",
        events = { ["On Poke"] = poke,
                   ["On Plain"] = plain } },
      { kind = "Plugin", ObjectName = "Missing", Rect = { 140, 20, 240, 80 }, PluginName = "Absent.dll" },
      { kind = "Button", ObjectName = "Knob", Rect = { 260, 20, 340, 50 }, Text = "Knob" },
    },
    events = {
      ["On Preload"] = 'TestObject.Log("On Preload " .. this)',
      ["On Show"] = show,
    },
  } },
  dialogs = { {
    PageName = "Box", DialogTitle = "Box", Width = 320, Height = 240,
    events = { ["On Show"] = "DialogEx.StartTimer(300, 1)", ["On Timer"] = dialogTimer },
    ObjectList = {
      { kind = "Plugin", ObjectName = DRAWER, Rect = { 150, 100, 250, 160 }, PluginName = "TestObject.dll",
        events = { ["On Plain"] = 'Out("dialog " .. this .. " @ " .. Debug.GetEventContext())' } },
    },
  } },
}
