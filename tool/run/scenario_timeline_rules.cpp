// The timeline: frame numbers, and each event by its kind (stage, chat, scan, and those of a monster).
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/status_effect_words.h"
#include "json/spelling.h"
#include "memory/host_layout.h"
#include "run/scenario_rules.h"

namespace qwtool::scenario_rules {
namespace {

std::string actionList() {
  std::string list;
  // Joins the actions with commas, giving "spawn, place, set, ramp, stage, chat, scan".
  for (std::string_view action : kActions) list += (list.empty() ? "" : ", ") + std::string(action);
  return list;
}

// The members of a set or ramp event: its own, then the fields it can name.
std::vector<std::string_view> fieldMembers(std::initializer_list<std::string_view> own) {
  // The own members come first, then health and maxHealth, then each status effect's word, so
  // onlyMembers accepts any field a set or ramp may name.
  std::vector<std::string_view> members(own);
  members.push_back("health");
  members.push_back("maxHealth");
  for (const qwsim::StatusEffectName& effect : qwsim::kStatusEffectNames) members.push_back(effect.word);
  return members;
}

// A frame key is a plain decimal number: "7", not "07", "+7" or "7.0".
std::optional<std::int64_t> frameNumber(const std::string& key) {
  // kMaxFrames has seven digits, so a longer key is always out of range; this also keeps stoll far
  // from overflow. "0" passes because the leading-zero test only applies from two characters on.
  if (key.empty() || key.size() > 7 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int64_t frame = std::stoll(key);
  // "1000000" passes the length test but is rejected here, since frames run from 0 to kMaxFrames -
  // 1.
  if (frame >= kMaxFrames) return std::nullopt;
  return frame;
}

}  // namespace

void ScenarioRules::readTimeline(const nlohmann::json& timeline, Scenario& scenario) {
  if (!checker_.isObject(timeline, "/timeline", "\"timeline\"")) return;
  std::vector<std::pair<std::int64_t, std::string>> frames;
  std::vector<std::string> misnamed;
  for (const auto& [key, events] : timeline.items()) {
    std::optional<std::int64_t> frame = frameNumber(key);
    if (frame) {
      frames.emplace_back(*frame, key);
    } else {
      misnamed.push_back(key);
      checker_.problemAtName(childPointer("/timeline", key),
                             "frame " + quotedName(key) + " is not a frame number (0, 1, 2, ... below " +
                                 std::to_string(kMaxFrames) + ", without leading zeros)");
    }
  }
  // Object keys come in text order, where "10" sorts before "9"; sorting by number plays 9 before
  // 10, so spawned_ and the timeline follow frame order.
  std::sort(frames.begin(), frames.end());
  // Starting at -1 means a timeline with no frames and no declared "frames" gives a frame count of
  // 0.
  std::int64_t lastFrame = -1;
  for (const auto& [frame, key] : frames) {
    checkFrameInScenario(frame, childPointer("/timeline", key), false);
    lastFrame = std::max(lastFrame, frame);
    // Within a frame, events are read in array order, so a spawn earlier in the same frame's array
    // counts before a later use.
    readEvents(timeline[key], key, frame, scenario, lastFrame);
  }
  // Their events are checked too, so the next run finds no fault this one could have named.
  for (const std::string& key : misnamed) readEvents(timeline[key], key, std::nullopt, scenario, lastFrame);
  // For example, with no declared "frames", events at frames 0 and 9 and a ramp at 8 over 5 give a
  // last frame of 12 and a count of 13.
  scenario.frames = static_cast<int>(declaredFrames_.value_or(lastFrame + 1));
}

void ScenarioRules::readEvents(const nlohmann::json& events, const std::string& key, std::optional<std::int64_t> frame,
                               Scenario& scenario, std::int64_t& lastFrame) {
  std::string pointer = childPointer("/timeline", key);
  // A lone object is one event, and an array is read element by element with index pointers such
  // as "/timeline/3/0".
  if (events.is_object()) {
    readEvent(events, pointer, frame, scenario, lastFrame);
  } else if (events.is_array()) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      readEvent(events[i], childPointer(pointer, i), frame, scenario, lastFrame);
    }
  } else {
    checker_.problemAtValue(pointer, "the events of frame " + (frame ? key : quotedName(key)) +
                                         " must be an array of events, or one event");
  }
}

