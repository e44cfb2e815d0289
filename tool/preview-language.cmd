@echo off
rem Drop a language file on this file. It checks the file with quarrywatch-sim and, whenever the plug-in would start
rem with it, writes the demo hunt's chat with the file's phrases as a page beside it (NAME.html for NAME.json), the
rem findings at the top, and opens the page in the default browser. The findings stay in this window, which then
rem waits for a key; without findings it closes. It writes no page only when the plug-in would not start.
rem QUARRYWATCH_NO_BROWSER=1 opens no browser and waits for no key (for tests).
setlocal
chcp 65001 >nul 2>&1
set "tools=%~dp0"
set "status=2"
if "%~1"=="" (
  echo Drop a language file, such as QuarrywatchLanguage.json, on preview-language.cmd.
  goto wait
)
set "language=%~f1"
set "page=%~dpn1.html"
"%tools%quarrywatch-sim.exe" check "%tools%examples\plugins" --language "%language%"
set "status=%errorlevel%"
rem Check's Exit status: 0 nothing to report; 1 the plug-in would start, with warnings (entries, members or phrases
rem never used, traps the player would see) or with a language file none of whose phrases is used; 2 the plug-in
rem would refuse to start (or a mistake on the command line); 4 the tool itself failed (out of memory, say), and
rem what it printed is no verdict. A page is written after 0 and 1 only.
if not "%status%"=="0" if not "%status%"=="1" (
  echo.
  echo No page was written: correct what is shown above, then drop the file here again.
  goto wait
)
"%tools%quarrywatch-sim.exe" run "%tools%examples\scenarios\demo-hunt.json" --language "%language%" --html "%page%" --color never >nul
if errorlevel 1 (
  echo.
  echo The chat page could not be written.
  set "status=2"
  goto wait
)
echo.
echo The demo hunt's chat with these phrases: "%page%"
if "%status%"=="1" echo The findings above stand at the top of the page too.
if not "%QUARRYWATCH_NO_BROWSER%"=="1" start "" "%page%"
if "%status%"=="0" exit /b 0

:wait
if not "%QUARRYWATCH_NO_BROWSER%"=="1" pause
exit /b %status%
