/*
 * Defines the engine's report target, which stays null until something sets it.
 */
#include "ComWindow.h"

TComWindow* MainForm = nullptr;
