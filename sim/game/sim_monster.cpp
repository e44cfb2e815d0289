// Setting a simulated monster's fields the way the game would.
#include "game/sim_monster.h"

#include <algorithm>
#include <stdexcept>

namespace qwsim {

namespace {

template <class Object>
std::uint64_t addressOf(Object& object) {
  // Unlike the const version in host_sim.cpp, this takes a non-const reference, because wiring
  // links fields to objects that are then written through.
  return reinterpret_cast<std::uint64_t>(&object);
}

// Returns a reference to the monster object's pointer-sized field for that manager, so callers can
// write an address or 0 into it.
std::uint64_t& managerField(MonsterObject& object, MonsterManager manager) {
  switch (manager) {
    case MonsterManager::Health:
      return object.healthMgr;
    case MonsterManager::Paralysis:
      return object.paralysisMgr;
    case MonsterManager::Sleep:
      return object.sleepMgr;
    case MonsterManager::Dizziness:
      return object.dizzinessMgr;
    case MonsterManager::Stasistrap:
      return object.stasistrapMgr;
    case MonsterManager::Traphole:
      return object.trapholeMgr;
  }
  // Reached only for a value outside the enum, since every listed case returns.
  throw std::invalid_argument("unknown monster manager");
}

// Where the monster's object points for the manager: its health, or one of its status managers.
std::uint64_t managerAddress(SimMonster& monster, MonsterManager manager) {
  // Health is not a StatusManager, so it is handled here. statusManager would throw for it.
  if (manager == MonsterManager::Health) return addressOf(monster.health);
  return addressOf(statusManager(monster, manager));
}

}  // namespace

StatusManager& statusManager(SimMonster& monster, MonsterManager manager) {
  switch (manager) {
    case MonsterManager::Paralysis:
      return monster.paralysis;
    case MonsterManager::Sleep:
      return monster.sleep;
    case MonsterManager::Dizziness:
      return monster.dizziness;
    case MonsterManager::Stasistrap:
      return monster.stasistrap;
    case MonsterManager::Traphole:
      return monster.traphole;
    case MonsterManager::Health:
      // Health breaks out of the switch to reach the throw below, and so does any value outside
      // the enum.
      break;
  }
  throw std::invalid_argument("the health manager has no status fields");
}

void wireMonster(SimMonster& monster) {
  // The links point into the same SimMonster, so they stay valid for its life. A copy of the
  // SimMonster would still point at the original.
  monster.object.pathRecord = addressOf(monster.pathRecord);
  // All six managers are wired, so after this call every manager field holds its own object's
  // address.
  for (MonsterManager manager : {MonsterManager::Health, MonsterManager::Paralysis, MonsterManager::Sleep,
                                 MonsterManager::Dizziness, MonsterManager::Stasistrap, MonsterManager::Traphole}) {
    managerField(monster.object, manager) = managerAddress(monster, manager);
  }
}

std::uint64_t MonsterHandle::address() const { return addressOf(monster_->object); }

void MonsterHandle::setPosition(float x, float y, float z) {
  monster_->object.position[0] = x;
  monster_->object.position[1] = y;
  monster_->object.position[2] = z;
}

void MonsterHandle::setHealth(float maxHealth, float currentHealth) {
  monster_->health.maxHealth = maxHealth;
  monster_->health.currentHealth = currentHealth;
}

void MonsterHandle::setCurrentHealth(float currentHealth) { monster_->health.currentHealth = currentHealth; }

void MonsterHandle::setStatus(MonsterManager manager, const StatusFields& fields) {
  // For Health this throws before any field is written.
  StatusManager& status = statusManager(*monster_, manager);
  status.effectTimerLimit = fields.effectTimerLimit;
  status.buildup = fields.buildup;
  status.buildupLimit = fields.buildupLimit;
  status.effectTimer = fields.effectTimer;
}

void MonsterHandle::setIdentifierPath(std::string_view identifierPath) {
  char* text = monster_->pathRecord.identifierPath;
  // As in typeChat: the check leaves the old path in place, and zeroing the whole record leaves no
  // stale bytes after the NUL.
  if (identifierPath.size() >= kIdentifierPathCapacity) throw std::length_error("identifier path too long");
  std::fill(text, text + kIdentifierPathCapacity, '\0');
  std::copy(identifierPath.begin(), identifierPath.end(), text);
}

void MonsterHandle::detachManager(MonsterManager manager) { managerField(monster_->object, manager) = 0; }

void MonsterHandle::attachManager(MonsterManager manager) {
  // This writes back the same address that wireMonster set, which undoes detachManager.
  managerField(monster_->object, manager) = managerAddress(*monster_, manager);
}

}  // namespace qwsim
