-- The restore-point functions over the tests' restore client stand-in, which answers the status
-- the script sets (KV_PROBE_* variables, hexadecimal) and hands back the sequence number plus 1.

expect_eq(System.IsSystemRestoreAvailable(), true, "the stand-in is available")
expect_status(0, "IsSystemRestoreAvailable")

-- {status record error, set entry's answer, expected status, expected result}
for _, case in ipairs({
    {"0", "1", 0, 42},
    {"A", "0", 1824, -1}, {"70", "0", 1825, -1}, {"50", "0", 1826, -1}, {"54F", "0", 1827, -1},
    {"D", "0", 1828, -1}, {"422", "0", 1829, -1}, {"5B4", "0", 1830, -1},
    {"5", "0", 1823, -1},   -- an error without a code of its own
    {"0", "0", 1823, -1},   -- refused without an error number
    {"5", "1", 1823, -1},   -- an error number even with a true answer
}) do
    Probe.SetEnv("KV_PROBE_RESTORE_STATUS", case[1])
    Probe.SetEnv("KV_PROBE_RESTORE_SET", case[2])
    expect_eq(System.SetRestorePoint(100, 0, 41, "install"), case[4], "SetRestorePoint result " .. case[1] .. "/" .. case[2])
    expect_status(case[3], "SetRestorePoint status " .. case[1] .. "/" .. case[2])
end
Probe.SetEnv("KV_PROBE_RESTORE_STATUS", nil)
Probe.SetEnv("KV_PROBE_RESTORE_SET", nil)
-- The sequence number comes back as its low 32 bits, signed.
expect_eq(System.SetRestorePoint(100, 0, 4294967294, "wrap"), -1, "low 32 bits of 4294967295")
expect_eq(System.SetRestorePoint(100, 0, 4294967295, "wrap"), 0, "low 32 bits of 4294967296")

for _, case in ipairs({{"0", 0}, {"A", 1824}, {"5B4", 1830}, {"2", 1823}}) do
    Probe.SetEnv("KV_PROBE_REMOVE", case[1])
    System.RemoveRestorePoint(7)
    expect_status(case[2], "RemoveRestorePoint " .. case[1])
end
Probe.SetEnv("KV_PROBE_REMOVE", nil)
