-- Page changes between two pages of 50 mixed objects: 10 each of labels, skinned buttons,
-- images, paragraphs and hotspots.
return dofile("change.lua")("mixed")
