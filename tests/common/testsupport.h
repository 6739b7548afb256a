// Shared test fixtures: a private program folder and dialogs that answer from a queue.
#pragma once

#include "fakeprompts.h"
#include "programfolder.h"
