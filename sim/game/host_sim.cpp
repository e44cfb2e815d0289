// The simulated game around the real plug-in.
#include "game/host_sim.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game_code/compiled_code.h"
#include "game_code/scan_path.h"
#include "memory/fixed_memory.h"
#include "memory/host_pages.h"

namespace qwsim {

namespace {

// Set once a HostSim has finished constructing and cleared by its destructor. The constructor
// refuses a second HostSim while it is set, because the fixed addresses, globals and code points
// belong to the whole process.
bool simulatorAlive = false;

template <class Object>
std::uint64_t addressOf(const Object& object) {
  // The object's own address as the 64-bit value the game keeps in its globals and passes as an
  // argument.
  return reinterpret_cast<std::uint64_t>(&object);
}

using MonsterCreateFunction = std::uint64_t(QW_HOST_CALL*)(std::uint64_t, std::int32_t, std::int32_t);
using FrameUpdateFunction = std::uint64_t(QW_HOST_CALL*)(std::uint64_t, std::int32_t);
using ChatPrintFunction = void(QW_HOST_CALL*)(std::uint64_t, const char*, float, std::int32_t, bool);

// The game reaches its code points by address, so the simulator does too: a hook on the stub then runs.
template <class Function>
Function codePointFunction(CodePoint point) {
  // Calling the result runs whatever sits at the point now: the laid code, or a hook engine's jump
  // that was written over it.
  return reinterpret_cast<Function>(static_cast<std::uintptr_t>(codePointAddress(point)));
}

// Load reads its files relative to the working directory; the caller's directory comes back whatever happens.
class WorkingDirectoryScope {
 public:
  // The caller's directory is saved before the change. If the change throws, the scope was never
  // built, so there is nothing to restore.
  explicit WorkingDirectoryScope(const std::filesystem::path& directory) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectoryScope() {
    // The error_code overload keeps the destructor from throwing, even during unwinding. A restore
    // that fails is ignored.
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
  WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace

RegisterSnapshot scanPassValues() {
  RegisterSnapshot values{};
  // Each register gets its index plus one in every nibble, with the top bit flipped. For example,
  // index 0 gives 0x9111111111111111 and index 1 gives 0xA222222222222222; the product wraps
  // modulo 2^64. Multiplication binds tighter than ^.
  for (std::size_t i = 0; i < kGprCount; ++i) values.gpr[i] = 0x1111111111111111u * (i + 1) ^ 0x8000000000000000u;
  values.gpr[Rsp] = 0;  // the stack pointer is never loaded
  for (std::size_t lane = 0; lane < values.xmm.size(); ++lane) {
    for (std::size_t byte = 0; byte < values.xmm[lane].size(); ++byte) {
      // Byte values rise by one along a lane and by 16 from one lane to the next, masked to 8
      // bits. Lane 0 byte 0 is 0x35, and lane 1 byte 0 is 0x45.
      values.xmm[lane][byte] = static_cast<std::uint8_t>((0x35 + lane * 16 + byte) & 0xFF);
    }
  }
  // Carry, adjust, sign, direction and overflow set; parity and zero clear; bit 1 is always set.
  values.flags = 0x0C93;
  return values;
}

// loader_ reads options_.loaderPath in its initialiser. This works only because options_ is
// declared before loader_ and so is already moved in.
HostSim::HostSim(HostSimOptions options)
    : options_(std::move(options)),
      loader_(loaderControls(options_.loaderPath)),
      stageOwner_(std::make_unique<StageOwner>()),
      chatInput_(std::make_unique<ChatInputObject>()),
      chatOutput_(std::make_unique<ChatOutputObject>()) {
  // The check comes before any page, code point or global is touched, so a refused second HostSim
  // leaves the live one's state alone.
  if (simulatorAlive) throw std::logic_error("another HostSim is still alive in this process");
  if (!loader_.setGameVersion(options_.gameVersion)) throw std::length_error("build text does not fit the loader");
  // The path is made absolute now because load() changes the working directory before opening. A
  // relative path would otherwise resolve below the game directory.
  if (!options_.pluginPath.empty()) options_.pluginPath = std::filesystem::absolute(options_.pluginPath);
  mapHostPages();
  layCodePoints(options_.codeLayout);
  clearGlobals();
  // The flag is set only after mapping, laying and clearing have all succeeded. If any of them
  // throws, no destructor runs and the flag stays false.
  simulatorAlive = true;

  loader_.setMinLogLevel(options_.minLogLevel);
  loader_.clearLogLines();
  hostRecord() = HostRecord{};
  chatOutput_->marker = 0x43484154u;
  // These objects are heap-allocated, so the addresses stored in the game's globals stay valid for
  // this HostSim's whole life.
  writeFixedU64(kStageOwnerGlobal, addressOf(*stageOwner_));
  writeFixedU64(kChatInputObjectGlobal, addressOf(*chatInput_));
  writeFixedU64(kChatOutputObjectGlobal, addressOf(*chatOutput_));
}

HostSim::~HostSim() {
  // The code points must stop leading into the plug-in before its code goes away.
  layCodePoints(options_.codeLayout);
  // The plug-in is closed only after the code points were relaid just above. Until then, a hook
  // could still jump into its code.
  closePlugin();
  clearGlobals();
  simulatorAlive = false;
}

void HostSim::closePlugin() {
  if (library_ != nullptr) platform::closeLibrary(library_);
  // Both members are reset, so pluginOpen() reads false and the next load() opens the library
  // afresh.
  library_ = nullptr;
  loadFunction_ = nullptr;
}

bool HostSim::load() {
  // An open library is not reopened: the call just runs Load again.
  if (library_ != nullptr) return callLoad();
  // A linked plug-in never sets library_, so every load() takes this branch and calls Load
  // directly.
  if (options_.linkedLoad != nullptr) {
    loadFunction_ = options_.linkedLoad;
    return callLoad();
  }
  // The scope lives until return, so both the library's entry and Load read files relative to the
  // game directory.
  const WorkingDirectoryScope inGameDirectory(options_.workingDirectory);
  platform::OpenedLibrary opened = platform::openLibrary(options_.pluginPath);
  if (opened.handle == nullptr) {
    // When the entry refused, the result is false and nothing is thrown; any other open failure
    // throws.
    if (opened.entryRefused) return false;
    throw std::runtime_error("cannot open the plug-in " + options_.pluginPath.string() + ": " + opened.error);
  }
  library_ = opened.handle;
  loadFunction_ = platform::findLoad(library_);
  if (loadFunction_ == nullptr) {
    // The library is closed before throwing, so a later load() tries to open it again.
    closePlugin();
    throw std::runtime_error("the plug-in " + options_.pluginPath.string() + " exports no Load");
  }
  if constexpr (platform::kOpeningRunsLoad) {
    // A DLL's entry has already run Load, and succeeded, or opening it would have failed.
    return true;
  } else {
    const bool started = loadFunction_();
    if (!started) {
      // Hooks that the failed Load may have installed are wiped before the library closes. This is
      // the same order the destructor uses.
      layCodePoints(options_.codeLayout);
      closePlugin();
    }
    return started;
  }
}

bool HostSim::callLoad() {
  const WorkingDirectoryScope inGameDirectory(options_.workingDirectory);
  return loadFunction_();
}

MonsterHandle HostSim::createMonster(std::string_view identifierPath, std::int32_t second, std::int32_t third) {
  // Each monster gets its own allocation, so its address does not move when monsters_ grows.
  auto monster = std::make_unique<SimMonster>();
  wireMonster(*monster);
  MonsterHandle handle(*monster);
  // The path is written before the creation code point runs, so the plug-in already sees it during
  // creation.
  handle.setIdentifierPath(identifierPath);
  // The monster is owned by monsters_ before the code point is called with its address.
  monsters_.push_back(std::move(monster));
  return MonsterHandle(*monsters_.back(), callMonsterCreate(handle.address(), second, third));
}

std::uint64_t HostSim::callMonsterCreate(std::uint64_t monster, std::int32_t second, std::int32_t third) {
  return codePointFunction<MonsterCreateFunction>(CodePoint::MonsterCreate)(monster, second, third);
}

std::uint64_t HostSim::runFrame(std::uint64_t address, std::int32_t value) {
  return codePointFunction<FrameUpdateFunction>(CodePoint::FrameUpdate)(address, value);
}

ScanPass HostSim::passScanTrigger() {
  ScanPass pass{};
  pass.loaded = scanPassValues();
  // passScanPath runs through the scan-trigger point with the loaded values and records the
  // registers just before and just after it.
  const ScanSnapshots snapshots = passScanPath(pass.loaded, codePointAddress(CodePoint::ScanTrigger));
  pass.before = snapshots.before;
  pass.after = snapshots.after;
  pass.expected = pass.before;
  // The call that reached the point pushed a return address, so rsp ends up 8 lower.
  pass.expected.gpr[Rsp] -= 8;
  // Only the compiled layout loads into rax at the point, taking the value held in the scan-point
  // global.
  if (options_.codeLayout == CodeLayout::Compiled) pass.expected.gpr[Rax] = readFixedU64(kScanPointLoadedGlobal);
  return pass;
}

void HostSim::callChatPrint(std::uint64_t chatObject, const char* text, float floatArgument, std::int32_t intArgument,
                            bool boolArgument) {
  codePointFunction<ChatPrintFunction>(CodePoint::ChatPrint)(chatObject, text, floatArgument, intArgument,
                                                             boolArgument);
}

void HostSim::setStageId(std::int32_t stageId) { stageOwner_->stageId = stageId; }

void HostSim::typeChat(std::string_view text) {
  char* buffer = chatInput_->chatInputText;
  // The text must leave room for the terminating NUL, so at most kChatInputCapacity minus one
  // characters fit. The check runs before the buffer changes, so a line that is too long leaves
  // the old text in place.
  if (text.size() >= kChatInputCapacity) throw std::length_error("chat line too long for the chat input buffer");
  // The whole buffer is zeroed so that no bytes of an earlier, longer line remain after the NUL.
  // chatInputBuffer() would show them.
  std::fill(buffer, buffer + kChatInputCapacity, '\0');
  std::copy(text.begin(), text.end(), buffer);
}

std::string HostSim::chatInputText() const {
  const char* buffer = chatInput_->chatInputText;
  // Reading stops at the first NUL, or at capacity if the buffer holds none.
  return std::string(buffer, std::find(buffer, buffer + kChatInputCapacity, '\0'));
}

std::string HostSim::chatInputBuffer() const {
  const char* buffer = chatInput_->chatInputText;
  return std::string(buffer, kChatInputCapacity);
}

void HostSim::resetGame() {
  // Destroying the monsters leaves every MonsterHandle to them dangling.
  monsters_.clear();
  stageOwner_->stageId = 0;
  // An empty line zeroes the entire chat input buffer.
  typeChat("");
  hostRecord() = HostRecord{};
}

std::uint64_t HostSim::chatOutputObjectAddress() const { return addressOf(*chatOutput_); }
std::uint64_t HostSim::stageOwnerAddress() const { return addressOf(*stageOwner_); }
std::uint64_t HostSim::chatInputObjectAddress() const { return addressOf(*chatInput_); }

}  // namespace qwsim
