#include "forms/checked.hpp"
#include "window/zelvar.hpp"

// The chosen path only takes effect when the next pass starts; the option group
// itself shows which one is selected.
void Zelvar::choosePath(std::int16_t path) { pathChoice = forms::toByte(path); }

void Zelvar::Option1_Click() { choosePath(1); }
void Zelvar::Option2_Click() { choosePath(2); }
void Zelvar::Option3_Click() { choosePath(3); }
void Zelvar::Option4_Click() { choosePath(4); }

// Ends the program from wherever it is, nested passes included.
void Zelvar::cmdEnd_Click() { end(); }
