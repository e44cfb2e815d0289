// A monster the simulator created: its game objects, and a handle to set what the plug-in reads from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/status_effect_words.h"
#include "memory/host_layout.h"

namespace qwsim {

struct StatusFields {
  float effectTimerLimit = 0.0f;
  float buildup = 0.0f;
  float buildupLimit = 0.0f;
  float effectTimer = 0.0f;

  friend bool operator==(const StatusFields&, const StatusFields&) = default;
};

// The objects of one monster, together so they live and die together (owned by the simulator).
struct SimMonster {
  MonsterObject object;
  PathRecord pathRecord;
  HealthManager health;
  StatusManager paralysis;
  StatusManager sleep;
  StatusManager dizziness;
  StatusManager stasistrap;
  StatusManager traphole;
};

// Non-owning; valid as long as the simulator that created the monster.
class MonsterHandle {
 public:
  explicit MonsterHandle(SimMonster& monster, std::uint64_t creationResult = 0)
      : monster_(&monster), creationResult_(creationResult) {}

  // The monster object's address, as the game passes it around.
  std::uint64_t address() const;
  // What the creation code point returned when the simulator created this monster.
  std::uint64_t creationResult() const { return creationResult_; }

  void setPosition(float x, float y, float z);
  void setHealth(float maxHealth, float currentHealth);
  void setCurrentHealth(float currentHealth);
  // Throws std::invalid_argument for MonsterManager::Health.
  void setStatus(MonsterManager manager, const StatusFields& fields);
  // Throws std::length_error when the path does not fit the record.
  void setIdentifierPath(std::string_view identifierPath);
  // The monster's field for that manager reads 0, or again the manager's address.
  void detachManager(MonsterManager manager);
  void attachManager(MonsterManager manager);

  SimMonster& objects() const { return *monster_; }

 private:
  SimMonster* monster_;
  std::uint64_t creationResult_;
};

// Links the monster's fields to its own path record and managers.
void wireMonster(SimMonster& monster);

// The fields of one of the monster's status managers. Throws std::invalid_argument for MonsterManager::Health.
StatusManager& statusManager(SimMonster& monster, MonsterManager manager);

}  // namespace qwsim
