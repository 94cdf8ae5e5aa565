-- Page changes between two pages of 40 control windows: 8 each of inputs, check boxes, radio
-- buttons, list boxes and progress bars.
return dofile("change.lua")("controls")
