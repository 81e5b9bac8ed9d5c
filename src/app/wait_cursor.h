#pragma once
// Moved beside the other Qt helpers; kept so that older includes still build.
#include "platform/window/wait_cursor.h"
