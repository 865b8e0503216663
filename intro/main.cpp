// The intro's entry point on either target.
#include "intro/intro.h"

int ProgramMain() { return RunIntro(); }
