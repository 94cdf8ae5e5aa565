-- Printing, making objects and the object functions from an interpreter that has no document (and
-- so no page, view or dialog): each call reports its status and does nothing else. Nothing reaches the test printer,
-- whose file the prefix's printer writes (KIVORA_PRINT_FILE_WIN).
local printFile = os.getenv("KIVORA_PRINT_FILE_WIN")
expect_eq(type(printFile), "string", "the test printer's file is named")
os.remove(printFile)

local cases = {
  { "page print", function() Page.Print() end, 9999 },
  { "page print on the default printer", function() Page.Print(false, false) end, 9999 },
  { "page print fitted", function() Page.Print(false, true) end, 9999 },
  { "dialog print", function() DialogEx.Print(false) end, 5001 },
  { "page object", function() Page.CreateObject(0, "Made", { TooltipText = "tip" }) end, 1301 },
  { "dialog object", function() DialogEx.CreateObject(0, "Made", { TooltipText = "tip" }) end, 5001 },
}
for _, case in ipairs(cases) do
  Application.SetLastError(-1)
  case[2]()
  expect_status(case[3], case[1])
end
expect_eq(read_file(printFile), nil, "nothing printed")

-- The arguments are read before the document is looked for.
expect_error(function() Page.Print(1) end, "Argument 1 must be of type boolean.", "dialog flag not a boolean")
expect_error(function() Page.Print(false, "yes") end, "Argument 2 must be of type boolean.", "fit flag not a boolean")

-- Optional arguments count as given when passed, nil included, unless they are optional and not
-- nil (the radio group and mode of SetRadioValue); they are read before the page or dialog is
-- looked for.
for _, library in ipairs({ {"Page", Page, 1301}, {"DialogEx", DialogEx, 5001} }) do
  local name, lib, noContainer = library[1], library[2], library[3]
  local given = {
    { "Print nil", function() lib.Print(nil) end, "Argument 1 must be of type boolean." },
    { "Print nil fit", function() lib.Print(false, nil) end, "Argument 2 must be of type boolean." },
    { "SetFocus nil", function() lib.SetFocus(nil) end, "Argument 1 must be of type string." },
    { "SetObjectZOrder nil", function() lib.SetObjectZOrder("a", 4, nil) end, "Argument 3 must be of type string." },
    { "GetRadioValue nil", function() lib.GetRadioValue(nil) end, "Argument 1 must be of type string." },
    { "SetRadioValue table", function() lib.SetRadioValue("v", {}) end, "Argument 2 must be of type string." },
  }
  for _, case in ipairs(given) do
    expect_error(case[2], case[3], name .. "." .. case[1])
  end
  Application.SetLastError(-1)
  lib.SetRadioValue("v", nil, nil)
  expect_status(noContainer, name .. ".SetRadioValue with nil group and mode")
  Application.SetLastError(-1)
  lib.SetFocus()
  expect_status(noContainer, name .. ".SetFocus without a name")
end
