-- The demo's contact dialog used the way a person would: the Contact button of the form page
-- opens it over the page, an address is typed into its field and its OK button closes it; the
-- form page's timer then writes what the page's summary shows and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"

local report = [==[
if string.find(Paragraph.GetText("Summary"), "^We will write") then
  local file = assert(io.open(_SourceFolder .. "\\contact.txt", "wb"))
  file:write(Paragraph.GetText("Summary"), "\n", tostring(Application.GetCurrentDialog()), "\n")
  file:close()
  Application.Exit(4)
end
]==]
return dofile(here .. "demo_with.lua")("Form", "On Timer", report)
