// Holds the place of the control classes until they are built into the layer.
#include "platform/controls/StandardControls.h"

void RegisterStandardControls() {}