// what: "frame 12" or "the ramp ends at frame 12"; a frame key is found at its name, a ramp's end at "over".
void ScenarioRules::checkFrameInScenario(std::int64_t frame, const std::string& pointer, bool isRampEnd) {
  // Nothing is checked when "frames" is not declared. The count is exclusive: with "frames": 10,
  // frame 10 is reported as beyond "0 to 9".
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

void ScenarioRules::readEvent(const nlohmann::json& event, const std::string& pointer,
                              std::optional<std::int64_t> frame, Scenario& scenario, std::int64_t& lastFrame) {
  if (!checker_.isObject(event, pointer, "an event")) return;
  std::vector<std::string_view> actions;
  // The actions present are collected first, because an event must hold exactly one of them.
  for (std::string_view action : kActions) {
    if (event.contains(action)) actions.push_back(action);
  }
  if (actions.empty()) {
    // Name what the event has instead: a misspelt action is the usual reason.
    std::vector<std::string_view> known(kActions.begin(), kActions.end());
    bool named = false;
    // No member is an action here, so every member is reported as unknown, each with a suggestion
    // drawn from the action names.
    for (const auto& [name, value] : event.items()) {
      checker_.problemAtName(childPointer(pointer, name), "unknown member " + quotedName(name) +
                                                              " in an event, which needs one of " + actionList() +
                                                              didYouMean(name, known));
      named = true;
    }
    // Only an empty object reaches this, since any member would have been reported above.
    if (!named) checker_.problemAtValue(pointer, "an event needs one of " + actionList());
    return;
  }
  if (actions.size() != 1) {
    // Only the first two actions, in kActions order, are named, however many the event holds.
    checker_.problemAtValue(
        pointer, "an event does one thing; this one has " + quotedName(actions[0]) + " and " + quotedName(actions[1]));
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
  // Only events that were read without fault and sit under a real frame number enter the timeline;
  // events under misnamed keys are checked and then dropped.
  if (read && frame) scenario.timeline.push_back({static_cast<int>(*frame), std::move(*read)});
}

std::optional<ScenarioEvent> ScenarioRules::readMonsterEvent(std::string_view action, const nlohmann::json& event,
                                                             const std::string& pointer,
                                                             std::optional<std::int64_t> frame,
                                                             const Scenario& scenario, std::int64_t& lastFrame) {
  std::string what = "a " + std::string(action) + " event";
  // Members are checked for each action before the monster is looked up, so stray members are
  // reported even when the reference fails.
  if (action == "spawn") checker_.onlyMembers(event, pointer, what, {"spawn"});
  if (action == "place") checker_.onlyMembers(event, pointer, what, {"place", "at"});
  if (action == "set") checker_.onlyMembers(event, pointer, what, fieldMembers({"set"}));
  if (action == "ramp") checker_.onlyMembers(event, pointer, what, fieldMembers({"ramp", "over"}));
  std::optional<std::size_t> monster = monsterReference(action, event, pointer);
  if (action == "spawn") {
    if (!monster) return std::nullopt;
    // A spawn under a misnamed key is not recorded, so a later use of that monster under a real
    // frame is still reported as coming before its spawn.
    if (frame) spawned_.insert(*monster);
    return Spawn{*monster};
  }
  // The rest of the event is checked even when its monster cannot play it, so one run names every fault.
  bool playable = monster.has_value();
  // The spawn check only applies to real frames; under a misnamed key there is no order to check
  // against.
  if (monster && frame && !spawned_.contains(*monster)) {
    checker_.problemAtValue(childPointer(pointer, action), "monster " + quotedName(scenario.monsters[*monster].name) +
                                                               " is used before it is spawned");
    playable = false;
  }
  if (action == "place") {
    // placeAt runs even when the event cannot play, so its own faults are still reported.
    std::optional<Position> at = placeAt(event, pointer, monster, scenario);
    if (!playable || !at) return std::nullopt;
    return Place{*monster, *at};
  }
  // Both set and ramp name fields in the same way, so the fields are read once for either action.
  std::optional<std::vector<FieldValue>> values = readFields(event, pointer, what);
  if (action == "set") {
    if (!playable || !values) return std::nullopt;
    return SetFields{*monster, *values};
  }
  if (!event.contains("over")) {
    checker_.problemAtValue(pointer, "a ramp event needs \"over\", the number of frames it takes");
    return std::nullopt;
  }
  auto over = checker_.wholeNumber(event["over"], pointer + "/over", "\"over\"", 1, kMaxFrames);
  if (!over) return std::nullopt;
  if (frame) {
    // A ramp covers its start frame and the over - 1 frames after it: at frame 5 over 3 it ends at
    // 7, which raises lastFrame so the frame count includes that end.
    lastFrame = std::max(lastFrame, *frame + *over - 1);
    checkFrameInScenario(*frame + *over - 1, pointer + "/over", true);
  }
  // The ramp's length and end have been checked by now, so a ramp that cannot play has still had
  // every fault named.
  if (!playable || !values) return std::nullopt;
  return RampFields{*monster, static_cast<int>(*over), *values};
}

}  // namespace qwtool::scenario_rules
