// The intro's own executable file: its full path as DOS started it.
#pragma once

// The path that DOS 3.0 and later place after the environment strings; "" when there is none.
const char* OwnExecutablePath();
