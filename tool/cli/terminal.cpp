// Terminal checks through the C runtime of each system.
#include "cli/terminal.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qwtool {

// An explicit always or never wins over NO_COLOR; for auto, a set, non-empty NO_COLOR turns
// colours off even on a terminal.
bool coloursWanted(ColourMode mode, bool toTerminal, const char* noColour) {
  if (mode != ColourMode::Auto) return mode == ColourMode::Always;
  if (noColour != nullptr && noColour[0] != '\0') return false;
  return toTerminal;
}

#if defined(_WIN32)

bool standardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

// Binary mode stops the C runtime from adding carriage returns to the bytes written.
void useBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

#else

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

void useBinaryStandardStreams() {}

#endif

}  // namespace qwtool
