#pragma once

// Creates the program's windows in their order (the splash first, painted at once; then the
// main window, whose creation fills the catalogue; then the print progress dialog, the
// About box and the install progress dialog) and shows the main window.
void createWindows();

// Destroys them again, when the message loop has ended.
void destroyWindows();
