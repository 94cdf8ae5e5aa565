// The page change: leaving the old page (its "On Close", its windows, IDs and timers), the
// transition, the data-file check, the new page with its navigation globals and "On Preload", and
// the repaint that leads to its "On Show".
#pragma once

class CKivoraMenuPage;
class CRuntimeDoc;

// The kinds whose resources page-object mode 1 keeps when their page or dialog is left.
bool IsRetainedKind(int nKind);
// Every object of the container back to its resting look: buttons to their rest state, labels and
// paragraphs to normal or disabled, the others to normal.
void ResetVisualStates(CKivoraMenuPage* pPage);

// Changes to the page of the index. Without force a jump to the current page only refreshes the
// caption and the menu bar. An index outside the page list is refused: nothing changes and the
// result is false.
bool JumpToPage(CRuntimeDoc* pDoc, int nIndex, bool bForce);

// The page shown first: the index of page 0's name (0 when not found).
int GetStartPageIndex(CRuntimeDoc* pDoc);

// _PagePrevious, _PageNext and _PageCurrent for the page of the index (empty texts where there
// is no page).
void SetPageNavigationGlobals(CRuntimeDoc* pDoc, int nIndex);

// True when the application's data file still exists on disk.
bool IsDataFilePresent();

// Every object of every page gets its stored rectangle moved by the view's page offset.
void OffsetAllObjectRects(CRuntimeDoc* pDoc);
