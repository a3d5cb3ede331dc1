; The Windows installer: varnok-saver.scr where Windows lists screensavers (the system folder),
; the data set in a folder of its own, its place in the settings (Path), and an uninstaller that
; removes what was installed and leaves the user's settings.
; makensis -DVERSION=... -DSCR=<varnok-saver.scr> -DDATA_FOLDER=<default install folder>
;          -DFILES=<file list .nsh> -DUNFILES=<.nsh> -DICON=<.ico> -DOUT=<setup.exe> installer.nsi
; /S installs and uninstalls without asking.
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

!define APP_TITLE "The Unofficial Varnok II Screen Saver"
!define SETTINGS_KEY "Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver\Preferences"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VarnokSaver"

Name "${APP_TITLE}"
OutFile "${OUT}"
; The folder a first run of the program looks in (the build's VARNOK_WINDOWS_DEFAULT_PATH), so
; that other users of the machine, who have no Path of their own, find the data set too.
InstallDir "${DATA_FOLDER}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The finish page offers the system's screensaver settings with this saver chosen.
!define MUI_FINISHPAGE_RUN "$SYSDIR\rundll32.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "desk.cpl,InstallScreenSaver $SYSDIR\varnok-saver.scr"
!define MUI_FINISHPAGE_RUN_TEXT "Open the screensaver settings"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APP_TITLE}"
VIAddVersionKey "FileDescription" "${APP_TITLE} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

; NAME = VALUE in the settings, unless the user has a value of that name.
!macro DefaultSetting NAME VALUE
  ClearErrors
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "${NAME}"
  IfErrors 0 +2
    WriteRegStr HKCU "${SETTINGS_KEY}" "${NAME}" "${VALUE}"
!macroend

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  ${DisableX64FSRedirection}
  SetOutPath "$SYSDIR"
  File "/oname=varnok-saver.scr" "${SCR}"
  ${EnableX64FSRedirection}
  ; The program writes its first-run defaults only when Path is missing, and Path is written
  ; here: so the values the user has none of yet get those defaults now (else sound would be
  ; off, at the lowest volume, and the scenes would never change). A user's own values stay.
  !insertmacro DefaultSetting "Volume" "4000"
  !insertmacro DefaultSetting "Thunder" "1"
  !insertmacro DefaultSetting "BackgroundNoise" "1"
  !insertmacro DefaultSetting "IntroChord" "1"
  !insertmacro DefaultSetting "SoundEffects" "1"
  !insertmacro DefaultSetting "PWProtected" "0"
  !insertmacro DefaultSetting "Password" ""
  !insertmacro DefaultSetting "SoundEnabled" "1"
  !insertmacro DefaultSetting "SceneMinutes" "10"
  !insertmacro DefaultSetting "FirstScene" "0"
  ; The program reads its data folder from here; a trailing separator, as it appends names.
  ; Last: an install that stops before it leaves the program's own first run to happen.
  WriteRegStr HKCU "${SETTINGS_KEY}" "Path" "$INSTDIR\"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "varnok-saver"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\varnok-saver.scr"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes; the settings under HKCU stay.
Section "Uninstall"
  ${DisableX64FSRedirection}
  Delete "$SYSDIR\varnok-saver.scr"
  ${EnableX64FSRedirection}
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
