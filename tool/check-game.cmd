@echo off
rem Drop the game's folder on this file. It runs quarrywatch-sim doctor on it: one finding a line, each saying what
rem to do, and a last line that says whether anything stops the plug-in. The window then waits for a key.
rem QUARRYWATCH_NO_BROWSER=1 waits for no key (for tests). The exit status is doctor's: 0 nothing stops the plug-in,
rem 1 warnings, 2 something stops it.
setlocal
chcp 65001 >nul 2>&1
set "tools=%~dp0"
set "status=2"
if "%~1"=="" (
  echo Drop the game's folder, the one that holds the game's program and loader.dll, on check-game.cmd.
  goto wait
)
"%tools%quarrywatch-sim.exe" doctor "%~f1"
set "status=%errorlevel%"

:wait
if not "%QUARRYWATCH_NO_BROWSER%"=="1" pause
exit /b %status%
