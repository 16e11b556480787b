// A change refused: one line saying why, with every file as it was. The
// command line prints it and ends with status 1; the console shows it on its
// message line.
#pragma once
#include <string>

// Thrown where a change is refused.
struct Refused {
    std::string text;
};

// One line on standard error for a refusal, status 1.
int refusedStatus(const Refused& refused);
