// The two settings of the run: sound cues and AutoHints.
#include "screens/screens.h"

Settings settings{1, 0};
