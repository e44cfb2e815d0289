// Starting the tool as a process of its own (directly on Windows, through the shell elsewhere), its output sent to
// files read back afterwards.
#include "tool_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace qwtest {
namespace {

#if defined(_WIN32)

// One argument as the C runtime splits a command line: quoted, with the backslashes before a quote doubled.
std::wstring quoteArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE inheritableFile(const std::filesystem::path& file) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Started directly, not through cmd.exe, so no shell stands between the test and the tool.
int runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  std::wstring commandLine = quoteArgument(std::filesystem::path(QW_TOOL_PATH).wstring());
  for (const std::string& argument : arguments) {
    commandLine +=
        L" " + quoteArgument(std::filesystem::path(std::u8string(argument.begin(), argument.end())).wstring());
  }
  HANDLE outFile = inheritableFile(out);
  HANDLE errFile = inheritableFile(err);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  DWORD status = static_cast<DWORD>(-1);
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outFile);
  CloseHandle(errFile);
  return static_cast<int>(status);
}

#else

std::string quoteArgument(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  std::string command = quoteArgument(QW_TOOL_PATH);
  for (const std::string& argument : arguments) command += " " + quoteArgument(argument);
  command += " >" + quoteArgument(pathText(out)) + " 2>" + quoteArgument(pathText(err));
  int result = std::system(command.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

#endif

}  // namespace

std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

ToolResult runTool(const std::vector<std::string>& arguments) {
  std::random_device random;
  std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("quarrywatch-tool-" + std::to_string(random()));
  std::filesystem::path out = base;
  out += ".out";
  std::filesystem::path err = base;
  err += ".err";
  int status = runProcess(arguments, out, err);
  ToolResult tool{status, readAll(out), readAll(err)};
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
  std::filesystem::remove(err, ignored);
  return tool;
}

}  // namespace qwtest
