#pragma once
// The unzip functions that have files of their own, called by the unzip command entry.

#include "platform/zip/ZipKit.h"

namespace zipkit {

// Function 8: the matching members into the destination folder. A member whose name is not a safe
// relative path (SafeRelativeParts) is refused, never written elsewhere; the others go on, and the
// result is the first failure. Each file is written beside its target and moved into place only
// when its data checked out, so a failed member leaves no file and an existing file untouched.
ZipKitResult ExtractToFolder(const UNZIPCMDSTRUCT& command, const char* password);

// Function 10: inflates the image that the memory-access block reads.
ZipKitResult InflateImage(const MEMACCESSBLOCK* block);

} // namespace zipkit
