-- A form page at rest whose 25 Hz page timer reads six controls (the input field, the radio
-- group, the list box, the combo box, the check box and the progress bar's position) and sets the
-- bar's text to what it shows already, as a form's timer does while nothing changes.
return dofile("rest.lua")(40, [[
local filled = 0
if Input.GetText("Name") ~= "" then filled = filled + 1 end
if Page.GetRadioValue("Size") ~= nil then filled = filled + 1 end
if ListBox.GetSelected("Colours") ~= nil then filled = filled + 1 end
if ComboBox.GetSelected("Country") > 0 then filled = filled + 1 end
if CheckBox.GetChecked("Terms") then filled = filled + 1 end
filled = math.min(filled, Progress.GetCurrentPos("Filled"))
Progress.SetText("Filled", math.floor(filled * 100 / 6) .. "% filled in")
]])
