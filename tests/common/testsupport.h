// Shared test fixtures: a private program folder, dialogs that answer from a queue, and the
// user's mouse and keyboard.
#pragma once

#include "fakeprompts.h"
#include "guitest.h"
#include "mounts.h"
#include "programfolder.h"
