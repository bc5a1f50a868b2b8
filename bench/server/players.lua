-- wrk script: posts as the players listed in a file, cycling over them.
--   wrk ... -s players.lua URL -- PLAYERS_FILE [save|login]
-- "save" (the default) posts full backups to /Save/Save; "login" posts /User/Login.
local players = {}
local next_player = 1
local mode = "save"

function init(args)
    for line in io.lines(args[1]) do
        if #line > 0 then players[#players + 1] = line end
    end
    if args[2] then mode = args[2] end
    next_player = math.random(#players)
end

local data = "120_1_2_0_0_5___638400000000000000_3_10_1"
local star = string.rep("3", 120)
local unlock = "1,2,3,4,5"
local form = {["Content-Type"] = "application/x-www-form-urlencoded"}

function request()
    local id = players[next_player]
    next_player = next_player % #players + 1
    if mode == "login" then
        return wrk.format("POST", "/User/Login", form, "generateId=" .. id .. "&appVer=1.0.0&model=Bench")
    end
    local body = "generate_id=" .. id .. "&diamond=120&stage=120&name=Bench&data=" .. data ..
                 "&star=" .. star .. "&unlock_stage=" .. unlock:gsub(",", "%%2C")
    return wrk.format("POST", "/Save/Save", form, body)
end

function done(summary, latency, requests)
    local errors = summary.errors
    io.write(string.format("RESULT requests=%d rps=%.0f p50_ms=%.3f p99_ms=%.3f non2xx=%d connect=%d read=%d write=%d timeout=%d\n",
        summary.requests, summary.requests / (summary.duration / 1e6),
        latency:percentile(50) / 1000, latency:percentile(99) / 1000,
        errors.status, errors.connect, errors.read, errors.write, errors.timeout))
end
