-- The Crypto library through the interpreter: digests, Base64 between files and texts, Blowfish
-- over files and texts, Rot13, and the status of each failure.
local sep = package.config:sub(1, 1)
local function path(name) return TEST_DIR .. sep .. name end
local function write(name, bytes)
    local f = assert(io.open(path(name), "wb"))
    f:write(bytes)
    f:close()
    return path(name)
end
local function read(p)
    local f = io.open(p, "rb")
    if not f then return nil end
    local bytes = f:read("*a")
    f:close()
    return bytes
end
local function bytes_of(n)
    local parts = {}
    for i = 0, n - 1 do parts[#parts + 1] = string.char((i * 37 + 11) % 256) end
    return table.concat(parts)
end

-- The status fields.
expect_eq(Crypto.OK, 0, "OK")
expect_eq(Crypto.INVALID_BASE64_STRING, 34000, "INVALID_BASE64_STRING")
expect_eq(Crypto.ERROR_DECODING_BASE64_STRING, 34001, "ERROR_DECODING_BASE64_STRING")
expect_eq(Crypto.INVALID_BLOWFISH_HEADER, 34002, "INVALID_BLOWFISH_HEADER")
expect_eq(Crypto.INCOMPATIBLE_BLOWFISH_FILE, 34003, "INCOMPATIBLE_BLOWFISH_FILE")

-- Digests.
for _, c in ipairs({
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
}) do
    expect_eq(Crypto.MD5DigestFromString(c[1]), c[2], "MD5 of [" .. c[1] .. "]")
    expect_status(0, "MD5 status")
end
expect_eq(Crypto.MD5DigestFromString("abc\0def"), "900150983cd24fb0d6963f7d28e17f72", "MD5 stops at a zero byte")
local text = string.rep("0123456789abcdef", 600)  -- over 4096-byte chunks
expect_eq(Crypto.MD5DigestFromFile(write("digest.txt", text)), Crypto.MD5DigestFromString(text), "MD5 of a file")
expect_status(0, "MD5 of a file")
expect_eq(Crypto.MD5DigestFromFile(path("missing.txt")), "", "MD5 of a missing file")
expect_status(1000, "MD5 of a missing file")

-- Base64 of files into texts and files.
expect_eq(Crypto.Base64EncodeToString(write("abc.bin", "abc")), "YWJj", "three bytes")
expect_eq(Crypto.Base64EncodeToString(write("empty.bin", "")), "", "empty file")
expect_status(0, "empty file")
local hundred = write("hundred.bin", bytes_of(100))
local encoded = Crypto.Base64EncodeToString(hundred)
expect_eq(#encoded, 76 + 2 + 60, "100 bytes at the default line length")
expect_eq(encoded:sub(77, 78), "\r\n", "the line break")
expect_eq(Crypto.Base64EncodeToString(hundred, 0):find("\r\n"), nil, "line length 0: one line")
expect_eq(select(2, Crypto.Base64EncodeToString(hundred, "20"):gsub("\r\n", "")), 6, "a numeric text as line length")
expect_eq(Crypto.Base64EncodeToString(path("missing.bin")), "", "missing source")
expect_status(1000, "missing source")

-- Files large enough for several chunks, with line lengths that split groups of four across the
-- decoder's chunks.
local big = bytes_of(70000)
local source = write("big.bin", big)
for _, lineLength in ipairs({76, 7, 0}) do
    local b64 = path("big.b64")
    Crypto.Base64EncodeToFile(source, b64, lineLength)
    expect_status(0, "encode to file, line length " .. lineLength)
    expect_eq(read(b64), Crypto.Base64EncodeToString(source, lineLength), "file and text agree " .. lineLength)
    Crypto.Base64DecodeFromFile(b64, path("big.out"))
    expect_status(0, "decode from file, line length " .. lineLength)
    expect_eq(read(path("big.out")) == big, true, "round trip, line length " .. lineLength)
end

Crypto.Base64DecodeFromString("YWJj", path("abc.out"))
expect_status(0, "decode a text")
expect_eq(read(path("abc.out")), "abc", "decoded text")
for _, c in ipairs({
    {"YWJ", 34000},      -- shorter than a group: nothing to decode
    {"YWJjZA", 34001},   -- ends inside a group
    {"YW!j", 34001},     -- outside the alphabet
}) do
    Crypto.Base64DecodeFromString(c[1], path("bad.out"))
    expect_status(c[2], "decode [" .. c[1] .. "]")
    expect_eq(read(path("bad.out")), nil, "no file for [" .. c[1] .. "]")
end
write("kept.out", "kept")
Crypto.Base64DecodeFromFile(write("bad.b64", "YWJjZA=="  .. "\r\n" .. "#"), path("kept.out"))
expect_status(34001, "undecodable file")
expect_eq(read(path("kept.out")), "kept", "the target stays as it was")
Crypto.Base64DecodeFromFile(write("blank.b64", "  \r\n "), path("kept.out"))
expect_status(34001, "a file of blanks only")
Crypto.Base64EncodeToFile(source, TEST_DIR .. sep .. "no" .. sep .. "such" .. sep .. "out.b64")
expect_status(1019, "destination in a missing folder")

-- Blowfish over texts.
local cipherText = Crypto.BlowfishEncryptString("12345678", "key")
expect_status(0, "encipher a text")
expect_eq(#cipherText, 24, "8 bytes give 16 enciphered bytes in Base64")
expect_eq(Crypto.BlowfishDecryptString(cipherText, "key"), "12345678", "decipher a text")
for _, plain in ipairs({"a", "seven..", "a longer text of several blocks", string.rep("x", 1000)}) do
    expect_eq(Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString(plain, "K e y"), "K e y"), plain,
              "round trip of " .. #plain .. " bytes")
end
local other = Crypto.BlowfishDecryptString(cipherText, "other key")
expect_status(0, "another key gives text, not an error")
expect_eq(other ~= "12345678", true, "another key gives other text")
expect_eq(Crypto.BlowfishEncryptString(string.rep("y", 40), "key", 16):find("\r\n"), 17, "line length")
expect_eq(Crypto.BlowfishEncryptString("", "key"), "", "empty text")
expect_status(0, "empty text")
expect_eq(Crypto.BlowfishDecryptString("", "key"), "", "empty Base64 text")
expect_eq(Crypto.BlowfishDecryptString("abc", "key"), "", "undecodable text")
expect_status(34000, "undecodable text")
expect_eq(Crypto.BlowfishEncryptString("text", ""), "", "empty key")
expect_status(9999, "empty key")
expect_eq(Crypto.BlowfishDecryptString(cipherText, ""), "", "empty key")
expect_status(9999, "empty key")

-- Blowfish over files.
local plainFile = write("plain.bin", big)
Crypto.BlowfishEncrypt(plainFile, path("cipher.bin"), "file key")
expect_status(0, "encipher a file")
expect_eq(#read(path("cipher.bin")), 70000 + 8, "padded to the next multiple of 8")
Crypto.BlowfishDecrypt(path("cipher.bin"), path("deciphered.bin"), "file key")
expect_status(0, "decipher a file")
expect_eq(read(path("deciphered.bin")) == big, true, "the bytes come back")
Crypto.BlowfishDecrypt(path("cipher.bin"), path("wrong.bin"), "wrong key")
expect_status(34003, "another key: bad padding")
expect_eq(read(path("wrong.bin")), nil, "no output for a failed decipherment")

-- Onto itself: the source is read whole before it is replaced.
local same = write("same.bin", "a file enciphered in place")
Crypto.BlowfishEncrypt(same, same, "k")
expect_status(0, "encipher in place")
expect_eq(#read(same), 32, "enciphered in place")
Crypto.BlowfishDecrypt(same, same, "k")
expect_status(0, "decipher in place")
expect_eq(read(same), "a file enciphered in place", "deciphered in place")

Crypto.BlowfishEncrypt(plainFile, path("nokey.bin"), "")
expect_status(9999, "empty key")
expect_eq(read(path("nokey.bin")), nil, "nothing written without a key")
Crypto.BlowfishEncrypt(path("missing.bin"), path("x.bin"), "k")
expect_status(1000, "missing source")
Crypto.BlowfishDecrypt(plainFile, path(string.rep("n", 300)), "k")
expect_status(1019, "overlong path")
expect_eq(Crypto.MD5DigestFromFile(path(string.rep("n", 300))), "", "overlong path")
expect_status(1019, "overlong path")

-- A missing file reports 1000, a file in a missing folder 1019, for sources as for destinations.
local good = write("good.bin", "plain")
local goodB64 = write("good.b64", "YWJj")
local goodCipher = path("good.cipher")
Crypto.BlowfishEncrypt(good, goodCipher, "k")
local out = path("out.bin")
local missingFile = path("missing.bin")
local missingFolder = TEST_DIR .. sep .. "no" .. sep .. "such" .. sep .. "file.bin"
for _, c in ipairs({
    {"MD5DigestFromFile", source = function(p) Crypto.MD5DigestFromFile(p) end},
    {"Base64EncodeToString", source = function(p) Crypto.Base64EncodeToString(p) end},
    {"Base64EncodeToFile", source = function(p) Crypto.Base64EncodeToFile(p, out) end,
     target = function(p) Crypto.Base64EncodeToFile(good, p) end},
    {"Base64DecodeFromFile", source = function(p) Crypto.Base64DecodeFromFile(p, out) end,
     target = function(p) Crypto.Base64DecodeFromFile(goodB64, p) end},
    {"Base64DecodeFromString", target = function(p) Crypto.Base64DecodeFromString("YWJj", p) end},
    {"BlowfishEncrypt", source = function(p) Crypto.BlowfishEncrypt(p, out, "k") end,
     target = function(p) Crypto.BlowfishEncrypt(good, p, "k") end},
    {"BlowfishDecrypt", source = function(p) Crypto.BlowfishDecrypt(p, out, "k") end,
     target = function(p) Crypto.BlowfishDecrypt(goodCipher, p, "k") end},
}) do
    if c.source then
        c.source(missingFile)
        expect_status(1000, c[1] .. ": missing source")
        c.source(missingFolder)
        expect_status(1019, c[1] .. ": source in a missing folder")
    end
    if c.target then
        c.target(missingFolder)
        expect_status(1019, c[1] .. ": destination in a missing folder")
    end
end

-- Rot13.
for _, c in ipairs({
    {"Hello, World!", "Uryyb, Jbeyq!"},
    {"abcdefghijklmnopqrstuvwxyz", "nopqrstuvwxyzabcdefghijklm"},
    {"z", "m"},
    {"0123 .,;\200\255", "0123 .,;\200\255"},
}) do
    expect_eq(Crypto.Rot13(c[1]), c[2], "Rot13 of [" .. c[1] .. "]")
    expect_eq(Crypto.Rot13(c[2]), c[1], "Rot13 twice")
end

-- Argument errors.
expect_error(function() Crypto.BlowfishEncrypt("a", "b") end, "3 arguments required.", "count")
expect_error(function() Crypto.Rot13() end, "1 arguments required.", "count")
expect_error(function() Crypto.MD5DigestFromString({}) end, "Argument 1 must be of type string.", "type")
