// The little the tool needs to know about its standard output, whatever the system.
#pragma once

#include <string>
#include <vector>

namespace qwtool {

// Whether standard output is a terminal (colours are then worth sending).
bool standardOutputIsTerminal();

// Makes standard output and standard error pass bytes unchanged (Windows would otherwise turn "\n" into "\r\n").
void useBinaryStandardStreams();

// The program's arguments after its own name, as UTF-8 text (on Windows read from the wide command line).
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace qwtool
