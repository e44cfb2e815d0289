// Decoding fuzzer bytes into the game's events and playing them through the simulator.
#include "game_events.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame_check.h"
#include "game_names.h"

namespace qwfuzz {
namespace {

// The enumerators must stay in the order of kEventLetters ("cphsmgtxflaFr"), because eventOf casts
// a letter's position straight to an Event. For example, 'F' at position 11 becomes ScanFrame.
enum class Event {
  Create,
  Place,
  Health,
  Status,
  Manager,
  Stage,
  Chat,
  Scan,
  Frame,
  Load,
  CreateAgain,
  ScanFrame,
  Rewrite
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();

// Health and status values the reports turn on, and the edges of a float.
constexpr std::array<float, 32> kInterestingFloats{
    0.0f,   -0.0f, 1.0f,  -1.0f, 1000.0f, 899.0f, 850.0f,   600.0f,        599.0f,         400.0f,        200.0f,
    100.0f, 99.9f, -5.0f, 2.1f,  3.9f,    4.0f,   5.1f,     9.5f,          10.0f,          45.7f,         100.5f,
    kNaN,   -kNaN, kInf,  -kInf, kMax,    -kMax,  1.0e-45f, 2147483648.0f, -2147483648.0f, 2147483520.0f,
};

// chat takes choice % 12 for choice bytes below 0xC0. Since 192 is 16 × 12, each line is reached
// by exactly 16 byte values.
constexpr std::array<std::string_view, 12> kTypedLines{
    "QWATCH:INFO", "QWATCH:OFF", "QWATCH:ON", "QWATCH:MONSTERSTATE", "QWATCH",      "QWATCH:on",
    "QWATCH:ON ",  "QWATCHX",    "",          "qwatch:INFO",         "hello there", "QWATCMDINFO",
};

// A byte that is one of the letters maps to its position in kEventLetters; any other byte maps to
// byte % 13. For example, byte 200 is no letter, so 200 % 13 = 5 gives Stage.
Event eventOf(std::uint8_t byte) {
  const std::size_t letter = kEventLetters.find(static_cast<char>(byte));
  return static_cast<Event>(letter != std::string_view::npos ? letter : byte % kEventLetters.size());
}

// A choice below 0xC0 indexes the 32-entry table, and each entry gets six byte values because 192
// = 6 × 32. For example, choice 37 gives 37 % 32 = 5, which is 899.0f. Any higher choice reads
// four little-endian bytes as raw float bits, so arbitrary NaN payloads and subnormals can also
// occur.
float floatOperand(FuzzInput& input) {
  const std::uint8_t choice = input.byte();
  if (choice < 0xC0) return kInterestingFloats[choice % kInterestingFloats.size()];
  return std::bit_cast<float>(input.u32());
}

// Lives for one playGame call and owns everything the input builds: the monsters, the switches
// passed to each checked frame, and the Load budget.
class Game {
 public:
  explicit Game(FuzzHost& host) : sim_(host.sim()) {}

  // Every handler reads all its operands before deciding whether the event can take effect. This
  // keeps the next event byte in the same place whether or not a monster exists.
  void play(Event event, FuzzInput& input) {
    switch (event) {
      case Event::Create:
        return create(input);
      case Event::Place:
        return place(input);
      case Event::Health:
        return health(input);
      case Event::Status:
        return status(input);
      case Event::Manager:
        return manager(input);
      case Event::Stage:
        return stage(input);
      case Event::Chat:
        return chat(input);
      case Event::Scan:
        sim_.passScanTrigger();
        return;
      case Event::Frame:
        return frame();
      case Event::Load:
        // Load reads both files again: slow, and once more shows as much as many times.
        if (loadsLeft_ == 0) return;
        --loadsLeft_;
        sim_.load();
        return;
      case Event::CreateAgain:
        if (qwsim::MonsterHandle* monster = pick(input)) sim_.callMonsterCreate(monster->address(), 0, 0);
        return;
      case Event::ScanFrame:
        sim_.passScanTrigger();
        return frame();
      case Event::Rewrite:
        return rewrite(input);
    }
  }

 private:
  // Path modes 0-2; mode 3 (a null record) is the caller's.
  static std::string path(FuzzInput& input, std::uint8_t mode) {
    // Modes 1 and 2 read a length byte, then up to that many bytes, fewer at the end of the input.
    // For example, in mode 2 the bytes 03 'a' 'b' 'c' give "abc".
    switch (mode) {
      case 0:
        return "enemy\\em\\" + std::string(kKnownIdentifiers[input.byte() % kKnownIdentifiers.size()]);
      case 1:
        return "x\\" + input.bytes(input.byte());
      case 2:
        return input.bytes(input.byte());
      default:
        return "enemy\\em\\em001_00";  // a good path behind a null record: the null must win
    }
  }

  void create(FuzzInput& input) {
    const std::uint8_t flags = input.byte();
    const std::string text = path(input, flags & 3);
    // The cap is checked only after the path operands are read, so a skipped creation consumes the
    // same bytes as a made one.
    if (monsters_.size() >= kMaxMonsters) return;
    qwsim::MonsterHandle monster = sim_.createMonster(text);
    if ((flags & 3) == 3) monster.objects().object.pathRecord = 0;
    if (flags & 4) monster.setPosition(1.0f, 2.0f, 3.0f);
    if (flags & 8) monster.setHealth(1000.0f, 1000.0f);
    // Later events take pointers into this vector through pick. They are used only within the same
    // handler, because this push_back may reallocate the vector.
    monsters_.push_back(monster);
  }

