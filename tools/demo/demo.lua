-- The demo project played by scripts/play: a few pages with objects of many kinds, a dialog and
-- a menu. Fields left out keep their defaults; the keys are the records' field names (the format
-- is described at the top of tools/project_builder/main.cpp). The pages show as the player learns
-- to draw them.

local function font(height, weight)
  return { FaceName = "Arial", Height = -height, Weight = weight or 400 }
end

-- A navigation button at the bottom of every page.
local function nav(name, caption, left, target)
  return { kind = "Button", ObjectName = name, Rect = { left, 540, left + 140, 580 }, Text = caption,
           Font = font(16, 700), events = { ["On Click"] = 'Page.Jump("' .. target .. '");' } }
end

return {
  header = { folder = "Demo" },

  project = {
    Title = "Kivora Demo",
    WindowWidth = 800, WindowHeight = 600,
    StartPage = "Welcome",
    events = { ["On Startup"] = "-- the demo starts on its welcome page" },
    MenuManager = {
      ShowMenuBar = 1,
      Items = {
        { ID = 100, Text = "&File", SubItems = {
            { ID = 101, Text = "&Welcome" },
            { ID = 102, Text = "&Forms" },
            { ID = 103, Text = "E&xit" } } },
        { ID = 200, Text = "&Help", SubItems = { { ID = 201, Text = "&About..." } } },
      },
    },
  },

  pages = {
    {
      PageName = "Welcome",
      UseCustomSettings = true, BackgroundType = 1,
      BackgroundColor = 0xF0E0D0, GradientColorTop = 0x804020,
      Description = "The first page of the demo.", Keywords = "welcome,start",
      ObjectList = {
        { kind = "Label", ObjectName = "Title", Rect = { 40, 30, 760, 90 }, Text = "Welcome to the Kivora demo",
          Font = font(36, 700), ColorNormal = 0x402010 },
        { kind = "Paragraph", ObjectName = "Intro", Rect = { 40, 110, 500, 300 }, Font = font(16),
          Text = "This project shows pages, objects of many kinds, a dialog and a menu.\r\n\r\n" ..
                 "Use the buttons below to move between the pages." },
        { kind = "Image", ObjectName = "Logo", Rect = { 540, 110, 760, 300 }, ImageFile = "Images\\logo.png" },
        { kind = "Hotspot", ObjectName = "LogoSpot", Rect = { 540, 110, 760, 300 }, TooltipText = "About the demo",
          events = { ["On Click"] = 'DialogEx.Show("About");' } },
        nav("NextButton", "Forms >", 620, "Forms"),
      },
    },
    {
      PageName = "Forms",
      UseCustomSettings = true, BackgroundColor = 0xFFFFFF,
      ObjectList = {
        { kind = "Label", ObjectName = "FormsTitle", Rect = { 40, 30, 760, 80 }, Text = "Forms", Font = font(28, 700) },
        { kind = "Input", ObjectName = "NameInput", Rect = { 40, 100, 360, 130 }, Placeholder = "Your name",
          Font = font(16) },
        { kind = "CheckBox", ObjectName = "Subscribe", Rect = { 40, 150, 360, 180 }, Text = "Send me news",
          Checked = 1 },
        { kind = "RadioButton", ObjectName = "SizeSmall", Rect = { 40, 200, 200, 230 }, Text = "Small",
          GroupID = "Size", Value = "S", Checked = 1 },
        { kind = "RadioButton", ObjectName = "SizeLarge", Rect = { 200, 200, 360, 230 }, Text = "Large",
          GroupID = "Size", Value = "L" },
        { kind = "ComboBox", ObjectName = "Colour", Rect = { 400, 100, 700, 300 },
          ItemList = { { ItemText = "Red", ItemData = "1" }, { ItemText = "Green", ItemData = "2" },
                       { ItemText = "Blue", ItemData = "3" } } },
        { kind = "ListBox", ObjectName = "Fruit", Rect = { 400, 150, 700, 320 },
          ItemList = { { ItemText = "Apple" }, { ItemText = "Banana" }, { ItemText = "Cherry" } },
          events = { ["On Select"] = 'Label.SetText("FormsTitle", "Forms: a fruit");' } },
        { kind = "Progress", ObjectName = "Progress", Rect = { 40, 260, 360, 285 }, MinRange = 0, MaxRange = 100 },
        nav("BackButton", "< Welcome", 40, "Welcome"),
        nav("NextButton", "More >", 620, "More"),
      },
    },
    {
      PageName = "More",
      ObjectList = {
        { kind = "Label", ObjectName = "MoreTitle", Rect = { 40, 30, 760, 80 }, Text = "More kinds",
          Font = font(28, 700) },
        { kind = "Tree", ObjectName = "Contents", Rect = { 40, 100, 300, 500 } },
        { kind = "Grid", ObjectName = "Table", Rect = { 320, 100, 760, 300 } },
        { kind = "RichText", ObjectName = "Notes", Rect = { 320, 320, 760, 500 } },
        { kind = "SlideShow", ObjectName = "Slides", Rect = { 40, 100, 300, 300 }, Visible = false },
        { kind = "xButton", ObjectName = "Fancy", Rect = { 320, 510, 520, 530 } },
        nav("BackButton", "< Forms", 40, "Forms"),
      },
    },
  },

  dialogs = {
    {
      PageName = "About", DialogTitle = "About the demo", Width = 360, Height = 180,
      ObjectList = {
        { kind = "Label", ObjectName = "AboutText", Rect = { 20, 20, 340, 100 },
          Text = "Kivora demo project, made by the project builder." },
        { kind = "Button", ObjectName = "OK", Rect = { 130, 120, 230, 155 }, Text = "OK",
          events = { ["On Click"] = "DialogEx.Close();" } },
      },
    },
  },

  detect = {
    MissingAXTitle = "Missing technology",
    MissingAXMessage = "This demo needs the following to run:",
    MissingAXAbort = "Exit",
    MissingAXCancel = "Continue",
    MissingAXHelp = "Help",
  },
}
