#pragma once
// The project archive's password: 65 bytes that are not text, then a NUL. The player and the
// project builder take it from here alone; it comes from the KIVORA_ARCHIVE_KEY build setting.
// Never print, log or show it.

// The 66-byte block (65 key bytes and the terminating NUL).
const char* GetArchiveKey();
