// The platform's own control classes: "BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR",
// "msctls_progress32" and "msctls_updown32".
#pragma once

// Registers them; the window layer calls it whenever it sets up its class table.
void RegisterStandardControls();
