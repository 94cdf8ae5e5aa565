-- Page changes between two pages of 40 control windows: inputs, check boxes, radio buttons, list
-- boxes, combo boxes, progress bars and rich texts in turn.
return dofile("change.lua")("controls")
