-- Project dialogs over the page: a hotspot opens dialog Outer, whose hotspot opens Inner over it.
-- Clicks and keys on both canvases reach their objects and the dialogs' events (with "this" and the
-- dialog in the location), DialogEx.Close hands its value to the matching Show, Enter does not close, the close veto
-- keeps Outer open once against Esc, Show refuses a dialog that is open already, and an object
-- deleted by a click's script gets no click from the release that ran the script.
-- Every event appends a line to dialog.txt of the program's folder.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\dialog.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
refusals = 0
function QueryAllowDialogClose(name)
  Log("query " .. name)
  if name == "Outer" and refusals == 0 then
    refusals = 1
    return false
  end
  return nil
end
]==]

local function spot(name, rect, events)
  events["On Enter"] = events["On Enter"] or ('Log("enter " .. this .. " @ " .. Debug.GetEventContext())')
  return { kind = "Hotspot", ObjectName = name, Rect = rect, events = events }
end

local function dialogEvents()
  return {
    ["On Preload"] = 'Log("preload " .. this)',
    ["On Show"] = 'Log("show " .. this .. " @ " .. Debug.GetEventContext())',
    ["On Close"] = 'Log("close " .. this)',
    ["On Key"] = 'Log("key " .. this .. " " .. e_Key)',
    ["On Mouse Button"] = 'Log(string.format("button %s %d %d %d", this, e_Type, e_X, e_Y))',
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Dialogs", Globals = { Script = globals } },
  pages = { {
    PageName = "Page",
    ObjectList = {
      spot("Open", { 10, 10, 110, 60 }, {
        ["On Click"] = [[
local result = DialogEx.Show("Outer")
Log("outer returned " .. result .. " status " .. Application.GetLastError())
local again = DialogEx.Close()
Log("close with none open " .. tostring(again) .. " " .. Application.GetLastError())
Application.Exit(result)
]],
      }),
    },
  } },
  dialogs = {
    {
      PageName = "Outer", DialogTitle = "Outer dialog", Width = 300, Height = 200,
      events = dialogEvents(),
      ObjectList = {
        spot("Nest", { 10, 10, 90, 60 }, {
          ["On Click"] = [[
Log("click " .. this .. " @ " .. Debug.GetEventContext())
local result = DialogEx.Show("Inner")
Log("inner returned " .. result .. " status " .. Application.GetLastError())
]],
          ["On Right-Click"] = 'Log("right " .. this .. " @ " .. Debug.GetEventContext())',
        }),
        spot("Done", { 110, 10, 190, 60 }, {
          ["On Click"] = 'Log("click " .. this); DialogEx.Close(7); Log("never here")',
        }),
        -- Top lies over part of Under. Under enters the pressed list by a right-click; a click
        -- on Top then deletes Under, which the release's walk must pass by.
        spot("Under", { 200, 10, 260, 60 }, { ["On Click"] = 'Log("click Under")' }),
        spot("Top", { 230, 10, 290, 60 }, {
          ["On Click"] = 'DialogEx.DeleteObject("Under"); Log("click Top deleted " .. Application.GetLastError())',
        }),
      },
    },
    {
      PageName = "Inner", DialogTitle = "Inner dialog", Width = 200, Height = 150,
      events = dialogEvents(),
      ObjectList = {
        spot("Back", { 10, 10, 90, 60 }, {
          ["On Click"] = [[
Log("click " .. this .. " @ " .. Debug.GetEventContext())
local same = DialogEx.Show("Outer")
Log("outer again " .. same .. " status " .. Application.GetLastError())
DialogEx.Close(3)
]],
        }),
      },
    },
  },
}
