// Runs one section of a configuration script.
#include "TCom.h"

bool TCom::RunScript(TCmdParams*) { return false; }
bool TCom::RunSub(TCmdParams*) { return false; }
