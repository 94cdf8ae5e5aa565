-- Names that hold line breaks, quotes and code reach every kind of event script as data: each
-- script sees its page's or object's name as "this" and none of the text after a line break runs.
-- The events append "<event> ok" to names.txt when "this" is the exact name and the global
-- "hacked" is still nil ("<event> bad" otherwise); the first mouse move goes to moves.txt. The key
-- jumps by name to the second page, whose "On Show" ends play.
local page1 = 'First "page"\r\nhacked = "page" --]]'
local page2 = "Second\nhacked = 'jump' --"
local object = 'Go "now"\r\nhacked = "object" --'

local globals = string.format("PAGE1, PAGE2, OBJECT = %q, %q, %q\r\n", page1, page2, object) .. [==[
function Log(file, event, seen, expected)
  local out = assert(io.open(_SourceFolder .. "\\" .. file, "ab"))
  out:write(event .. " " .. ((seen == expected and hacked == nil) and "ok" or "bad") .. "\n")
  out:close()
end
]==]

local function log(event, expected)
  return 'Log("names.txt", ' .. event .. ', this, ' .. expected .. ')'
end

return {
  header = { folder = "E2E" },
  project = {
    Title = "Hostile names",
    Globals = { Script = globals },
    MenuManager = { ShowMenuBar = 1, Items = { { Text = "File", ID = 100, SubItems = { { Text = "Go", ID = 101 } } } } },
  },
  pages = {
    {
      PageName = page1,
      ObjectList = {
        { kind = "Hotspot", ObjectName = object, Rect = { 10, 10, 110, 60 },
          events = {
            ["On Enter"] = log('"enter"', "OBJECT"),
            ["On Click"] = log('"click"', "OBJECT"),
            ["On Right-Click"] = log('"right-click"', "OBJECT"),
            ["On Leave"] = log('"leave"', "OBJECT"),
          } },
      },
      events = {
        ["On Preload"] = log('"preload"', "PAGE1"),
        ["On Show"] = log('"show"', "PAGE1") .. '; Page.StartTimer(50, 7)',
        ["On Timer"] = 'Page.StopTimer(7); ' .. log('"timer"', "PAGE1"),
        ["On Mouse Move"] = 'if not moved then moved = true; Log("moves.txt", "move", this, PAGE1) end',
        ["On Mouse Button"] = 'if e_Type ~= 3 then ' .. log('"button " .. e_Type', "PAGE1") .. ' end',
        ["On Mouse Wheel"] = log('"wheel"', "PAGE1"),
        ["On Menu"] = log('"menu"', "PAGE1"),
        ["On Key"] = log('"key"', "PAGE1") .. '; Page.Jump(PAGE2)',
        ["On Close"] = log('"close"', "PAGE1"),
      },
    },
    {
      PageName = page2,
      events = {
        ["On Preload"] = log('"preload 2"', "PAGE2"),
        ["On Show"] = log('"show 2"', "PAGE2") .. '; Application.Exit(3)',
      },
    },
  },
}
