-- Page changes between two pages of 50 paragraphs.
return dofile("change.lua")("paragraphs")
