#pragma once

#include "XClient.h"

// The picture of the program's icon file (one 32x32 16-colour image) as a
// window manager is given it: ARGB rows top to bottom, what the mask clears
// transparent black. Read here on its own, so that no decoder of the
// program's judges itself.
TIconImage ProgramIconPicture();
