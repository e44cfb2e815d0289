// The game's globals and objects are where the plug-in will look for them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "memory/fixed_memory.h"
#include "sim_fixture.h"

namespace qwsim {
namespace {

using test::readAt;

// Each global holds the address of one game object, and the chat output object must exist.
TEST(HostLayout, GlobalsHoldTheAddressesOfTheGameObjects) {
  HostSim sim(HostSimOptions{});
  EXPECT_EQ(readFixedU64(0x144F4D040), sim.chatOutputObjectAddress());
  EXPECT_EQ(readFixedU64(0x145106200), sim.stageOwnerAddress());
  EXPECT_EQ(readFixedU64(0x144EC7C80), sim.chatInputObjectAddress());
  EXPECT_NE(sim.chatOutputObjectAddress(), 0u);
}

TEST(HostLayout, StageIdSitsInTheStageOwner) {
  HostSim sim(HostSimOptions{});
  // The values include zero, a negative value and INT32_MAX. Each is read back by following the
  // stage owner global and then offset 0x10A98.
  for (std::int32_t stage : {0, 17, -1, 2147483647}) {
    sim.setStageId(stage);
    EXPECT_EQ(readAt<std::int32_t>(readFixedU64(0x145106200), 0x10A98), stage);
  }
}

TEST(HostLayout, TypedChatLineIsTheNulTerminatedTextOfTheChatInputObject) {
  HostSim sim(HostSimOptions{});
  const std::uint64_t input = readFixedU64(0x144EC7C80);
  sim.typeChat("QWATCH:INFO");
  // The chat line's text begins at offset 0xC0 in the chat input object.
  const auto* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(input + 0xC0));
  EXPECT_STREQ(text, "QWATCH:INFO");
  // A shorter line leaves nothing of the longer one behind the NUL.
  sim.typeChat("ab");
  // Twelve bytes are compared, embedded NULs included, to show that the tail of "QWATCH:INFO" was
  // zeroed.
  EXPECT_EQ(std::string(text, 12), std::string("ab\0\0\0\0\0\0\0\0\0\0", 12));
  EXPECT_EQ(sim.chatInputText(), "ab");
  EXPECT_THROW(sim.typeChat(std::string(kChatInputCapacity, 'x')), std::length_error);
}

TEST(HostLayout, MonsterFieldsSitAtTheGameOffsets) {
  HostSim sim(HostSimOptions{});
  MonsterHandle monster = sim.createMonster("em\\em001\\00\\mod\\em001_00");
  const std::uint64_t object = monster.address();

  // Position x, y and z are consecutive floats from offset 0x160.
  monster.setPosition(1.5f, -2.25f, 1e6f);
  EXPECT_EQ(readAt<float>(object, 0x160), 1.5f);
  EXPECT_EQ(readAt<float>(object, 0x164), -2.25f);
  EXPECT_EQ(readAt<float>(object, 0x168), 1e6f);

  // The object holds a pointer at 0x2A0 to a path record whose NUL-terminated text starts 0xC
  // bytes in.
  const auto path = readAt<std::uint64_t>(object, 0x2A0);
  EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(path + 0xC)), "em\\em001\\00\\mod\\em001_00");

  // Health lives in a separate manager reached through the pointer at 0x7670: the first value at
  // 0x60 and the current value at 0x64.
  monster.setHealth(3000.0f, 2999.5f);
  const auto health = readAt<std::uint64_t>(object, 0x7670);
  EXPECT_EQ(readAt<float>(health, 0x60), 3000.0f);
  EXPECT_EQ(readAt<float>(health, 0x64), 2999.5f);
  monster.setCurrentHealth(10.0f);
  EXPECT_EQ(readAt<float>(health, 0x64), 10.0f);
}

TEST(HostLayout, EachStatusManagerHasItsFourFieldsAtTheGameOffsets) {
  HostSim sim(HostSimOptions{});
  MonsterHandle monster = sim.createMonster("em\\em002");
  struct Case {
    MonsterManager manager;
    std::uint64_t offset;
  };
  // `seen` collects each manager's address so that every manager can be checked to be a separate
  // object.
  std::uint64_t seen[5] = {};
  int index = 0;
  for (const Case& c : {Case{MonsterManager::Paralysis, 0x1BC50}, Case{MonsterManager::Sleep, 0x1BC58},
                        Case{MonsterManager::Dizziness, 0x1BC78}, Case{MonsterManager::Stasistrap, 0x1BCB0},
                        Case{MonsterManager::Traphole, 0x1BCB8}}) {
    SCOPED_TRACE(c.offset);
    // The offset modulo 97 gives each manager its own values, so a field read through the wrong
    // manager would show; for example, 0x1BC50 gives 60 and 0x1BC58 gives 68.
    const float base = static_cast<float>(c.offset % 97);
    monster.setStatus(c.manager, {base + 0.25f, base + 0.5f, base + 0.75f, base + 1.0f});
    const auto manager = readAt<std::uint64_t>(monster.address(), c.offset);
    ASSERT_NE(manager, 0u);
    EXPECT_EQ(readAt<float>(manager, 0x15C), base + 0.25f);
    EXPECT_EQ(readAt<float>(manager, 0x178), base + 0.5f);
    EXPECT_EQ(readAt<float>(manager, 0x188), base + 0.75f);
    EXPECT_EQ(readAt<float>(manager, 0x1B8), base + 1.0f);
    for (int other = 0; other < index; ++other) EXPECT_NE(seen[other], manager);
    seen[index++] = manager;

    // Detaching clears the monster's pointer, and attaching restores the same manager object.
    monster.detachManager(c.manager);
    EXPECT_EQ(readAt<std::uint64_t>(monster.address(), c.offset), 0u);
    monster.attachManager(c.manager);
    EXPECT_EQ(readAt<std::uint64_t>(monster.address(), c.offset), manager);
  }
  // setStatus accepts only status managers and throws invalid_argument for Health.
  EXPECT_THROW(monster.setStatus(MonsterManager::Health, {}), std::invalid_argument);
}

TEST(HostLayout, NewMonsterIsUnplacedAndItsHealthManagerCanBeDetached) {
  HostSim sim(HostSimOptions{});
  MonsterHandle monster = sim.createMonster("em\\em003");
  // A newly created monster's position is all zero.
  for (std::uint64_t offset : {0x160u, 0x164u, 0x168u}) EXPECT_EQ(readAt<float>(monster.address(), offset), 0.0f);
  monster.detachManager(MonsterManager::Health);
  EXPECT_EQ(readAt<std::uint64_t>(monster.address(), 0x7670), 0u);
  // An identifier path as long as the capacity is refused, just as an overlong chat line is.
  EXPECT_THROW(monster.setIdentifierPath(std::string(kIdentifierPathCapacity, 'p')), std::length_error);
}

}  // namespace
}  // namespace qwsim
