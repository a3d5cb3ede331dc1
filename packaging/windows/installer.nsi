; The Windows installer: varnok-saver.scr where Windows lists screensavers (the system folder),
; the data set and the README in a folder of its own, its place in the settings (Path), and an
; uninstaller that removes what was installed and, only when the user ticks it, their settings.
; makensis -DVERSION=... -DSCR=<varnok-saver.scr> -DDATA_FOLDER=<default install folder>
;          -DFILES=<file list .nsh> -DUNFILES=<.nsh> -DREADME=<README.txt> -DICON=<.ico>
;          -DOUT=<setup.exe> installer.nsi
; /S installs and uninstalls without asking (and keeps the settings).
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!define APP_TITLE "The Unofficial Varnok II Screen Saver"
!define SETTINGS_KEY "Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver\Preferences"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VarnokSaver"
!define APP_KEY "Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver"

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
; The settings are the user's: kept unless ticked here.
!define MUI_COMPONENTSPAGE_TEXT_TOP "The screensaver is removed. Your settings stay for a later install unless you tick them here."
!insertmacro MUI_UNPAGE_COMPONENTS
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
  ; What the about box and the error reports send a user to read.
  File "/oname=README.txt" "${README}"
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
  ; The size the list of installed programs shows, in KiB: the folder and the .scr.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${DisableX64FSRedirection}
  ${GetSize} "$SYSDIR" "/M=varnok-saver.scr /S=0K /G=0" $3 $1 $2
  ${EnableX64FSRedirection}
  IntOp $0 $0 + $3
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes.
Section "un.The screensaver" UnProgram
  SectionIn RO
  ${DisableX64FSRedirection}
  Delete "$SYSDIR\varnok-saver.scr"
  ${EnableX64FSRedirection}
  !include "${UNFILES}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Not ticked at first, and never in a silent uninstall: the settings of the user who uninstalls.
Section /o "un.Your settings" UnSettings
  DeleteRegKey HKCU "${APP_KEY}"
  DeleteRegKey /ifempty HKCU "Software\VB and VBA Program Settings"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnProgram} "The screensaver, its pictures and sounds, and this uninstaller."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSettings} "Your volume, scenes and password, kept for a later install unless ticked."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
