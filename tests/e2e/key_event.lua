-- A key pressed on the page runs the page's "On Key" with the key code and the modifiers; the
-- exit code is the key's code.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\keys.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Keys", Globals = { Script = globals } },
  pages = {
    {
      PageName = "Key \"Page\"",
      events = {
        ["On Key"] = 'Log(this .. " " .. e_Key .. " " .. tostring(e_Modifiers.ctrl) .. tostring(e_Modifiers.alt) '
          .. '.. tostring(e_Modifiers.shift)); Application.Exit(e_Key)',
      },
    },
  },
}
