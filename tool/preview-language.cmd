@echo off
rem Drop a language file on this file. It checks the file with quarrywatch-sim; when the check finds nothing, it
rem writes the demo hunt's chat with the file's phrases as a page beside it (NAME.html for NAME.json) and opens the
rem page in the default browser. Otherwise the window shows the findings and waits for a key.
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
if not "%status%"=="0" (
  echo.
  echo No page was written: correct the file at the places shown above, then drop it here again.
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
if not "%QUARRYWATCH_NO_BROWSER%"=="1" start "" "%page%"
exit /b 0

:wait
if not "%QUARRYWATCH_NO_BROWSER%"=="1" pause
exit /b %status%
