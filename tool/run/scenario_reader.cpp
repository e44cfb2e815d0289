// The scenario format's rules: what each member may hold, which monsters exist, and when they may be used.
#include "run/scenario_reader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "host_layout.h"
#include "json/json_checker.h"
#include "loader_control.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {
namespace {

constexpr std::int64_t kMaxFrames = 1'000'000;
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();

struct EffectName {
  std::string_view name;
  StatusEffect effect;
};
constexpr std::array<EffectName, 5> kEffectNames{{{"stun", StatusEffect::Stun},
                                                  {"paralysis", StatusEffect::Paralysis},
                                                  {"sleep", StatusEffect::Sleep},
                                                  {"pitfall", StatusEffect::Pitfall},
                                                  {"shock", StatusEffect::Shock}}};

struct ReadingName {
  std::string_view name;
  StatusReading reading;
};
constexpr std::array<ReadingName, 4> kReadingNames{{{"buildup", StatusReading::Buildup},
                                                    {"buildupLimit", StatusReading::BuildupLimit},
                                                    {"timer", StatusReading::Timer},
                                                    {"timerLimit", StatusReading::TimerLimit}}};

constexpr std::array<std::string_view, 7> kActions{"spawn", "place", "set", "ramp", "stage", "chat", "scan"};

std::string actionList() {
  std::string list;
  for (std::string_view action : kActions) list += (list.empty() ? "" : ", ") + std::string(action);
  return list;
}

// A frame key is a plain decimal number: "7", not "07", "+7" or "7.0".
std::optional<std::int64_t> frameNumber(const std::string& key) {
  if (key.empty() || key.size() > 7 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int64_t frame = std::stoll(key);
  if (frame >= kMaxFrames) return std::nullopt;
  return frame;
}

class ScenarioRules {
 public:
  explicit ScenarioRules(std::string_view text) : checker_(text), text_(text) {}

  ScenarioReading read(const nlohmann::json& root) {
    Scenario scenario;
    if (checker_.isObject(root, "", "a scenario")) {
      checker_.onlyMembers(
          root, "", "the scenario",
          {"description", "gameVersion", "minLogLevel", "stage", "scanEvery", "frames", "monsters", "timeline"});
      readSettings(root, scenario);
      if (root.contains("monsters")) readMonsters(root["monsters"], scenario);
      if (root.contains("timeline")) readTimeline(root["timeline"], scenario);
    }
    ScenarioReading reading;
    for (const JsonProblem& problem : checker_.problems())
      reading.problems.push_back({position(problem), problem.message});
    if (reading.problems.empty()) reading.scenario = std::move(scenario);
    return reading;
  }

 private:
  TextPosition position(const JsonProblem& problem) const { return textPosition(text_, problem.offset); }

  void readSettings(const nlohmann::json& root, Scenario& scenario) {
    if (root.contains("description")) checker_.text(root["description"], "/description", "\"description\"", kAnyLength);
    if (root.contains("gameVersion")) {
      auto version =
          checker_.text(root["gameVersion"], "/gameVersion", "\"gameVersion\"", qwsim::kLoaderGameVersionCapacity);
      if (version) scenario.gameVersion = *version;
    }
    if (root.contains("minLogLevel")) {
      auto level = checker_.wholeNumber(root["minLogLevel"], "/minLogLevel", "\"minLogLevel\"", kInt32Min, kInt32Max);
      if (level) scenario.minLogLevel = static_cast<int>(*level);
    }
    if (root.contains("stage")) {
      auto stage = checker_.wholeNumber(root["stage"], "/stage", "\"stage\"", kInt32Min, kInt32Max);
      if (stage) scenario.stage = static_cast<std::int32_t>(*stage);
    }
    if (root.contains("scanEvery")) {
      auto every = checker_.wholeNumber(root["scanEvery"], "/scanEvery", "\"scanEvery\"", 0, kMaxFrames);
      if (every) scenario.scanEvery = static_cast<int>(*every);
    }
    if (root.contains("frames")) {
      declaredFrames_ = checker_.wholeNumber(root["frames"], "/frames", "\"frames\"", 1, kMaxFrames);
    }
  }

  void readMonsters(const nlohmann::json& monsters, Scenario& scenario) {
    if (!checker_.isObject(monsters, "/monsters", "\"monsters\"")) return;
    for (const auto& [name, declaration] : monsters.items()) {
      std::string pointer = childPointer("/monsters", name);
      std::optional<ScenarioMonster> monster = readMonster(name, declaration, pointer);
      if (!monster) {
        faultyMonsters_.insert(name);
        continue;
      }
      monsterIndex_[name] = scenario.monsters.size();
      scenario.monsters.push_back(std::move(*monster));
    }
  }

  std::optional<ScenarioMonster> readMonster(const std::string& name, const nlohmann::json& declaration,
                                             const std::string& pointer) {
    std::string what = "monster " + quotedName(name);
    if (!checker_.isObject(declaration, pointer, what)) return std::nullopt;
    checker_.onlyMembers(declaration, pointer, what, {"path", "maxHealth", "health", "position"});
    ScenarioMonster monster{name, {}, 0.0f, 0.0f, std::nullopt};
    bool complete = true;
    for (std::string_view required : {"path", "maxHealth"}) {
      if (declaration.contains(required)) continue;
      checker_.problemAtValue(pointer, what + " needs " + quotedName(required));
      complete = false;
    }
    if (!complete) return std::nullopt;
    auto path = checker_.text(declaration["path"], pointer + "/path", "\"path\"", qwsim::kIdentifierPathCapacity - 1);
    auto maxHealth = checker_.number(declaration["maxHealth"], pointer + "/maxHealth", "\"maxHealth\"");
    std::optional<float> health = maxHealth;
    if (declaration.contains("health"))
      health = checker_.number(declaration["health"], pointer + "/health", "\"health\"");
    if (declaration.contains("position")) {
      monster.position = readPosition(declaration["position"], pointer + "/position", "\"position\"");
      if (!monster.position) complete = false;
    }
    if (!path || !maxHealth || !health || !complete) return std::nullopt;
    monster.identifierPath = *path;
    monster.maxHealth = *maxHealth;
    monster.health = *health;
    return monster;
  }

  std::optional<Position> readPosition(const nlohmann::json& value, const std::string& pointer, std::string_view what) {
    if (!value.is_array() || value.size() != 3) {
      checker_.problemAtValue(pointer, std::string(what) + " must be an array of three numbers [x, y, z]");
      return std::nullopt;
    }
    Position position{};
    bool valid = true;
    for (std::size_t i = 0; i < 3; ++i) {
      auto coordinate = checker_.number(value[i], childPointer(pointer, i), "a coordinate");
      if (coordinate) position[i] = *coordinate;
      valid = valid && coordinate.has_value();
    }
    return valid ? std::optional<Position>(position) : std::nullopt;
  }

  void readTimeline(const nlohmann::json& timeline, Scenario& scenario) {
    if (!checker_.isObject(timeline, "/timeline", "\"timeline\"")) return;
    std::vector<std::pair<std::int64_t, std::string>> frames;
    for (const auto& [key, events] : timeline.items()) {
      std::optional<std::int64_t> frame = frameNumber(key);
      if (frame) {
        frames.emplace_back(*frame, key);
      } else {
        checker_.problemAtName(childPointer("/timeline", key),
                               "frame " + quotedName(key) + " is not a frame number (0, 1, 2, ... below " +
                                   std::to_string(kMaxFrames) + ", without leading zeros)");
      }
    }
    std::sort(frames.begin(), frames.end());
    std::int64_t lastFrame = -1;
    for (const auto& [frame, key] : frames) {
      std::string pointer = childPointer("/timeline", key);
      checkFrameInScenario(frame, pointer, false);
      lastFrame = std::max(lastFrame, frame);
      const nlohmann::json& events = timeline[key];
      if (events.is_object()) {
        readEvent(events, pointer, frame, scenario, lastFrame);
      } else if (events.is_array()) {
        for (std::size_t i = 0; i < events.size(); ++i) {
          readEvent(events[i], childPointer(pointer, i), frame, scenario, lastFrame);
        }
      } else {
        checker_.problemAtValue(pointer, "the events of frame " + key + " must be an array of events, or one event");
      }
    }
    scenario.frames = static_cast<int>(declaredFrames_.value_or(lastFrame + 1));
  }

  // what: "frame 12" or "the ramp ends at frame 12"; a frame key is found at its name, a ramp's end at "over".
  void checkFrameInScenario(std::int64_t frame, const std::string& pointer, bool isRampEnd) {
    if (!declaredFrames_ || frame < *declaredFrames_) return;
    std::string message = (isRampEnd ? "the ramp ends at frame " : "frame ") + std::to_string(frame) +
                          ", beyond the scenario's " + std::to_string(*declaredFrames_) + " frames (0 to " +
                          std::to_string(*declaredFrames_ - 1) + ")";
    if (isRampEnd) {
      checker_.problemAtValue(pointer, std::move(message));
    } else {
      checker_.problemAtName(pointer, std::move(message));
    }
  }

  void readEvent(const nlohmann::json& event, const std::string& pointer, std::int64_t frame, Scenario& scenario,
                 std::int64_t& lastFrame) {
    if (!checker_.isObject(event, pointer, "an event")) return;
    std::vector<std::string_view> actions;
    for (std::string_view action : kActions) {
      if (event.contains(action)) actions.push_back(action);
    }
    if (actions.size() != 1) {
      checker_.problemAtValue(pointer, actions.empty() ? "an event needs one of " + actionList()
                                                       : "an event does one thing; this one has " +
                                                             quotedName(actions[0]) + " and " + quotedName(actions[1]));
      return;
    }
    std::string_view action = actions[0];
    std::string actionPointer = childPointer(pointer, action);
    const nlohmann::json& argument = event[std::string(action)];
    std::optional<ScenarioEvent> read;
    if (action == "stage") {
      checker_.onlyMembers(event, pointer, "a stage event", {"stage"});
      auto stage = checker_.wholeNumber(argument, actionPointer, "\"stage\"", kInt32Min, kInt32Max);
      if (stage) read = ChangeStage{static_cast<std::int32_t>(*stage)};
    } else if (action == "chat") {
      checker_.onlyMembers(event, pointer, "a chat event", {"chat"});
      auto text = checker_.text(argument, actionPointer, "\"chat\"", qwsim::kChatInputCapacity - 1);
      if (text) read = TypeChat{*text};
    } else if (action == "scan") {
      checker_.onlyMembers(event, pointer, "a scan event", {"scan"});
      auto pass = checker_.boolean(argument, actionPointer, "\"scan\"");
      if (pass) read = Scan{*pass};
    } else {
      read = readMonsterEvent(action, event, pointer, frame, scenario, lastFrame);
    }
    if (read) scenario.timeline.push_back({static_cast<int>(frame), std::move(*read)});
  }

  std::optional<ScenarioEvent> readMonsterEvent(std::string_view action, const nlohmann::json& event,
                                                const std::string& pointer, std::int64_t frame,
                                                const Scenario& scenario, std::int64_t& lastFrame) {
    std::string what = "a " + std::string(action) + " event";
    if (action == "spawn") checker_.onlyMembers(event, pointer, what, {"spawn"});
    if (action == "place") checker_.onlyMembers(event, pointer, what, {"place", "at"});
    if (action == "set") {
      checker_.onlyMembers(event, pointer, what,
                           {"set", "health", "maxHealth", "stun", "paralysis", "sleep", "pitfall", "shock"});
    }
    if (action == "ramp") {
      checker_.onlyMembers(event, pointer, what,
                           {"ramp", "over", "health", "maxHealth", "stun", "paralysis", "sleep", "pitfall", "shock"});
    }
    std::optional<std::size_t> monster = monsterReference(action, event, pointer);
    if (!monster) return std::nullopt;
    if (action == "spawn") {
      spawned_.insert(*monster);
      return Spawn{*monster};
    }
    if (!spawned_.contains(*monster)) {
      checker_.problemAtValue(childPointer(pointer, action), "monster " + quotedName(scenario.monsters[*monster].name) +
                                                                 " is used before it is spawned");
      return std::nullopt;
    }
    if (action == "place") return readPlace(event, pointer, *monster, scenario);
    std::optional<std::vector<FieldValue>> values = readFields(event, pointer, what);
    if (action == "set") return values ? std::optional<ScenarioEvent>(SetFields{*monster, *values}) : std::nullopt;
    if (!event.contains("over")) {
      checker_.problemAtValue(pointer, "a ramp event needs \"over\", the number of frames it takes");
      return std::nullopt;
    }
    auto over = checker_.wholeNumber(event["over"], pointer + "/over", "\"over\"", 1, kMaxFrames);
    if (!over) return std::nullopt;
    lastFrame = std::max(lastFrame, frame + *over - 1);
    checkFrameInScenario(frame + *over - 1, pointer + "/over", true);
    if (!values) return std::nullopt;
    return RampFields{*monster, static_cast<int>(*over), *values};
  }

  std::optional<std::size_t> monsterReference(std::string_view action, const nlohmann::json& event,
                                              const std::string& pointer) {
    std::string actionPointer = childPointer(pointer, action);
    auto name = checker_.text(event[std::string(action)], actionPointer, quotedName(action), kAnyLength);
    if (!name) return std::nullopt;
    auto found = monsterIndex_.find(*name);
    if (found != monsterIndex_.end()) return found->second;
    if (faultyMonsters_.contains(*name)) return std::nullopt;  // its declaration's faults are reported already
    checker_.problemAtValue(actionPointer, "monster " + quotedName(*name) + " is not declared in \"monsters\"");
    return std::nullopt;
  }

  std::optional<ScenarioEvent> readPlace(const nlohmann::json& event, const std::string& pointer, std::size_t monster,
                                         const Scenario& scenario) {
    if (event.contains("at")) {
      std::optional<Position> at = readPosition(event["at"], pointer + "/at", "\"at\"");
      if (!at) return std::nullopt;
      return Place{monster, *at};
    }
    if (scenario.monsters[monster].position) return Place{monster, *scenario.monsters[monster].position};
    checker_.problemAtValue(pointer, "a place event needs \"at\" when its monster is declared without a position");
    return std::nullopt;
  }

  std::optional<std::vector<FieldValue>> readFields(const nlohmann::json& event, const std::string& pointer,
                                                    const std::string& what) {
    std::vector<FieldValue> values;
    bool valid = true;
    for (auto [name, kind] :
         {std::pair{"health", MonsterField::Kind::Health}, std::pair{"maxHealth", MonsterField::Kind::MaxHealth}}) {
      if (!event.contains(name)) continue;
      auto value = checker_.number(event[name], childPointer(pointer, name), quotedName(name));
      if (value) values.push_back({MonsterField{kind}, *value});
      valid = valid && value.has_value();
    }
    for (const EffectName& effect : kEffectNames) {
      if (!event.contains(effect.name)) continue;
      valid =
          readReadings(event[std::string(effect.name)], childPointer(pointer, effect.name), effect, values) && valid;
    }
    // An event whose only other members are misspelt has had those reported already.
    auto members = event.items();
    bool onlyAction = std::all_of(members.begin(), members.end(), [](const auto& member) {
      return member.key() == "set" || member.key() == "ramp" || member.key() == "over";
    });
    if (values.empty() && valid && onlyAction) {
      checker_.problemAtValue(pointer, what +
                                           " names no field: health, maxHealth, stun, paralysis, sleep, pitfall "
                                           "or shock");
      return std::nullopt;
    }
    return valid && !values.empty() ? std::optional(values) : std::nullopt;
  }

  bool readReadings(const nlohmann::json& readings, const std::string& pointer, const EffectName& effect,
                    std::vector<FieldValue>& values) {
    std::string what = quotedName(effect.name);
    if (!checker_.isObject(readings, pointer, what)) return false;
    checker_.onlyMembers(readings, pointer, what, {"buildup", "buildupLimit", "timer", "timerLimit"});
    bool valid = true;
    bool any = false;
    for (const ReadingName& reading : kReadingNames) {
      if (!readings.contains(reading.name)) continue;
      any = true;
      auto value = checker_.number(readings[std::string(reading.name)], childPointer(pointer, reading.name),
                                   quotedName(reading.name));
      if (value) values.push_back({MonsterField{MonsterField::Kind::Status, effect.effect, reading.reading}, *value});
      valid = valid && value.has_value();
    }
    if (!any) {
      checker_.problemAtValue(pointer, what + " names no reading: buildup, buildupLimit, timer or timerLimit");
      return false;
    }
    return valid;
  }

  JsonChecker checker_;
  std::string_view text_;
  std::optional<std::int64_t> declaredFrames_;
  std::map<std::string, std::size_t> monsterIndex_;
  std::set<std::string> faultyMonsters_;
  std::set<std::size_t> spawned_;
};

}  // namespace

ScenarioReading readScenarioText(std::string_view text) {
  // The plug-in's own reading, so no nesting depth reaches a recursive copy or walk.
  quarrywatch::JsonTextReading parsed = quarrywatch::readJsonText(text);
  if (!parsed.document) {
    const quarrywatch::TextFault& fault = *parsed.fault;
    std::string message = fault.what;
    if (!fault.libraryText.empty()) message += " (the JSON library says: " + fault.libraryText + ")";
    return {std::nullopt, {{textPosition(text, fault.offset), message}}};
  }
  std::optional<std::size_t> trailing = JsonPositions(text).trailingTextOffset();
  if (trailing) {
    return {std::nullopt, {{textPosition(text, *trailing), "text after the scenario's JSON value; remove it"}}};
  }
  return ScenarioRules(text).read(*parsed.document);
}

ScenarioReading readScenarioFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return {std::nullopt, {{std::nullopt, "cannot be read"}}};
  std::ostringstream text;
  text << stream.rdbuf();
  return readScenarioText(text.str());
}

std::string describeProblem(const std::filesystem::path& file, const ScenarioProblem& problem) {
  return locationText(file, problem.position) + ": error: " + problem.message;
}

}  // namespace qwtool
