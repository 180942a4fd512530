; The Windows installer of the Zarvo Programmiersoftware: installs the staged
; folder made by packaging/windows/make-packages for all users into Program
; Files, with a Start-menu entry, the .rkx4a8a file association and an entry
; in "Apps & Features"; its uninstaller takes away exactly that again.
;
;   makensis -DVERSION=1.0.0 -DSOURCE=<staged folder> -DOUTFILE=<setup.exe> \
;            [-DICON=<zarvo-prog.ico>] packaging/windows/installer.nsi
;
; Silent: setup.exe /S [/D=C:\other\folder]   and   Uninstall.exe /S

!ifndef VERSION
  !error "VERSION is not defined (makensis -DVERSION=1.0.0 ...)"
!endif
!ifndef SOURCE
  !error "SOURCE (the staged folder) is not defined"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined"
!endif

; A 32-bit installer does nothing at all where there is no 32-bit Windows
; subsystem (64-bit-only Wine prefixes), and the programs are 64-bit anyway.
Unicode true
Target amd64-unicode

!define PRODUCT "Zarvo Programmiersoftware"
!define PUBLISHER "Zarvo"
!define PROGID "Zarvo.Konfiguration"
!define EXTENSION ".rkx4a8a"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An update goes where the version before it is.
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show
; A file that cannot be written (a program still running, a folder in its
; way) stops the installation: the window offers Retry and Cancel, and a
; silent installation ends with an error code instead of reporting success
; with a file missing or left at its old version.
AllowSkipFiles off

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The file version wants four numbers: the leading digits of VERSION's first
; three parts (1.2.3-rc1 gives 1.2.3.0).
!searchparse /noerrors "${VERSION}" "" V_MAJOR "." V_MINOR "." V_PATCH
!define /ifndef V_MAJOR 0
!define /ifndef V_MINOR 0
!define /ifndef V_PATCH 0
!define /math V_MAJOR_N "${V_MAJOR}" + 0
!define /math V_MINOR_N "${V_MINOR}" + 0
!define /math V_PATCH_N "${V_PATCH}" + 0
VIProductVersion "${V_MAJOR_N}.${V_MINOR_N}.${V_PATCH_N}.0"
VIFileVersion "${V_MAJOR_N}.${V_MINOR_N}.${V_PATCH_N}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation der ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${PUBLISHER}"

; The uninstaller removes the files and folders of SOURCE by name, not the
; install folder as a whole, so that nothing it did not put there goes with it.
; The list is made from SOURCE when the installer is built (names of plain
; characters only, which need no quoting here). makensis turns every backslash
; in a !system command into a slash, so the list has slashes and the macros
; make them backslashes, which Delete needs to find the folder.
!macro ZarvoRemoveFile NAME
  !searchreplace ZARVO_PATH "${NAME}" "/" "\"
  Delete "$INSTDIR\${ZARVO_PATH}"
  !undef ZARVO_PATH
!macroend
!macro ZarvoRemoveDir NAME
  !searchreplace ZARVO_PATH "${NAME}" "/" "\"
  RMDir "$INSTDIR\${ZARVO_PATH}"
  !undef ZARVO_PATH
!macroend
!tempfile REMOVE_LIST
!system `cd "${SOURCE}" && [ -f zarvo-prog.exe ] && ! find . | grep -q '[^-A-Za-z0-9_./+ ]' && { find . -type f | LC_ALL=C sort | sed -e 's|^[.]/||' -e 's|.*|!insertmacro ZarvoRemoveFile "&"|' && find . -mindepth 1 -type d | LC_ALL=C sort -r | sed -e 's|^[.]/||' -e 's|.*|!insertmacro ZarvoRemoveDir "&"|'; } > "${REMOVE_LIST}"` = 0

Function .onInit
  SetShellVarContext all
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "Die Installation braucht Administratorrechte." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Programm" SecProgram
  SectionIn RO

  ; An earlier version goes first, so that files it had and this one has not
  ; do not stay behind unknown to the new uninstaller.
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    DetailPrint "Entferne die vorhandene Installation in $0"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    ; Run in place (_?=), it cannot delete itself.
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\zarvo-prog.exe" "" "$INSTDIR\zarvo-prog.exe" 0 \
      SW_SHOWNORMAL "" "Konfiguration der Zarvo BOS 4a/8a bearbeiten"

  WriteRegStr HKLM "${CLASSES}\${EXTENSION}" "" "${PROGID}"
  WriteRegStr HKLM "${CLASSES}\${EXTENSION}\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "Zarvo BOS 4a/8a Konfiguration"
  WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\zarvo-prog.exe",0'
  WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\zarvo-prog.exe" "%1"'

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" '"$INSTDIR\zarvo-prog.exe",0'
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" $0

  ; Explorer shows the new icon and "open" without a new login.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0x1000, p 0, p 0)'
SectionEnd

Section "Uninstall"
  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"

  ; Only what the installer wrote: the ProgID is ours alone; in the extension's
  ; key another program may have put its own values, which stay.
  DeleteRegKey HKLM "${CLASSES}\${PROGID}"
  ReadRegStr $0 HKLM "${CLASSES}\${EXTENSION}" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKLM "${CLASSES}\${EXTENSION}" ""
  ${EndIf}
  DeleteRegValue HKLM "${CLASSES}\${EXTENSION}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\${EXTENSION}\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "${CLASSES}\${EXTENSION}"
  DeleteRegKey HKLM "${UNINST_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0x1000, p 0, p 0)'
SectionEnd

!delfile "${REMOVE_LIST}"
