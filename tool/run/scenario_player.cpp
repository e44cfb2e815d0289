// One frame at a time: the events of the frame, the running ramps, the scan-trigger point, then the game's frame.
#include "run/scenario_player.h"

#include <optional>
#include <variant>

#include "game/host_sim.h"

namespace qwtool {
namespace {

// Lets one std::visit take a lambda for Scan and a generic lambda that sends every other event to
// the matching apply overload.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// C++20 deduces the visitors without this guide; Clang 14 does not yet.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Returns a reference into the simulated monster's own objects, so assigning through it changes
// the value the game holds for the plug-in to read.
float& fieldOf(qwsim::SimMonster& monster, const MonsterField& field) {
  if (field.kind == MonsterField::Kind::Health) return monster.health.currentHealth;
  if (field.kind == MonsterField::Kind::MaxHealth) return monster.health.maxHealth;
  return qwsim::readingField(qwsim::statusManager(monster, field.effect), field.reading);
}

// A field moving from one value to another over a run of frames, starting on the frame of its ramp
// event.
struct Ramp {
  std::size_t monster;
  MonsterField field;
  float from;
  float to;
  int firstFrame;
  int frames;

  int lastFrame() const { return firstFrame + frames - 1; }

  // Equal steps, the last landing on the target exactly. Worked in double: the steps lie between two floats, so
  // the result always fits a float again.
  float valueAt(int frame) const {
    // The ramp event's own frame is step 1. From 100 to 0 over 4 frames starting at frame 10:
    // frame 10 gives 75, 11 gives 50, 12 gives 25 and 13 gives 0, and lastFrame() is 13.
    int step = frame - firstFrame + 1;
    if (step >= frames) return to;
    double value = static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * step / frames;
    return static_cast<float>(value);
  }
};

class ScenarioPlayer {
 public:
  ScenarioPlayer(const Scenario& scenario, qwsim::HostSim& sim)
      : scenario_(scenario), sim_(sim), monsters_(scenario.monsters.size()) {}

  std::vector<std::string> playFrame(int frame, std::size_t& nextEvent) {
    // Counting the messages before the frame lets the result hold only what this frame added.
    std::size_t printedBefore = sim_.chatMessages().size();
    // The cadence decides first; a Scan event of this frame overrides it, and of several Scan
    // events the last in file order wins.
    bool scan = scenario_.scanEvery > 0 && frame % scenario_.scanEvery == 0;
    // nextEvent carries over between frames, which relies on the timeline being sorted by frame.
    for (; nextEvent < scenario_.timeline.size() && scenario_.timeline[nextEvent].frame == frame; ++nextEvent) {
      std::visit(
          Overloaded{[&](const Scan& event) { scan = event.pass; }, [&](const auto& event) { apply(event, frame); }},
          scenario_.timeline[nextEvent].event);
    }
    // Ramps step after the frame's events, so a ramp started this frame already moves one step,
    // and a set on the same field has already cancelled its ramp.
    stepRamps(frame);
    if (scan) sim_.passScanTrigger();
    sim_.runFrame();
    std::vector<std::string> printed;
    for (std::size_t i = printedBefore; i < sim_.chatMessages().size(); ++i) {
      printed.push_back(sim_.chatMessages()[i].text);
    }
    return printed;
  }

 private:
  // Ramps address a monster by index, so left running they would write into the newly created
  // object; cancelling them first prevents that.
  void apply(const Spawn& event, int) {
    const ScenarioMonster& declared = scenario_.monsters[event.monster];
    cancelRamps(event.monster, std::nullopt);
    qwsim::MonsterHandle monster = sim_.createMonster(declared.identifierPath);
    monster.setHealth(declared.maxHealth, declared.health);
    if (declared.position)
      monster.setPosition((*declared.position)[0], (*declared.position)[1], (*declared.position)[2]);
    // The handle is replaced, so later events act on the new object.
    monsters_[event.monster] = monster;
  }

  void apply(const Place& event, int) { monsters_[event.monster]->setPosition(event.at[0], event.at[1], event.at[2]); }

  void apply(const SetFields& event, int) {
    for (const FieldValue& value : event.values) {
      // A set ends any ramp on that field before writing, so this frame's stepRamps cannot
      // overwrite the set value.
      cancelRamps(event.monster, value.field);
      fieldOf(objects(event.monster), value.field) = value.value;
    }
  }

  void apply(const RampFields& event, int frame) {
    for (const FieldValue& target : event.targets) {
      cancelRamps(event.monster, target.field);
      // The start value is whatever the field holds now, whether set or ramped earlier. A field
      // named twice in one event keeps only the second ramp.
      float from = fieldOf(objects(event.monster), target.field);
      ramps_.push_back({event.monster, target.field, from, target.value, frame, event.frames});
    }
  }

  void apply(const ChangeStage& event, int) { sim_.setStageId(event.stageId); }
  void apply(const TypeChat& event, int) { sim_.typeChat(event.text); }

  void stepRamps(int frame) {
    for (const Ramp& ramp : ramps_) fieldOf(objects(ramp.monster), ramp.field) = ramp.valueAt(frame);
    // A ramp is dropped only after it has written its target on its last frame.
    std::erase_if(ramps_, [frame](const Ramp& ramp) { return ramp.lastFrame() <= frame; });
  }

  // A new value for a field ends the ramp that moved it; a spawn (field none) ends all of the monster's ramps.
  void cancelRamps(std::size_t monster, const std::optional<MonsterField>& field) {
    std::erase_if(ramps_,
                  [&](const Ramp& ramp) { return ramp.monster == monster && (!field || ramp.field == *field); });
  }

  qwsim::SimMonster& objects(std::size_t monster) { return monsters_[monster]->objects(); }

  const Scenario& scenario_;
  qwsim::HostSim& sim_;
  // One handle per declared monster, empty until that monster's first spawn.
  std::vector<std::optional<qwsim::MonsterHandle>> monsters_;
  std::vector<Ramp> ramps_;
};

}  // namespace

// listener.loaded is called whether or not Load succeeded. When it fails, no frame is played and
// false is returned.
bool playScenario(const Scenario& scenario, const PlayerSetup& setup, const ReplayListener& listener) {
  qwsim::HostSimOptions options;
  options.workingDirectory = setup.gameDirectory;
  options.pluginPath = setup.pluginPath;
  options.loaderPath = setup.loaderPath;
  options.gameVersion = scenario.gameVersion;
  options.minLogLevel = scenario.minLogLevel;
  if (setup.codeLayout) options.codeLayout = *setup.codeLayout;
  qwsim::HostSim sim(options);
  bool started = sim.load();
  listener.loaded(started, sim.logLines());
  if (!started) return false;

  // The lead-in frame: the game enters the first stage before any monster of it exists.
  sim.setStageId(scenario.stage);
  // The player is built after this lead-in frame, and playFrame counts only messages added during
  // its own frame, so chat printed here never reaches the listener.
  sim.runFrame();
  ScenarioPlayer player(scenario, sim);
  std::size_t nextEvent = 0;
  for (int frame = 0; frame < scenario.frames; ++frame) {
    std::vector<std::string> printed = player.playFrame(frame, nextEvent);
    // Frames with no new chat are not reported at all.
    if (!printed.empty()) listener.chat(frame, printed);
  }
  return true;
}

}  // namespace qwtool
