// The reading order that new Input, ListBox, ComboBox, Tree, RadioButton and CheckBox objects
// take: the project's, published by the project information once it has loaded, so that objects
// made afterwards (from the project data or at run time) read as the project does. 0 (left to
// right) until a project is loaded. User-interface thread only.
#pragma once

void SetNewObjectReadOrder(int nReadOrder);
int GetNewObjectReadOrder();
