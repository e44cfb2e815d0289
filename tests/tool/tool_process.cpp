// Starting the tool as a process of its own (directly on Windows, through the shell elsewhere), its output sent to
// files read back afterwards.
#include "tool_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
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

// The system's own words for the last error, so a failure to start the tool says why.
std::string lastSystemError(const char* call) {
  const DWORD code = GetLastError();
  char* words = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<char*>(&words), 0, nullptr);
  std::string text = std::string(call) + " failed with system error " + std::to_string(code);
  if (length != 0) text += ": " + std::string(words, length);
  LocalFree(words);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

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
  if (outFile == INVALID_HANDLE_VALUE) ADD_FAILURE() << "The tool's output file: " << lastSystemError("CreateFileW");
  HANDLE errFile = inheritableFile(err);
  if (errFile == INVALID_HANDLE_VALUE) ADD_FAILURE() << "The tool's error file: " << lastSystemError("CreateFileW");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  DWORD status = static_cast<DWORD>(-1);
  // Wine, on a busy machine, now and then fails to start a process (about one start in 2,000): the tool never ran,
  // so it is started once more, and the failed start is said on standard error. A tool that ran is never run again.
  bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                &process) != 0;
  if (!started) {
    std::cerr << "The tool could not be started (" << lastSystemError("CreateProcessW") << "); starting it once more\n";
    started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                             &process) != 0;
  }
  if (!started) {
    ADD_FAILURE() << "The tool could not be started: " << lastSystemError("CreateProcessW");
  } else {
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "The tool's end could not be awaited: " << lastSystemError("WaitForSingleObject");
    } else if (!GetExitCodeProcess(process.hProcess, &status)) {
      ADD_FAILURE() << "The tool's exit status could not be read: " << lastSystemError("GetExitCodeProcess");
      status = static_cast<DWORD>(-1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (outFile != INVALID_HANDLE_VALUE) CloseHandle(outFile);
  if (errFile != INVALID_HANDLE_VALUE) CloseHandle(errFile);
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
  const int result = std::system(command.c_str());
  if (result == -1) {
    ADD_FAILURE() << "The tool could not be started: system() failed: " << std::strerror(errno);
    return -1;
  }
  if (WIFSIGNALED(result)) {
    ADD_FAILURE() << "The tool ended on signal " << WTERMSIG(result) << " (" << strsignal(WTERMSIG(result))
                  << ") and gave no exit status";
    return -1;
  }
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
