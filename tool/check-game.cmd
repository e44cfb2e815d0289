@echo off
rem Drop the game's folder on this file. It runs quarrywatch-sim doctor on it: one finding a line, each saying what
rem to do, and a last line that says whether anything stops the plug-in. The window then waits for a key.
rem QUARRYWATCH_NO_BROWSER=1 waits for no key (for tests). The exit status is doctor's. Exit status: 0 nothing stops
rem the plug-in, 1 warnings or errors the plug-in starts with, 2 something stops it (or a mistake on the command
rem line), 4 the tool itself failed (out of memory, say), and what it printed is no verdict.
setlocal DisableDelayedExpansion
chcp 65001 >nul 2>&1
set "tools=%~dp0"
set "status=2"
set "dropped="
if "%~1"=="" (
  echo Drop the game's folder, the one that holds the game's program and loader.dll, on check-game.cmd.
  goto wait
)
set "given=%~f1"
rem Explorer passes a dropped path that holds no space unquoted: cmd then cuts it at an & and drops each ^. The
rem whole path is still in the command line that started cmd, after this file's name; Windows paths hold no quote.
rem A cmd without that line or without *-substitution (Wine's) gets the path as cut.
setlocal EnableDelayedExpansion
set "line=!cmdcmdline!"
set "rest=!line:*%~nx0=!"
set "whole="
if "%~2"=="" if defined line if not "!rest!"=="!line!" if not "!rest:~0,1!"=="*" set "whole=!rest:"=!"
rem The path leaves delayed expansion before it is used, so that a ! in it stays a character.
endlocal & set "whole=%whole%"
if defined whole for /f "tokens=* delims= " %%a in ("%whole%") do set "given=%%a"
if defined whole set "dropped=1"
"%tools%quarrywatch-sim.exe" doctor "%given%"
set "status=%errorlevel%"

:wait
if not "%QUARRYWATCH_NO_BROWSER%"=="1" pause
rem Started by a drop, cmd would run what follows an & in the path as a command once this file ends: end cmd itself.
if defined dropped exit %status%
exit /b %status%
