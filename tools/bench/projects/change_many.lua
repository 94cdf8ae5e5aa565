-- Page changes between two pages of 500 mixed objects, 100 of each kind.
return dofile("change.lua")("many")
