// The mouse cursors that objects ask for by their Cursor code. Windows build only.
#pragma once

// Sets the cursor of an object's Cursor code: 0 arrow, 3 cross, 5 help, 13 up arrow, and the
// program's cursor resources for 1, 2, 4, 6 to 12. Any other code, and a resource the program
// lacks, leaves the cursor unchanged.
void SetCursorByCode(int nCode);
