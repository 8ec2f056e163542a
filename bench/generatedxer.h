#pragma once
// One generated P6 project as an XER file: `activities` TASK rows with 1.5
// predecessors, two code values and two resource assignments each, and the
// many TASK columns P6 writes that the import does not read, so that the file
// has the size of a real one (about 1 kB per activity).

#include <string>

std::string generatedXer(int activities);
