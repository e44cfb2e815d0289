// The process-wide phrases, holding the built-in texts until the language file replaces them.
#include "language_phrases.h"

namespace quarrywatch {

LanguagePhrases languagePhrases;

}  // namespace quarrywatch
