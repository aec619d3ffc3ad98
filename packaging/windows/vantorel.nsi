; SPDX-FileCopyrightText: 2026 The Vantorel developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer (scripts/windows.sh runs makensis on it): the 64-bit programs on
; 64-bit Windows, the 32-bit ones elsewhere, a Start-menu entry, an uninstaller in
; Windows' list of programs; /S installs and uninstalls without a question.
; Defined by the caller: VERSION (1.0), FILE_VERSION (1.0.0.0), WIN32_DIR, WIN64_DIR,
; OUTFILE, LICENSE_FILE, and WITH_WINDOW when the folders hold vantorel.exe.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include LogicLib.nsh
!include x64.nsh
!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel"

Name "Vantorel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Vantorel"
BrandingText "Vantorel ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1036 "ProductName" "Vantorel"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Vantorel"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright © 2026 The Vantorel developers"
VIAddVersionKey /LANG=1036 "CompanyName" "Vantorel"

!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\Vantorel"
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section "Vantorel"
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "${WIN64_DIR}\vantorel-convert.exe"
!ifdef WITH_WINDOW
    File "${WIN64_DIR}\vantorel.exe"
!endif
  ${Else}
    File "${WIN32_DIR}\vantorel-convert.exe"
!ifdef WITH_WINDOW
    File "${WIN32_DIR}\vantorel.exe"
!endif
  ${EndIf}
  File "/oname=COPYING.txt" "${LICENSE_FILE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; For all users: the Start menu's programs.
  SetShellVarContext all
!ifdef WITH_WINDOW
  CreateShortCut "$SMPROGRAMS\Vantorel.lnk" "$INSTDIR\vantorel.exe"
!else
  CreateShortCut "$SMPROGRAMS\Vantorel.lnk" "$SYSDIR\cmd.exe" '/k "$INSTDIR\vantorel-convert.exe" --help' \
    "$INSTDIR\vantorel-convert.exe"
!endif

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vantorel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Vantorel developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
!ifdef WITH_WINDOW
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantorel.exe,0"
!else
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantorel-convert.exe,0"
!endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Vantorel.lnk"
  Delete "$INSTDIR\vantorel.exe"
  Delete "$INSTDIR\vantorel-convert.exe"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
