// The helps of quarrywatch-sim as printed, whole: the options, their defaults and the exit statuses are what users go
// by. Written out here, so a change to a help shows in the diff.
#pragma once

#include <string_view>

namespace qwtest {

// The top-level help, ending in an empty line after the subcommand list. Each subcommand's
// one-line summary here is word for word the sentence that opens that subcommand's own help below.
// For example, "Report on a plug-in folder's two files as the plug-in reads them" begins
// kCheckHelp, so changing one summary means changing both.
inline constexpr std::string_view kToolHelp =
    R"(Replays hunts through the real Quarrywatch plug-in in a simulated game, and checks plug-in folders and game folders.
Usage: quarrywatch-sim [OPTIONS] [SUBCOMMAND]

Options:
  -h,--help                   Print this help message and exit
  --version                   Display program version information and exit

Subcommands:
  run                         Replay a hunt through the real plug-in and show the chat the player would see
  check                       Report on a plug-in folder's two files as the plug-in reads them
  doctor                      Find out why the plug-in does nothing: look over the game's folder

)";

// The default layout is the game's own compiled code where MinHook hooks it (Windows), jump stubs elsewhere.
#if defined(_WIN32)
#define QW_HELP_DEFAULT_LAYOUT "compiled"
#else
// Adjacent string literals join, so this macro is spliced into kRunHelp between two raw strings.
// The --code-layout default shown in the expected help therefore follows the platform the tests
// are built for.
#define QW_HELP_DEFAULT_LAYOUT "stubs"
#endif

// The raw string is cut at the --code-layout default and resumes with ")". On Windows the line
// reads "(default: compiled)", elsewhere "(default: stubs)". The exit statuses are listed as 0, 3,
// 2, 1, 4, not in numeric order. The line breaks inside that sentence are part of the expected
// text.
inline constexpr std::string_view kRunHelp =
    R"(Replay a hunt through the real plug-in and show the chat the player would see
Usage: quarrywatch-sim run [OPTIONS] SCENARIO

Positionals:
  SCENARIO REQUIRED           The hunt to replay, a JSON file

Options:
  -h,--help                   Print this help message and exit
  --color WHEN:{auto,always,never}=auto
                              Colour the chat: auto (when printing to a terminal), always or never
  --raw                       Print each message's exact bytes, markup included
  --html FILE                 Also write the chat as one self-contained web page to FILE
  --plugins DIR               Take the plug-in's two JSON files from DIR, and first print what check finds in them (default: the bundled examples)
  --language FILE             Use FILE as the language file, and first print what check finds in it
  --plugin PATH               Load this build of the plug-in (default: the one built with the tool)
  --code-layout LAYOUT:{stubs,compiled}
                              The game's code points: jump stubs, or compiled code as an optimising compiler lays it out (default: )" QW_HELP_DEFAULT_LAYOUT R"()

Translators: the eleven phrases go around the names in the reports; the replies to the chat commands
(QWATCH:INFO and the others) are built in and cannot be translated, and MonsterDeath is read but never
shown.
Exit status: 0 played, 3 the plug-in refused to start, 2 a malformed scenario or a mistake on the
command line, 1 the simulated game could not be set up, 4 the tool itself failed (out of memory, say),
and what it printed is no verdict.
)";

// check has no status 3, and a file that would stop the plug-in shares status 2 with a
// command-line mistake. Its statuses are separated by semicolons, where run and doctor use commas.
// So the punctuation counts when this text is compared.
inline constexpr std::string_view kCheckHelp = R"(Report on a plug-in folder's two files as the plug-in reads them
Usage: quarrywatch-sim check [OPTIONS] DIR

Positionals:
  DIR REQUIRED                The plug-in folder, holding Quarrywatch.json and QuarrywatchLanguage.json

Options:
  -h,--help                   Print this help message and exit
  --language FILE             Check FILE as the language file instead of the folder's
  --fix                       Write each refused file's mended copy beside it, as NAME.fixed.json, and check the copies

Every mistake is reported in one run, in line order, as FILE:LINE:COLUMN: warning: ... or error: ...
Exit status: 0 nothing to report; 1 the plug-in would start, with warnings (entries, members or phrases
never used, traps the player would see) or with a language file none of whose phrases is used; 2 the
plug-in would refuse to start (or a mistake on the command line); 4 the tool itself failed (out of
memory, say), and what it printed is no verdict.
)";

// doctor takes only the game folder and the help option. Status 2 covers both something that stops
// the plug-in and a command-line mistake. As with check, status 4 means the tool failed, and its
// output is then no verdict.
inline constexpr std::string_view kDoctorHelp = R"(Find out why the plug-in does nothing: look over the game's folder
Usage: quarrywatch-sim doctor [OPTIONS] GAMEDIR

Positionals:
  GAMEDIR REQUIRED            The game's folder, holding the game's program and loader.dll

Options:
  -h,--help                   Print this help message and exit

One finding a line, each with what to do: the game's folder and its plug-in loader, where Quarrywatch.dll
sits, whether the loader can load it, what check says of its two files, misnamed files, other plug-ins.
Exit status: 0 nothing stops the plug-in, 1 warnings or errors the plug-in starts with, 2 something
stops it (or a mistake on the command line), 4 the tool itself failed (out of memory, say), and what it
printed is no verdict.
)";

}  // namespace qwtest
