// Every control, the form, dialogs and clipboard in one include.
#pragma once

#include "AppCore.h"
#include "Clipbrd.h"
#include "ComCtrls.h"
#include "Controls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Grids.h"
#include "Mask.h"
#include "StdCtrls.h"
