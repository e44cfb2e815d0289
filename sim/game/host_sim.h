// The simulated game: owns the game's memory and code points, loads the plug-in and drives the game's calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/sim_monster.h"
#include "game_code/code_layout.h"
#include "game_code/code_points.h"
#include "game_code/host_code.h"
#include "game_code/register_snapshot.h"
#include "loader_control.h"
#include "loader_link.h"
#include "memory/host_layout.h"
#include "platform/platform.h"

namespace qwsim {

struct HostSimOptions {
  // The game's working directory: the plug-in reads its files below it while Load runs.
  std::filesystem::path workingDirectory = ".";
  std::filesystem::path pluginPath;
  // Windows: the stand-in loader.dll (empty: the one beside the program); see loaderControls.
  std::filesystem::path loaderPath;
  std::string gameVersion = "410014";
  int minLogLevel = 0;
  CodeLayout codeLayout = kDefaultCodeLayout;
  // A plug-in linked into this program instead of a library at pluginPath: its Load is called directly. The
  // hook engine linked with it keeps its hooks for the life of the process, so such a program makes one HostSim.
  platform::LoadFunction linkedLoad = nullptr;
};

// One pass of the scan-trigger point: the values loaded, the registers just before and just after the point, and
// what the game's code after the point must find: the registers before it, changed only by the point's own
// instruction (in the compiled layout, a load into rax) and by the call that reached it (rsp 8 lower).
struct ScanPass {
  RegisterSnapshot loaded;
  RegisterSnapshot before;
  RegisterSnapshot after;
  RegisterSnapshot expected;
};

// The register contents a scan pass loads: every register, lane and flag distinct from its neighbours.
RegisterSnapshot scanPassValues();

// At most one per process, since the game's addresses are the process's. Destroying it unloads the plug-in and
// puts the code points back, so the next one starts fresh.
class HostSim {
 public:
  // Throws std::logic_error while another HostSim lives, std::runtime_error when the game's pages cannot be had,
  // std::length_error when the build text does not fit the loader, std::runtime_error when the loader cannot be had.
  explicit HostSim(HostSimOptions options);
  ~HostSim();
  HostSim(const HostSim&) = delete;
  HostSim& operator=(const HostSim&) = delete;

  // Opens the plug-in (first call; a linked plug-in needs no opening) and calls its Load in the working directory;
  // returns Load's result. A plug-in that refuses is closed again, as the game's loader drops it. Once loaded, another
  // call runs Load again. Throws std::runtime_error when the library cannot be opened or has no Load.
  bool load();
  bool pluginOpen() const { return library_ != nullptr; }

  // Creates a monster with its path record and managers, then calls the creation code point with it.
  MonsterHandle createMonster(std::string_view identifierPath, std::int32_t second = 0, std::int32_t third = 0);
  // Calls the creation code point as the game does, with any arguments.
  std::uint64_t callMonsterCreate(std::uint64_t monster, std::int32_t second, std::int32_t third);
  // Calls the frame code point once.
  std::uint64_t runFrame(std::uint64_t address = 0, std::int32_t value = 0);
  // Passes the scan-trigger point with scanPassValues() in the registers.
  ScanPass passScanTrigger();
  // Calls the chat-print code point as the game's own code would.
  void callChatPrint(std::uint64_t chatObject, const char* text, float floatArgument, std::int32_t intArgument,
                     bool boolArgument);

  void setStageId(std::int32_t stageId);
  // The player sends a chat line: the text goes into the chat input buffer. Throws std::length_error if too long.
  void typeChat(std::string_view text);
  // The chat input buffer as it is now (the plug-in marks handled commands in it).
  std::string chatInputText() const;
  // The whole chat input buffer, the bytes after the text's NUL included.
  std::string chatInputBuffer() const;

  // The game starts over around a loaded plug-in: no monsters, stage 0, an empty chat line, nothing recorded.
  // The plug-in must no longer hold any monster's address, since it reads them without checks.
  void resetGame();

  std::uint64_t chatOutputObjectAddress() const;
  std::uint64_t stageOwnerAddress() const;
  std::uint64_t chatInputObjectAddress() const;

  const std::vector<CreateCall>& createCalls() const { return hostRecord().createCalls; }
  const std::vector<FrameCall>& frameCalls() const { return hostRecord().frameCalls; }
  const std::vector<ChatMessage>& chatMessages() const { return hostRecord().chatMessages; }
  // Chat messages and host frames in the order they happened.
  const std::vector<HostEvent>& events() const { return hostRecord().events; }
  std::vector<LoaderLogLine> logLines() const { return loader_.logLines(); }

  // What the game's compiled code read wrongly (empty in a sound run).
  const std::vector<std::string>& faults() const { return hostRecord().faults; }
  // Whether the code at the point is still exactly what the simulator laid there.
  bool codePointIntact(CodePoint point) const { return qwsim::codePointIntact(point, options_.codeLayout); }

  const HostSimOptions& options() const { return options_; }

 private:
  void closePlugin();
  bool callLoad();

  HostSimOptions options_;
  const LoaderControls& loader_;
  std::unique_ptr<StageOwner> stageOwner_;
  std::unique_ptr<ChatInputObject> chatInput_;
  std::unique_ptr<ChatOutputObject> chatOutput_;
  std::vector<std::unique_ptr<SimMonster>> monsters_;
  void* library_ = nullptr;
  platform::LoadFunction loadFunction_ = nullptr;
};

}  // namespace qwsim
