// The configuration file: thirteen items read into the run's values.
#pragma once

void ReadConfiguration();
