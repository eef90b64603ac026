// Inserts a job's values into a SUB block's command.
#include "TCom.h"

bool TCom::InsertParameter(TCmdParams*, const AnsiString&, const AnsiString&) { return false; }
