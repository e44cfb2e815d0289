// The game's loader.dll constructs and destroys loader::LOG; the plug-in's inline operator<< writes into the
// std::stringstream inside it. Built with MSVC's binary interface, the stand-in loader must receive every line the
// plug-in logs through it, whole and in order, also the lines logged after an exception the JSON library threw and
// Load caught, and after a Load that failed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hunt.h"

// What a failure shows of a logged line.
namespace qwsim {
void PrintTo(const LoaderLogLine& line, std::ostream* out) {
  *out << "{" << line.level << ", \"" << line.text << "\"}";
}
}  // namespace qwsim

namespace qwtest {
namespace {

struct LoadStep {
  const char* name;
  const char* config;    // nullptr: no configuration file
  const char* language;  // nullptr: no language file
  bool loads;
  const char* line;
};

TEST(LoaderLog, EveryLineOfEveryLoadReachesTheLoaderAlsoAfterAnExceptionCaughtInLoad) {
  const LoadStep steps[] = {
      {"no configuration", nullptr, nullptr, false, "Quarrywatch : Config file not found"},
      {"an identifier that is a number (the JSON library throws)", R"({"MonsterName":[{"Id":5,"Name":"Beta"}]})",
       nullptr, false,
       "Quarrywatch : Config file invalid: the \"Id\" of entry 1 of \"MonsterName\" must be a text in quotes, not a "
       "number; the plug-in does not start"},
      {"a syntax fault", "{\"MonsterName\": [\n  {\"Id\": \"a1\",}\n]}", nullptr, false,
       "Quarrywatch : Config file invalid: line 2, column 15: a comma before the closing }; remove the comma after "
       "the last item; the plug-in does not start"},
      {"a phrase that is a number (the JSON library throws)", R"({"MonsterName":[{"Id":"a1","Name":"Ant"}]})",
       R"({"MonsterCreated":"New:","MonsterDeath":"gone","MonsterHealth":12})", true,
       "Quarrywatch : Language file invalid: \"MonsterHealth\" must be a text in quotes, not a number; it and the "
       "phrases after it keep their built-in texts"},
  };
  GameFolder folder;
  qwsim::HostSim sim(gameOptions(folder));
  std::vector<qwsim::LoaderLogLine> expected;
  for (const LoadStep& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.config != nullptr) folder.writeConfig(step.config);
    if (step.language != nullptr) folder.writeLanguage(step.language);
    EXPECT_EQ(sim.load(), step.loads);
    expected.push_back({3, step.line});
    EXPECT_EQ(sim.logLines(), expected);
  }
}

}  // namespace
}  // namespace qwtest
