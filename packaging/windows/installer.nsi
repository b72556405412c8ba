; The Windows installer: the folder stage.cmake gathered, installed for the
; user who runs it (no administrator needed), with Start-menu entries and an
; uninstaller that Windows lists under the installed apps. It writes into the
; install folder, the user's Start menu and the user's own part of the
; registry (the uninstall entry), nowhere else; the programs keep their
; journal and locks in the user's local application data, which the
; uninstaller leaves: they are the user's.
;   makensis -DVERSION=<x.y.z> -DSTAGE=<dir> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> installer.nsi
; A 64-bit installer for the 64-bit programs: it runs where they run.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "QUELMAR D115"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\quelmar-d115"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; Under the user's programs folder: the window writes its dump 11.bin beside
; itself, which a folder under Program Files would refuse.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}\quelmar-d115.ico"
!define MUI_UNICON "${STAGE}\quelmar-d115.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quelmar-d115.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\quelmar-d115.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Station.lnk" "$INSTDIR\quelmar-d115-station.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} firmware updater"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quelmar-d115.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Station.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