  // The game rewrites a monster's path text, or takes its path record away or gives it back.
  void rewrite(FuzzInput& input) {
    qwsim::MonsterHandle* monster = pick(input);
    const std::uint8_t mode = input.byte() % 4;
    const std::string text = mode == 3 ? std::string() : path(input, mode);
    if (monster == nullptr) return;
    qwsim::SimMonster& objects = monster->objects();
    if (mode != 3) {
      monster->setIdentifierPath(text);
    } else if (objects.object.pathRecord != 0) {
      objects.object.pathRecord = 0;
    } else {
      // Points the field back at the monster's own record. Two mode-3 rewrites therefore toggle
      // the record away and back.
      objects.object.pathRecord = reinterpret_cast<std::uint64_t>(&objects.pathRecord);
    }
  }

  void place(FuzzInput& input) {
    qwsim::MonsterHandle* monster = pick(input);
    const std::uint8_t mode = input.byte() % 4;
    // The three floats are read even when no monster exists, while modes 0-2 read nothing more.
    if (mode == 3) {
      const float x = floatOperand(input);
      const float y = floatOperand(input);
      const float z = floatOperand(input);
      if (monster) monster->setPosition(x, y, z);
      return;
    }
    if (monster == nullptr) return;
    if (mode == 0) monster->setPosition(1.0f, 2.0f, 3.0f);
    if (mode == 1) monster->setPosition(0.0f, 0.0f, 0.0f);
    // Both signs of zero compare equal to 0.0f but differ in their sign bit.
    if (mode == 2) monster->setPosition(-0.0f, 0.0f, -0.0f);
  }

  void health(FuzzInput& input) {
    qwsim::MonsterHandle* monster = pick(input);
    const std::uint8_t which = input.byte() % 3;
    const float first = floatOperand(input);
    // The second float is read only for mode 2, so modes 0 and 1 consume one float operand.
    const float second = which == 2 ? floatOperand(input) : 0.0f;
    if (monster == nullptr) return;
    qwsim::HealthManager& health = monster->objects().health;
    // Modes 0 and 1 write one field directly and leave the other unchanged, so the current health
    // can end above the maximum.
    if (which == 0) health.currentHealth = first;
    if (which == 1) health.maxHealth = first;
    if (which == 2) monster->setHealth(first, second);
  }

  void status(FuzzInput& input) {
    qwsim::MonsterHandle* monster = pick(input);
    const std::uint8_t which = input.byte();
    const std::uint8_t field = input.byte() % 4;
    const float value = floatOperand(input);
    if (monster == nullptr) return;
    const qwsim::MonsterManager effect = qwsim::kStatusEffectNames[which % qwsim::kStatusEffectNames.size()].manager;
    qwsim::StatusManager& manager = qwsim::statusManager(monster->objects(), effect);
    // The field byte (taken modulo 4) chooses which of the chosen effect's four floats is
    // overwritten.
    float* fields[] = {&manager.buildup, &manager.buildupLimit, &manager.effectTimer, &manager.effectTimerLimit};
    *fields[field] = value;
  }

  void manager(FuzzInput& input) {
    qwsim::MonsterHandle* monster = pick(input);
    const std::uint8_t choice = input.byte();
    if (monster == nullptr) return;
    // The low seven bits modulo 6 name the manager, and bit 7 picks detach over attach. For
    // example, 0x87 gives 7 % 6 = 1 and detaches manager 1.
    const auto manager = static_cast<qwsim::MonsterManager>((choice & 0x7F) % 6);
    if (choice & 0x80) {
      monster->detachManager(manager);
    } else {
      monster->attachManager(manager);
    }
  }

  void stage(FuzzInput& input) {
    const std::uint8_t choice = input.byte();
    // From 0xF0 up, four bytes are read and converted to int32, so negative identifiers occur. For
    // example, FF FF FF FF gives -1.
    sim_.setStageId(choice < 0xF0 ? choice % 4 : static_cast<std::int32_t>(input.u32()));
  }

  void chat(FuzzInput& input) {
    const std::uint8_t choice = input.byte();
    if (choice < 0xC0) {
      sim_.typeChat(kTypedLines[choice % kTypedLines.size()]);
    } else {
      // A typed line of any bytes, up to 255 long.
      sim_.typeChat(input.bytes(input.byte()));
    }
  }

  void frame() { runCheckedFrame(sim_, switches_, monsters_); }

  // The index byte is read even when there are no monsters, keeping the operand stream aligned.
  // For example, with 3 monsters the byte 7 picks monster 7 % 3 = 1.
  qwsim::MonsterHandle* pick(FuzzInput& input) {
    const std::uint8_t index = input.byte();
    return monsters_.empty() ? nullptr : &monsters_[index % monsters_.size()];
  }

  qwsim::HostSim& sim_;
  std::vector<qwsim::MonsterHandle> monsters_;
  Switches switches_;
  // Each Load re-reads both files, so an input may trigger at most two.
  int loadsLeft_ = 2;
};

}  // namespace

// The game starts with no monsters. An event whose operands run past the end of the input still
// plays, with zeros for each missing byte.
void playGame(FuzzInput& input, FuzzHost& host) {
  Game game(host);
  while (!input.atEnd()) game.play(eventOf(input.byte()), input);
}

}  // namespace qwfuzz
