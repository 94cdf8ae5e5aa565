-- The Video library's state once the graph has reached the one a case waits for. A state on its
-- way reads as stopped, and under load the graph can take longer than one query's 200 ms wait to
-- get there. The descriptions of the cases with a video put this text into their global script.
return [==[
function StateReaching(name, wanted)
  local state = Video.GetState(name)
  for _ = 1, 50 do
    if state == wanted then break end
    state = Video.GetState(name)
  end
  return state
end
]==]
