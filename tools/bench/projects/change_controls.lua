-- Page changes between two pages of 40 control windows: inputs, check boxes, radio buttons, list
-- boxes, combo boxes and progress bars in turn.
return dofile("change.lua")("controls")
