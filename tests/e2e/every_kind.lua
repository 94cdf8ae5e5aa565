-- A project with an object of every kind on its page and in a dialog: the player reads them all.
local kinds = { "Button", "Label", "Paragraph", "Image", "Flash", "Video", "Web", "Input", "Hotspot",
                "ListBox", "ComboBox", "Progress", "Tree", "RadioButton", "RichText", "CheckBox",
                "SlideShow", "Grid", "PDF", "QuickTime", "xButton", "Plugin" }
local objects = {}
for i, kind in ipairs(kinds) do
  objects[i] = { kind = kind, ObjectName = kind .. "1", Visible = false }
end
return {
  header = { folder = "E2E" },
  project = { Title = "Every kind" },
  pages = { { PageName = "Kinds", ObjectList = objects }, { PageName = "Empty" } },
  dialogs = { { PageName = "Dialog", ObjectList = objects } },
}
