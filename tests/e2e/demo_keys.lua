-- The demo played from the keyboard as the X server delivers it: Alt+P opens the Pages menu, whose
-- items draw themselves, and F chooses "&Form"; on the form page Tab moves from the name field to
-- the telephone field and Shift+Tab back. The form page's timer writes what the two fields hold once
-- the name field ends in "c", and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"

local report = [==[
local name, phone = Input.GetText("NameField"), Input.GetText("PhoneField")
if string.sub(name, -1) == "c" then
  local file = assert(io.open(_SourceFolder .. "\\keys.txt", "wb"))
  file:write("Name: ", name, "\n", string.find(phone, "12", 1, true) and "the phone field took 12" or "Phone: " .. phone, "\n")
  file:close()
  Application.Exit(3)
end
]==]
return dofile(here .. "demo_with.lua")("Form", "On Timer", report)
