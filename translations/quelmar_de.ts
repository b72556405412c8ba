<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
</context>
<context>
    <name>cli/commands</name>
    <message>
        <source>checksum   %1</source>
        <translation>Prüfsumme  %1</translation>
    </message>
    <message>
        <source>sha256     %1</source>
        <translation>SHA-256    %1</translation>
    </message>
    <message>
        <source>DAMAGED    the build made it %1: updates are refused</source>
        <translation>BESCHÄDIGT der Build ergab %1: Aktualisierungen werden verweigert</translation>
    </message>
    <message>
        <source>version    %1</source>
        <translation>Version    %1</translation>
    </message>
    <message>
        <source>size       %1 bytes (%2 programmed)</source>
        <translation>Größe      %1 Bytes (%2 programmiert)</translation>
    </message>
    <message>
        <source>vendor IDs normal %1, loader %2, alternative %3</source>
        <translation>Hersteller-IDs normal %1, Loader %2, alternativ %3</translation>
    </message>
    <message>
        <source>loader</source>
        <translation>Loader</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>kein-Zugriff</translation>
    </message>
    <message>
        <source>No controller found.</source>
        <translation>Kein Controller gefunden.</translation>
    </message>
    <message>
        <source>A controller is present but cannot be opened. </source>
        <translation>Ein Controller ist vorhanden, lässt sich aber nicht öffnen. </translation>
    </message>
    <message>
        <source>dump %1%</source>
        <translation>Auslesen %1%</translation>
    </message>
    <message>
        <source>No controller in normal mode found. Plug one in and run the dump again.</source>
        <translation>Kein Controller im Normalmodus gefunden. Stecken Sie einen ein und starten Sie das Auslesen erneut.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT.</source>
        <translation>%1 Controller sind vorhanden (Ports %2): wählen Sie einen mit --port PORT.</translation>
    </message>
    <message>
        <source>The controller at port %1 cannot be opened. </source>
        <translation>Der Controller an Port %1 lässt sich nicht öffnen. </translation>
    </message>
    <message>
        <source>The controller at port %1 stopped answering during the dump; nothing was written. Plug it in again and run the dump again.</source>
        <translation>Der Controller an Port %1 antwortete während des Auslesens nicht mehr; nichts wurde geschrieben. Stecken Sie ihn neu ein und starten Sie das Auslesen erneut.</translation>
    </message>
    <message>
        <source>Cannot write the dump to %1: %2; any file there is as it was. Choose a regular file in a directory you can write to.</source>
        <translation>Das Auslesen kann nicht nach %1 geschrieben werden: %2; eine dort vorhandene Datei ist unverändert. Wählen Sie eine reguläre Datei in einem Verzeichnis, in das Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>%1 bytes from port %2 written to %3</source>
        <translation>%1 Bytes von Port %2 nach %3 geschrieben</translation>
    </message>
    <message>
        <source>keep block of %1 found in %2</source>
        <translation>Keep-Block von %1 gefunden in %2</translation>
    </message>
    <message>
        <source>The metrics cannot be served on %1.</source>
        <translation>Die Metriken können nicht auf %1 angeboten werden.</translation>
    </message>
    <message>
        <source>The result of port %1 is not in the results file %2: %3. The update goes on; free the disk or choose another --results file for the next run.</source>
        <translation>Das Ergebnis von Port %1 steht nicht in der Ergebnisdatei %2: %3. Die Aktualisierung läuft weiter; schaffen Sie Platz auf dem Datenträger oder wählen Sie für den nächsten Lauf eine andere --results-Datei.</translation>
    </message>
    <message>
        <source>Hung up: the running updates go on to their end, then the program stops.</source>
        <translation>Aufgelegt: die laufenden Aktualisierungen laufen bis zu ihrem Ende, dann endet das Programm.</translation>
    </message>
    <message>
        <source>Hung up.</source>
        <translation>Aufgelegt.</translation>
    </message>
    <message>
        <source>Interrupted: the running update goes on to its end (about %1 s), then the program stops. Press Ctrl-C again to stop at once.</source>
        <translation>Unterbrochen: die laufende Aktualisierung läuft bis zu ihrem Ende (etwa %1 s), dann endet das Programm. Drücken Sie erneut Strg-C, um sofort anzuhalten.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Unterbrochen.</translation>
    </message>
</context>
<context>
    <name>cli/exit_codes</name>
    <message>
        <source>Exit codes:
  0    every requested update done and verified (or nothing needed)
  1    an update failed (verify mismatch, time-out, unplug, write failure); dump could
       not write its file; journal could not read the journal folder
  2    bad usage
  3    no controller within --wait
  4    updated and reset, but the controller did not come back in normal mode in time
  5    a controller is present but cannot be opened (udev rules)
  6    keep block missing: the firmware is written, but the keep block read erased and
       no journal entry of this controller was restored (see &apos;journal&apos; and
       --keep-block-from)
  7    a controller was left alone: another program was updating it
  8    the firmware image built into the program is damaged: nothing was updated
  130  interrupted (Ctrl-C, SIGTERM or a hang-up), once the running updates ended
</source>
        <translation>Exit-Codes:
  0    jede verlangte Aktualisierung erledigt und geprüft (oder keine nötig)
  1    eine Aktualisierung schlug fehl (Prüfung abweichend, Zeitüberschreitung,
       abgezogen, Schreibfehler); dump konnte seine Datei nicht schreiben;
       journal konnte den Journal-Ordner nicht lesen
  2    falscher Aufruf
  3    kein Controller innerhalb von --wait
  4    aktualisiert und zurückgesetzt, aber der Controller kam nicht rechtzeitig im
       Normalmodus zurück
  5    ein Controller ist vorhanden, lässt sich aber nicht öffnen (udev-Regeln)
  6    Keep-Block fehlt: die Firmware ist geschrieben, aber der Keep-Block las sich
       gelöscht und kein Journaleintrag dieses Controllers wurde zurückgeschrieben
       (siehe &apos;journal&apos; und --keep-block-from)
  7    ein Controller wurde in Ruhe gelassen: ein anderes Programm aktualisierte ihn
  8    das eingebaute Firmware-Image ist beschädigt: nichts wurde aktualisiert
  130  unterbrochen (Strg-C, SIGTERM oder Auflegen), nachdem die laufenden
       Aktualisierungen endeten
</translation>
    </message>
    <message>
        <source>This is likely the udev rules: they are in place (%1) but gave this session no access; unplug and re-plug the controller. A session without a local seat needs the group rule (&quot;Remote and kiosk sessions&quot; in the building manual).</source>
        <translation>Das liegt wahrscheinlich an den udev-Regeln: sie sind vorhanden (%1), gaben dieser Sitzung aber keinen Zugriff; den Controller abziehen und neu einstecken. Eine Sitzung ohne lokalen Seat braucht die Gruppenregel („Remote and kiosk sessions“ im Handbuch building.md).</translation>
    </message>
    <message>
        <source>This is likely the udev rules: the package&apos;s are missing; put them back (%1), then unplug and re-plug the controller.</source>
        <translation>Das liegt wahrscheinlich an den udev-Regeln: die des Pakets fehlen; sie wiederherstellen (%1), dann den Controller abziehen und neu einstecken.</translation>
    </message>
    <message>
        <source>This is likely the udev rules: install them, in the source folder: %1; then unplug and re-plug the controller.</source>
        <translation>Das liegt wahrscheinlich an den udev-Regeln: sie installieren, im Quellordner: %1; dann den Controller abziehen und neu einstecken.</translation>
    </message>
</context>
<context>
    <name>cli/interrupts</name>
    <message>
        <source>Interrupted.
</source>
        <translation>Unterbrochen.
</translation>
    </message>
    <message>
        <source>Stopped at once: the controller stays in its loader and will be updated when the tool runs again.
</source>
        <translation>Sofort angehalten: der Controller bleibt in seinem Loader und wird beim nächsten Lauf des Programms aktualisiert.
</translation>
    </message>
</context>
<context>
    <name>cli/journal_command</name>
    <message>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation>ein symbolischer Link, nicht verfolgt</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>nicht lesbar (%1)</translation>
    </message>
    <message>
        <source>too large for an entry</source>
        <translation>zu groß für einen Eintrag</translation>
    </message>
    <message>
        <source>a save cut short, not a whole entry</source>
        <translation>ein abgebrochenes Speichern, kein ganzer Eintrag</translation>
    </message>
    <message>
        <source>not in the entry&apos;s form</source>
        <translation>nicht in der Form eines Eintrags</translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation>keine Journaldatei</translation>
    </message>
    <message>
        <source>%1  unreadable: %2</source>
        <translation>%1  unlesbar: %2</translation>
    </message>
    <message>
        <source>%1  port %2  loader %3  serial %4  saved %5  bytes %6</source>
        <translation>%1  Port %2  Loader %3  Seriennummer %4  gespeichert %5  Bytes %6</translation>
    </message>
    <message>
        <source>No set-aside copy waits for its unit</source>
        <translation>Keine beiseitegelegte Kopie wartet auf ihr Gerät</translation>
    </message>
    <message>
        <source>1 set-aside copy waits for its unit</source>
        <translation>1 beiseitegelegte Kopie wartet auf ihr Gerät</translation>
    </message>
    <message>
        <source>%1 set-aside copies wait for their unit</source>
        <translation>%1 beiseitegelegte Kopien warten auf ihr Gerät</translation>
    </message>
    <message>
        <source>; %1 retired</source>
        <translation>; %1 ausgemustert</translation>
    </message>
    <message>
        <source>The journal folder %1 cannot be read: %2. Its files may hold the only copy of a controller&apos;s keep block: make it a folder you can read (or run as the user who updated the controllers), then list it again.</source>
        <translation>Der Journal-Ordner %1 ist nicht lesbar: %2. Seine Dateien enthalten vielleicht die einzige Kopie des Keep-Blocks eines Controllers: machen Sie ihn für sich lesbar (oder arbeiten Sie als der Benutzer, der die Controller aktualisiert hat) und lassen Sie ihn dann erneut auflisten.</translation>
    </message>
    <message>
        <source>No journal entries in %1.</source>
        <translation>Keine Journaleinträge in %1.</translation>
    </message>
</context>
<context>
    <name>cli/main</name>
    <message>
        <source>quelmar-d115-cli: cannot serve the metrics on %1: %2. Choose another port with --metrics.
</source>
        <translation>quelmar-d115-cli: die Metriken können nicht auf %1 angeboten werden: %2. Wählen Sie mit --metrics einen anderen Port.
</translation>
    </message>
</context>
<context>
    <name>cli/options</name>
    <message>
        <source>every controller present: mode, IDs, port, firmware version</source>
        <translation>jeder vorhandene Controller: Modus, IDs, Port, Firmware-Version</translation>
    </message>
    <message>
        <source>the built-in image: checksum, SHA-256, version, size, vendor IDs</source>
        <translation>das eingebaute Image: Prüfsumme, SHA-256, Version, Größe, Hersteller-IDs</translation>
    </message>
    <message>
        <source>update a controller (or --all of them, or --loop)</source>
        <translation>einen Controller aktualisieren (oder mit --all alle, oder --loop)</translation>
    </message>
    <message>
        <source>read the controller&apos;s programmed memory into FILE</source>
        <translation>den programmierten Speicher des Controllers in DATEI lesen</translation>
    </message>
    <message>
        <source>every file of the keep-block journal&apos;s folder, for --keep-block-from, and how many set-aside copies wait for their unit</source>
        <translation>jede Datei im Ordner des Keep-Block-Journals, für --keep-block-from, und wie viele beiseitegelegte Kopien auf ihr Gerät warten</translation>
    </message>
    <message>
        <source>Usage: quelmar-d115-cli COMMAND [OPTIONS]
Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.

Commands:
</source>
        <translation>Aufruf: quelmar-d115-cli BEFEHL [OPTIONEN]
Firmware-Aktualisierung des Gamecontrollers QUELMAR D115, für Terminals und Skripte.

Befehle:
</translation>
    </message>
    <message>
        <source>
Options:
  --simulate[=SCENARIO]  Use simulated controllers instead of real devices.
  --trace FILE           Write every exchange with a claimed device to FILE.
  --trace-limit MIB      Rotate the trace at MIB mebibytes (default 64).
  --results FILE         Append each controller&apos;s result to FILE as a JSON line.
  --json                 One JSON object per line for every event.
  --quiet                Print the result line only.
  -h, --help             Show this help, or a command&apos;s with COMMAND --help.
  --version              Print the version.

&apos;quelmar-d115-cli COMMAND --help&apos; tells which options a command takes.

</source>
        <translation>
Optionen:
  --simulate[=SCENARIO]  Simulierte Controller statt echter Geräte verwenden.
  --trace FILE           Jeden Austausch mit einem belegten Gerät in FILE schreiben.
  --trace-limit MIB      Den Mitschnitt bei MIB Mebibyte rotieren (Vorgabe 64).
  --results FILE         Das Ergebnis jedes Controllers als JSON-Zeile an FILE anhängen.
  --json                 Ein JSON-Objekt pro Zeile für jedes Ereignis.
  --quiet                Nur die Ergebniszeile ausgeben.
  -h, --help             Diese Hilfe zeigen, oder die eines Befehls mit BEFEHL --help.
  --version              Die Version ausgeben.

&apos;quelmar-d115-cli BEFEHL --help&apos; nennt die Optionen eines Befehls.

</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Simulierte Controller statt echter Geräte verwenden. SCENARIO ist NAME[,count=N][,unit=K][,speed=S]: NAME ist eines von %1 (Vorgabe: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Jeden Austausch mit einem belegten Gerät in FILE schreiben.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line, synced before it is shown.</source>
        <translation>Das Ergebnis jedes Controllers als eine JSON-Zeile an FILE anhängen, auf die Platte gebracht, bevor es gezeigt wird.</translation>
    </message>
    <message>
        <source>One JSON object per line for every event.</source>
        <translation>Ein JSON-Objekt pro Zeile für jedes Ereignis.</translation>
    </message>
    <message>
        <source>Print the result line only.</source>
        <translation>Nur die Ergebniszeile ausgeben.</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>Nichts außer Fehlern ausgeben.</translation>
    </message>
    <message>
        <source>The controller at this USB port (as &apos;list&apos; shows it).</source>
        <translation>Der Controller an diesem USB-Port (wie &apos;list&apos; ihn zeigt).</translation>
    </message>
    <message>
        <source>With no controller present, wait up to SECONDS for one: a whole number from 0 to %1 (default 0); --wait alone waits for ever.</source>
        <translation>Ohne vorhandenen Controller bis zu SECONDS Sekunden auf einen warten: eine ganze Zahl von 0 bis %1 (Vorgabe 0); --wait allein wartet unbegrenzt.</translation>
    </message>
    <message>
        <source>Update every controller present at the same time.</source>
        <translation>Alle vorhandenen Controller gleichzeitig aktualisieren.</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in, until interrupted.</source>
        <translation>Jeden Controller aktualisieren, sobald er eingesteckt wird, bis zur Unterbrechung.</translation>
    </message>
    <message>
        <source>Update also a controller that already runs the image&apos;s version.</source>
        <translation>Auch einen Controller aktualisieren, der schon die Version des Images hat.</translation>
    </message>
    <message>
        <source>Write the keep block of the journal file NAME (as &apos;journal&apos; lists it) onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Den Keep-Block der Journaldatei NAME (wie &apos;journal&apos; sie auflistet) auf den Controller an --port schreiben, dessen Keep-Block gelöscht gelesen werden muss; aktualisiert ihn auch, wenn er schon die Version des Images hat.</translation>
    </message>
    <message>
        <source>Write the keep block recorded for the controller with the serial number SERIAL (as on its label), found in the journal or in the --records files, onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Den Keep-Block, der für den Controller mit der Seriennummer SERIAL (wie auf seinem Etikett) im Journal oder in den --records-Dateien steht, auf den Controller an --port schreiben, dessen Keep-Block gelöscht gelesen werden muss; aktualisiert ihn auch, wenn er schon die Version des Images hat.</translation>
    </message>
    <message>
        <source>With --keep-block-for: results files (of any station) to search too; --records may be given more than once, and the names after it are records files as well.</source>
        <translation>Mit --keep-block-for: Ergebnisdateien (beliebiger Stationen), die auch durchsucht werden; --records darf mehrfach angegeben werden, und die Namen danach sind ebenfalls Ergebnisdateien.</translation>
    </message>
    <message>
        <source>Where the 14,336 bytes go.</source>
        <translation>Wohin die 14.336 Bytes kommen.</translation>
    </message>
    <message>
        <source>
While any update runs, sleep and shutdown are held off (a logind inhibitor lock
that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)
is taken like SIGTERM: the running updates end first. When the reader of stdout
goes away, only the output stops.
</source>
        <translation>
Solange eine Aktualisierung läuft, werden Ruhezustand und Herunterfahren
aufgehalten (eine logind-Sperre, die die USB-Ports nennt) und freigegeben, wenn
die letzte endet. Ein Auflegen (SIGHUP) gilt wie SIGTERM: die laufenden
Aktualisierungen enden zuerst. Geht der Leser von stdout weg, endet nur die
Ausgabe.
</translation>
    </message>
    <message>
        <source>No command given. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>Kein Befehl angegeben. &apos;quelmar-d115-cli --help&apos; zeigt die Liste der Befehle.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>Unbekannter Befehl &apos;%1&apos;. &apos;quelmar-d115-cli --help&apos; zeigt die Liste der Befehle.</translation>
    </message>
    <message>
        <source>Run &apos;quelmar-d115-cli %1 --help&apos;.</source>
        <translation>Siehe &apos;quelmar-d115-cli %1 --help&apos;.</translation>
    </message>
    <message>
        <source>dump needs exactly one FILE to write to.</source>
        <translation>dump braucht genau eine DATEI zum Schreiben.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. Run &apos;quelmar-d115-cli %2 --help&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;. Siehe &apos;quelmar-d115-cli %2 --help&apos;.</translation>
    </message>
    <message>
        <source>--%1 is given more than once. %2</source>
        <translation>--%1 ist mehrfach angegeben. %2</translation>
    </message>
    <message>
        <source>--wait is given more than once. %1</source>
        <translation>--wait ist mehrfach angegeben. %1</translation>
    </message>
    <message>
        <source>--trace needs a file name.</source>
        <translation>--trace braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE.</source>
        <translation>--trace-limit braucht --trace FILE.</translation>
    </message>
    <message>
        <source>--port needs a port as &apos;list&apos; shows it, e.g. 1-2.3.</source>
        <translation>--port braucht einen Port, wie &apos;list&apos; ihn zeigt, z. B. 1-2.3.</translation>
    </message>
    <message>
        <source>--results needs a file name.</source>
        <translation>--results braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--wait takes a whole number of seconds from 0 to %1, not &apos;%2&apos;; --wait alone waits for ever.</source>
        <translation>--wait nimmt eine ganze Zahl Sekunden von 0 bis %1, nicht &apos;%2&apos;; --wait allein wartet unbegrenzt.</translation>
    </message>
    <message>
        <source>--json and --quiet cannot be used together.</source>
        <translation>--json und --quiet gehen nicht zusammen.</translation>
    </message>
    <message>
        <source>--all and --port cannot be used together.</source>
        <translation>--all und --port gehen nicht zusammen.</translation>
    </message>
    <message>
        <source>--wait and --loop cannot be used together: --loop waits until it is stopped.</source>
        <translation>--wait und --loop gehen nicht zusammen: --loop wartet, bis es angehalten wird.</translation>
    </message>
    <message>
        <source>--keep-block-from needs --port PORT, and no --loop.</source>
        <translation>--keep-block-from braucht --port PORT und kein --loop.</translation>
    </message>
    <message>
        <source>--keep-block-from needs a NAME as &apos;journal&apos; lists it.</source>
        <translation>--keep-block-from braucht einen NAME, wie &apos;journal&apos; ihn auflistet.</translation>
    </message>
    <message>
        <source>--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.</source>
        <translation>--keep-block-for braucht --port PORT und weder --loop noch --keep-block-from.</translation>
    </message>
    <message>
        <source>--keep-block-for needs the serial number on the controller&apos;s label.</source>
        <translation>--keep-block-for braucht die Seriennummer vom Etikett des Controllers.</translation>
    </message>
    <message>
        <source>--records needs --keep-block-for SERIAL.</source>
        <translation>--records braucht --keep-block-for SERIAL.</translation>
    </message>
    <message>
        <source>--records needs a file name.</source>
        <translation>--records braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--metrics needs --loop: it serves a line&apos;s metrics.</source>
        <translation>--metrics braucht --loop: es bietet die Metriken einer Linie an.</translation>
    </message>
</context>
<context>
    <name>cli/reporter</name>
    <message>
        <source>  %1 s left</source>
        <translation>  noch %1 s</translation>
    </message>
    <message>
        <source>%1: %2 controller %3%4</source>
        <translation>%1: Controller (%2) %3%4</translation>
    </message>
    <message>
        <source>, firmware %1</source>
        <translation>, Firmware %1</translation>
    </message>
    <message>
        <source>%1: %2 %3%, %4 s left</source>
        <translation>%1: %2 %3%, noch %4 s</translation>
    </message>
    <message>
        <source>%1: back in normal mode with firmware %2</source>
        <translation>%1: zurück im Normalmodus mit Firmware %2</translation>
    </message>
    <message>
        <source> (journal entry kept as %1)</source>
        <translation> (Journaleintrag aufbewahrt als %1)</translation>
    </message>
    <message>
        <source>, %1 keep-block-missing</source>
        <translation>, %1 Keep-Block-fehlt</translation>
    </message>
    <message>
        <source>, %1 busy</source>
        <translation>, %1 belegt</translation>
    </message>
    <message>
        <source>tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, %6 no-access%7 in %8 s</source>
        <translation>Bilanz: %1 Geräte: %2 ok, %3 aktuell, %4 fehlgeschlagen, %5 nicht-zurück, %6 kein-Zugriff%7 in %8 s</translation>
    </message>
</context>
<context>
    <name>cli/run_files</name>
    <message>
        <source>Choose a regular file in a directory you can write to.</source>
        <translation>Wählen Sie eine reguläre Datei in einem Verzeichnis, in das Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the trace to %1: %2. %3</source>
        <translation>quelmar-d115-cli: der Mitschnitt kann nicht nach %1 geschrieben werden: %2. %3</translation>
    </message>
    <message>
        <source>Cannot write the results to %1: %2. %3</source>
        <translation>Die Ergebnisse können nicht nach %1 geschrieben werden: %2. %3</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the dump to %1: %2. %3</source>
        <translation>quelmar-d115-cli: das Auslesen kann nicht nach %1 geschrieben werden: %2. %3</translation>
    </message>
    <message>
        <source>Cannot use %1: %2. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>%1 ist nicht verwendbar: %2. &apos;quelmar-d115-cli journal&apos; listet die Namen auf.</translation>
    </message>
    <message>
        <source>Cannot use %1: its keep block is erased, so it holds nothing to write back. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>%1 ist nicht verwendbar: sein Keep-Block ist gelöscht, es gibt also nichts zurückzuschreiben. &apos;quelmar-d115-cli journal&apos; listet die Namen auf.</translation>
    </message>
</context>
<context>
    <name>cli/update_report</name>
    <message>
        <source>loader</source>
        <translation>Loader</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Waiting for a controller...</source>
        <translation>Warte auf einen Controller...</translation>
    </message>
</context>
<context>
    <name>cli/update_words</name>
    <message>
        <source>a report could not be sent</source>
        <translation>ein Report konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>the controller was let go during a wait</source>
        <translation>der Controller wurde während einer Wartezeit freigegeben</translation>
    </message>
    <message>
        <source>a reply of only %1 bytes came</source>
        <translation>eine Antwort von nur %1 Bytes kam</translation>
    </message>
    <message>
        <source>the loader stopped answering</source>
        <translation>der Loader antwortete nicht mehr</translation>
    </message>
    <message>
        <source>the controller was unplugged</source>
        <translation>der Controller wurde abgezogen</translation>
    </message>
    <message>
        <source>a reply could not be read</source>
        <translation>eine Antwort konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the loader kept sending reports nobody asked for</source>
        <translation>der Loader sandte fortwährend Reports, nach denen niemand fragte</translation>
    </message>
    <message>
        <source>the loader did not answer WRITE within %1 s</source>
        <translation>der Loader beantwortete WRITE nicht innerhalb von %1 s</translation>
    </message>
    <message>
        <source>a byte read back differs from the image</source>
        <translation>ein zurückgelesenes Byte weicht vom Image ab</translation>
    </message>
    <message>
        <source>the keep block read differently each time</source>
        <translation>der Keep-Block las sich jedes Mal anders</translation>
    </message>
    <message>
        <source>its keep block is erased and its journal entry is unreadable (set aside as %1)</source>
        <translation>sein Keep-Block ist gelöscht und sein Journaleintrag unlesbar (beiseitegelegt als %1)</translation>
    </message>
    <message>
        <source>its keep block holds its own bytes, so the named entry was not written over them; nothing was erased</source>
        <translation>sein Keep-Block enthält seine eigenen Bytes, daher wurde der genannte Eintrag nicht darübergeschrieben; nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>the named keep block was read from another loader (%1), so it was not written; nothing was erased</source>
        <translation>der genannte Keep-Block wurde von einem anderen Loader gelesen (%1), daher wurde er nicht geschrieben; nichts wurde gelöscht</translation>
    </message>
    <message>
        <source>the </source>
        <translation>der Phase </translation>
    </message>
    <message>
        <source> of block %1 at %2</source>
        <translation> von Block %1 bei %2</translation>
    </message>
    <message>
        <source>the journal folder %1 cannot be written</source>
        <translation>der Journal-Ordner %1 ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>its old journal entry could not be moved aside (%1)</source>
        <translation>sein alter Journaleintrag konnte nicht beiseitegelegt werden (%1)</translation>
    </message>
    <message>
        <source>the journal could not be written (%1)</source>
        <translation>das Journal konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 stopped before anything was erased: %2. Make the journal folder writable (it is $XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then run the update again; the controller waits in its loader.</source>
        <translation>Die Aktualisierung des Controllers an Port %1 hielt an, bevor etwas gelöscht wurde: %2. Machen Sie den Journal-Ordner beschreibbar (er ist $XDG_STATE_HOME/quelmar-d115 oder ~/.local/state/quelmar-d115) und starten Sie die Aktualisierung erneut; der Controller wartet in seinem Loader.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>The controller at port %1 is being updated by %2; it was left alone. Let that update end, then run this one again if it is still needed.</source>
        <translation>Der Controller an Port %1 wird gerade von %2 aktualisiert; er wurde in Ruhe gelassen. Lassen Sie diese Aktualisierung enden und starten Sie diese hier erneut, falls noch nötig.</translation>
    </message>
    <message>
        <source>No journal entry here might hold them; if the controller failed on another port, under another user or on another PC, run the update there again.</source>
        <translation>Kein Journaleintrag hier kann sie enthalten; schlug der Controller an einem anderen Port, unter einem anderen Benutzer oder an einem anderen PC fehl, starten Sie die Aktualisierung dort erneut.</translation>
    </message>
    <message>
        <source>Journal entries that might hold them: %1.</source>
        <translation>Journaleinträge, die sie enthalten können: %1.</translation>
    </message>
    <message>
        <source>The controller at port %1 has its new firmware, but its keep block (serial number and calibration) was found erased and no journal entry of this controller was there to restore it. %2 &apos;quelmar-d115-cli journal&apos; lists them; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; writes one back, and &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; the one that the results FILE of the station where it failed holds for the serial number on its label.</source>
        <translation>Der Controller an Port %1 hat seine neue Firmware, aber sein Keep-Block (Seriennummer und Kalibrierung) wurde gelöscht vorgefunden, und kein Journaleintrag dieses Controllers war da, um ihn wiederherzustellen. %2 &apos;quelmar-d115-cli journal&apos; listet sie auf; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; schreibt einen zurück, und &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; den, den die Ergebnisdatei FILE der Station, an der er fehlschlug, für die Seriennummer auf seinem Etikett enthält.</translation>
    </message>
    <message>
        <source>The controller at port %1 is held by another program%2. Close it, then run the update again.</source>
        <translation>Der Controller an Port %1 ist von einem anderen Programm belegt%2. Schließen Sie es und starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>The controller at port %1 restarted into its loader, but the loader cannot be opened. </source>
        <translation>Der Controller an Port %1 startete in seinen Loader neu, aber der Loader lässt sich nicht öffnen. </translation>
    </message>
    <message>
        <source>The controller at port %1 came back but cannot be opened to read its version. </source>
        <translation>Der Controller an Port %1 kam zurück, lässt sich aber nicht öffnen, um seine Version zu lesen. </translation>
    </message>
    <message>
        <source>The controller at port %1 is present but cannot be opened. </source>
        <translation>Der Controller an Port %1 ist vorhanden, lässt sich aber nicht öffnen. </translation>
    </message>
    <message>
        <source>keep block restored from the journal</source>
        <translation>Keep-Block aus dem Journal wiederhergestellt</translation>
    </message>
    <message>
        <source>keep block found erased and no journal entry of this controller to restore it from: written as read, so it is missing</source>
        <translation>Keep-Block gelöscht vorgefunden und kein Journaleintrag dieses Controllers zum Wiederherstellen: wie gelesen geschrieben, er fehlt also</translation>
    </message>
    <message>
        <source>journal entry unreadable: kept as %1</source>
        <translation>Journaleintrag unlesbar: aufbewahrt als %1</translation>
    </message>
    <message>
        <source>journal entry from another loader: kept as %1</source>
        <translation>Journaleintrag von einem anderen Loader: aufbewahrt als %1</translation>
    </message>
    <message>
        <source>journal entry of another serial number: kept as %1</source>
        <translation>Journaleintrag einer anderen Seriennummer: aufbewahrt als %1</translation>
    </message>
    <message>
        <source>journal entry holds other bytes than the ones named: kept as %1</source>
        <translation>Journaleintrag enthält andere Bytes als die genannten: aufbewahrt als %1</translation>
    </message>
    <message>
        <source>keep block differs from the journal: entry kept as %1</source>
        <translation>Keep-Block weicht vom Journal ab: Eintrag aufbewahrt als %1</translation>
    </message>
    <message>
        <source>a set-aside journal copy of this keep block is needless now: retired to %1</source>
        <translation>eine beiseitegelegte Journalkopie dieses Keep-Blocks ist nun unnötig: ausgemustert nach %1</translation>
    </message>
    <message>
        <source>already runs firmware %1; left alone (--force updates it anyway)</source>
        <translation>hat schon Firmware %1; in Ruhe gelassen (--force aktualisiert trotzdem)</translation>
    </message>
    <message>
        <source>The controller at port %1 was updated and reset but did not come back in normal mode within %2 s. Unplug it and plug it in again; &apos;quelmar-d115-cli list&apos; shows its version.</source>
        <translation>Der Controller an Port %1 wurde aktualisiert und zurückgesetzt, kam aber nicht innerhalb von %2 s im Normalmodus zurück. Ziehen Sie ihn ab und stecken Sie ihn neu ein; &apos;quelmar-d115-cli list&apos; zeigt seine Version.</translation>
    </message>
    <message>
        <source>The controller at port %1 did not restart into its loader within %2 s. Unplug it, plug it in again and run the update again.</source>
        <translation>Der Controller an Port %1 startete nicht innerhalb von %2 s in seinen Loader neu. Ziehen Sie ihn ab, stecken Sie ihn neu ein und starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>The controller at port %1 came back with firmware %2, not %3. Run the update again with --force.</source>
        <translation>Der Controller an Port %1 kam mit Firmware %2 zurück, nicht %3. Starten Sie die Aktualisierung erneut mit --force.</translation>
    </message>
    <message>
        <source>The controller at port %1 holds its own keep block (it does not read erased), so the named keep block was not written over it; nothing was erased.</source>
        <translation>Der Controller an Port %1 hat seinen eigenen Keep-Block (er liest sich nicht gelöscht), daher wurde der genannte Keep-Block nicht darübergeschrieben; nichts wurde gelöscht.</translation>
    </message>
    <message>
        <source>The named keep block was read from a loader of other IDs than the controller&apos;s at port %1 (%2), so it was not written; nothing was erased.</source>
        <translation>Der genannte Keep-Block wurde von einem Loader mit anderen IDs gelesen als denen des Controllers an Port %1 (%2), daher wurde er nicht geschrieben; nichts wurde gelöscht.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader, and its keep block is kept in %4: plug it into the same port (%1) and run the update again as the same user on this PC, which writes it back.</source>
        <translation>Die Aktualisierung des Controllers an Port %1 schlug in %2 fehl: %3. Er bleibt in seinem Loader, und sein Keep-Block ist in %4 aufbewahrt: stecken Sie ihn in denselben Port (%1) und starten Sie die Aktualisierung erneut als derselbe Benutzer an diesem PC; das schreibt ihn zurück.</translation>
    </message>
    <message>
        <source> On another PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, with a copy of this results file, writes it back.</source>
        <translation> An einem anderen PC schreibt &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos; mit einer Kopie dieser Ergebnisdatei ihn zurück.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader: plug it in again and run the update again.</source>
        <translation>Die Aktualisierung des Controllers an Port %1 schlug in %2 fehl: %3. Er bleibt in seinem Loader: stecken Sie ihn neu ein und starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT, or update them all with --all.</source>
        <translation>%1 Controller sind vorhanden (Ports %2): wählen Sie einen mit --port PORT, oder aktualisieren Sie alle mit --all.</translation>
    </message>
    <message>
        <source>No controller found. Plug one in, or give it time with --wait SECONDS.</source>
        <translation>Kein Controller gefunden. Stecken Sie einen ein, oder geben Sie ihm Zeit mit --wait SECONDS.</translation>
    </message>
    <message>
        <source>No controller was plugged in within %1 s. Check the cable and the hub, or wait longer with --wait.</source>
        <translation>Innerhalb von %1 s wurde kein Controller eingesteckt. Prüfen Sie Kabel und Hub, oder warten Sie länger mit --wait.</translation>
    </message>
    <message>
        <source>the controller %1</source>
        <translation>den Controller %1</translation>
    </message>
    <message>
        <source>No keep block of %1 is recorded in the journal (%2) or in the --records files given: name the results files of the station where it failed with --records FILE.</source>
        <translation>Für %1 ist kein Keep-Block im Journal (%2) oder in den angegebenen --records-Dateien verzeichnet: nennen Sie mit --records FILE die Ergebnisdateien der Station, an der er fehlschlug.</translation>
    </message>
    <message>
        <source>Different keep blocks are recorded for %1 (%2), so none was written: name only the records of the station where it failed with --records, or one journal file with --keep-block-from NAME.</source>
        <translation>Für %1 sind verschiedene Keep-Blöcke verzeichnet (%2), daher wurde keiner geschrieben: nennen Sie mit --records nur die Ergebnisse der Station, an der er fehlschlug, oder mit --keep-block-from NAME eine Journaldatei.</translation>
    </message>
    <message>
        <source>The keep block recorded for %1 (%2) is erased itself, so it holds nothing to write back: name the records of the station where it failed first with --records.</source>
        <translation>Der für %1 verzeichnete Keep-Block (%2) ist selbst gelöscht, enthält also nichts zum Zurückschreiben: nennen Sie mit --records zuerst die Ergebnisse der Station, an der er fehlschlug.</translation>
    </message>
    <message>
        <source>Cannot read the records file %1: %2. Name regular files with --records.</source>
        <translation>Die Ergebnisdatei %1 ist nicht lesbar: %2. Nennen Sie mit --records reguläre Dateien.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>der Systembus ist nicht erreichbar</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind verweigerte die Sperre</translation>
    </message>
    <message>
        <source>sleep is not held off: %1</source>
        <translation>Ruhezustand wird nicht aufgehalten: %1</translation>
    </message>
    <message>
        <source>The firmware image built into this program is damaged: its SHA-256 is %1, where the build made it %2. No controller is updated; install the program again.</source>
        <translation>Das in dieses Programm eingebaute Firmware-Image ist beschädigt: sein SHA-256 ist %1, der Build ergab %2. Kein Controller wird aktualisiert; installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>The controller at port %1 was unplugged before it could be opened. Plug it in again to update it.</source>
        <translation>Der Controller an Port %1 wurde abgezogen, bevor er geöffnet werden konnte. Zum Aktualisieren wieder einstecken.</translation>
    </message>
</context>
<context>
    <name>launch/close_on_stop</name>
    <message>
        <source>: interrupted.
</source>
        <translation>: unterbrochen.
</translation>
    </message>
</context>
<context>
    <name>launch/engine_words</name>
    <message>
        <source>write failed</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>device released during a wait</source>
        <translation>Gerät während einer Wartezeit freigegeben</translation>
    </message>
    <message>
        <source>short reply: %1 bytes</source>
        <translation>kurze Antwort: %1 Bytes</translation>
    </message>
    <message>
        <source>loader stopped answering</source>
        <translation>Loader antwortet nicht mehr</translation>
    </message>
    <message>
        <source>device gone</source>
        <translation>Gerät weg</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>Lesen fehlgeschlagen</translation>
    </message>
    <message>
        <source>loader sends reports unasked</source>
        <translation>Loader sendet ungefragt Reports</translation>
    </message>
    <message>
        <source>no echo within %1 s of WRITE</source>
        <translation>kein Echo innerhalb von %1 s nach WRITE</translation>
    </message>
    <message>
        <source>byte differs</source>
        <translation>Byte weicht ab</translation>
    </message>
    <message>
        <source>keep block reads differ</source>
        <translation>Keep-Block liest sich verschieden</translation>
    </message>
    <message>
        <source>journal folder cannot be written</source>
        <translation>Journal-Ordner nicht beschreibbar</translation>
    </message>
    <message>
        <source>journal entry not set aside</source>
        <translation>Journaleintrag nicht beiseitegelegt</translation>
    </message>
    <message>
        <source>keep block erased and its journal entry unreadable, kept as</source>
        <translation>Keep-Block gelöscht und sein Journaleintrag unlesbar, aufbewahrt als</translation>
    </message>
    <message>
        <source>journal not written</source>
        <translation>Journal nicht geschrieben</translation>
    </message>
    <message>
        <source>keep block not erased: named entry not written</source>
        <translation>Keep-Block nicht gelöscht: genannter Eintrag nicht geschrieben</translation>
    </message>
    <message>
        <source>named keep block read from another loader</source>
        <translation>genannter Keep-Block von einem anderen Loader gelesen</translation>
    </message>
    <message>
        <source>did not restart into its loader</source>
        <translation>nicht in seinen Loader neu gestartet</translation>
    </message>
    <message>
        <source>came back with another version</source>
        <translation>mit einer anderen Version zurückgekommen</translation>
    </message>
    <message>
        <source>gone before it could be opened</source>
        <translation>weg, bevor er geöffnet werden konnte</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>keep block</source>
        <translation>Keep-Block</translation>
    </message>
    <message>
        <source>erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>dump</source>
        <translation>Auslesen</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>up-to-date</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>not-back</source>
        <translation>nicht-zurück</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>kein-Zugriff</translation>
    </message>
    <message>
        <source>keep-block-missing</source>
        <translation>Keep-Block-fehlt</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>belegt</translation>
    </message>
</context>
<context>
    <name>launch/metrics_option</name>
    <message>
        <source>Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is an IP address (default 127.0.0.1, loopback only).</source>
        <translation>Prometheus-Metriken auf http://ADDRESS:PORT/metrics anbieten; ADDRESS ist eine IP-Adresse (Vorgabe 127.0.0.1, nur Loopback).</translation>
    </message>
    <message>
        <source>--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP address such as 0.0.0.0 or [::1] where one is given, not &apos;%1&apos;</source>
        <translation>--metrics nimmt [ADDRESS:]PORT: einen Port von 1 bis 65535, nach einer IP-Adresse wie 0.0.0.0 oder [::1], falls eine angegeben ist, nicht &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>launch/simulate_option</name>
    <message>
        <source>count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for &apos;line&apos;, which runs until stopped with a new controller on each port MS after the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 to 100, default %5), seed=N; race=N (1 and up) for a device list that races as a real one, its timing drawn from N; unit only for a scenario with a fault (not &apos;line&apos;), and none of these for &apos;absent&apos;</source>
        <translation>count=N (1 bis %1), unit=K (1 bis N), speed=S (1 bis %2); für &apos;line&apos;, das bis zum Anhalten läuft, mit einem neuen Controller an jedem Port MS nach dem Abziehen des letzten: gap=MS (0 bis %3, Vorgabe %4), faults=P (Prozent, 0 bis 100, Vorgabe %5), seed=N; race=N (ab 1) für eine Geräteliste mit Wettläufen wie eine echte, ihr Timing aus N gezogen; unit nur für ein Szenario mit Fehler (nicht &apos;line&apos;), und nichts davon für &apos;absent&apos;</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Unknown scenario &apos;%1&apos;; known scenarios: %2</source>
        <translation>Unbekanntes Szenario &apos;%1&apos;; bekannte Szenarien: %2</translation>
    </message>
    <message>
        <source>an empty option (a comma too many); options are %1</source>
        <translation>eine leere Option (ein Komma zu viel); Optionen sind %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; options are %2</source>
        <translation>unbekannte Option &apos;%1&apos;; Optionen sind %2</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation>%1 muss %2 bis %3 sein</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist doppelt angegeben</translation>
    </message>
    <message>
        <source>%1 is not an option of &apos;%2&apos;, which takes %3</source>
        <translation>%1 ist keine Option von &apos;%2&apos;, das %3 nimmt</translation>
    </message>
    <message>
        <source>unit must be %1 to the count (%2)</source>
        <translation>unit muss %1 bis zur Anzahl (%2) sein</translation>
    </message>
    <message>
        <source>In scenario &apos;%1&apos;: %2</source>
        <translation>Im Szenario &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>launch/trace_option</name>
    <message>
        <source>Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing an older one) and a new FILE starts (1 to %1; default %2).</source>
        <translation>Den Mitschnitt unter MIB Mebibyte halten: FILE wird dann zu FILE.1 (ersetzt ein älteres) und ein neues FILE beginnt (1 bis %1; Vorgabe %2).</translation>
    </message>
    <message>
        <source>--trace-limit takes a whole number of MiB from 1 to %1, not &apos;%2&apos;</source>
        <translation>--trace-limit nimmt eine ganze Zahl MiB von 1 bis %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The trace %1 is incomplete: %2. The update goes on without it.</source>
        <translation>Der Mitschnitt %1 ist unvollständig: %2. Die Aktualisierung läuft ohne ihn weiter.</translation>
    </message>
</context>
<context>
    <name>launch/window_options</name>
    <message>
        <source>%1: cannot write the trace to %2: %3
</source>
        <translation>%1: der Mitschnitt kann nicht nach %2 geschrieben werden: %3
</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Simulierte Controller statt echter Geräte verwenden. SCENARIO ist NAME[,count=N][,unit=K][,speed=S]: NAME ist eines von %1 (Vorgabe: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Jeden Austausch mit einem belegten Gerät in FILE schreiben.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line (default: results-DATE.jsonl in the state folder).</source>
        <translation>Das Ergebnis jedes Controllers als eine JSON-Zeile an FILE anhängen (Vorgabe: results-DATE.jsonl im Zustandsordner).</translation>
    </message>
    <message>
        <source>Unexpected argument: %1 (a scenario is given as --simulate=SCENARIO)</source>
        <translation>Unerwartetes Argument: %1 (ein Szenario wird als --simulate=SCENARIO angegeben)</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 ist mehrfach angegeben</translation>
    </message>
    <message>
        <source>--trace needs a file name</source>
        <translation>--trace braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--results needs a file name</source>
        <translation>--results braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE</source>
        <translation>--trace-limit braucht --trace FILE</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: die Ergebnisse können nicht nach %2 geschrieben werden: %3
</translation>
    </message>
    <message>
        <source>Name the shift&apos;s operator in every record the station writes (New shift changes it).</source>
        <translation>Nennt den Bediener der Schicht in jedem Datensatz, den die Station schreibt („Neue Schicht“ ändert ihn).</translation>
    </message>
    <message>
        <source>Name the shift&apos;s lot in every record likewise.</source>
        <translation>Nennt ebenso das Los der Schicht in jedem Datensatz.</translation>
    </message>
    <message>
        <source>Name the shift&apos;s work order in every record likewise.</source>
        <translation>Nennt ebenso den Arbeitsauftrag der Schicht in jedem Datensatz.</translation>
    </message>
</context>
<context>
    <name>sequence/window_words</name>
    <message>
        <source>reading the keep block</source>
        <translation>Lesen des Keep-Blocks</translation>
    </message>
    <message>
        <source>erasing</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>resetting</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>restarting</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>reading the memory</source>
        <translation>Lesen des Speichers</translation>
    </message>
    <message>
        <source>Busy: another program is updating this controller</source>
        <translation>Belegt: ein anderes Programm aktualisiert diesen Controller</translation>
    </message>
    <message>
        <source>Busy: %1 (pid %2) is updating this controller</source>
        <translation>Belegt: %1 (PID %2) aktualisiert diesen Controller</translation>
    </message>
    <message>
        <source>Controller did not restart into its loader: re-plug it, then press DOWNLOAD again</source>
        <translation>Controller startete nicht in seinen Loader neu: neu einstecken, dann erneut DOWNLOAD drücken</translation>
    </message>
    <message>
        <source>No access to the controller: install the udev rules</source>
        <translation>Kein Zugriff auf den Controller: udev-Regeln installieren</translation>
    </message>
    <message>
        <source>Firmware written, but the keep block was found erased and no journal entry of this controller was found: its serial number and calibration are missing. &apos;quelmar-d115-cli journal&apos; lists the entries; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; writes one back.</source>
        <translation>Firmware geschrieben, aber der Keep-Block wurde gelöscht vorgefunden und kein Journaleintrag dieses Controllers gefunden: Seriennummer und Kalibrierung fehlen. &apos;quelmar-d115-cli journal&apos; listet die Einträge auf; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; schreibt einen zurück.</translation>
    </message>
    <message>
        <source>Update failed while %1</source>
        <translation>Aktualisierung fehlgeschlagen beim %1</translation>
    </message>
    <message>
        <source>, block %1 at 0x%2</source>
        <translation>, Block %1 bei 0x%2</translation>
    </message>
    <message>
        <source>. Its keep block is saved: unplug and re-plug the controller to update it again.</source>
        <translation>. Sein Keep-Block ist gesichert: den Controller abziehen und neu einstecken, um ihn erneut zu aktualisieren.</translation>
    </message>
    <message>
        <source>. Unplug and re-plug the controller to try again.</source>
        <translation>. Den Controller abziehen und neu einstecken, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>Firmware image in this program damaged: install the program again</source>
        <translation>Firmware-Image in diesem Programm beschädigt: das Programm neu installieren</translation>
    </message>
</context>
<context>
    <name>station/failure_panel</name>
    <message>
        <source>Acknowledge the selected open failure, or the oldest (Alt+A); Enter on a tile acknowledges its port&apos;s</source>
        <translation>Den gewählten offenen Fehler quittieren, sonst den ältesten (Alt+Q); Enter auf einer Kachel quittiert den ihres Ports</translation>
    </message>
    <message>
        <source>&amp;Acknowledge</source>
        <translation>&amp;Quittieren</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Quittieren</translation>
    </message>
    <message>
        <source>Open failures</source>
        <translation>Offene Fehler</translation>
    </message>
</context>
<context>
    <name>station/log_export</name>
    <message>
        <source>Cannot write %1: %2. Choose a file in a folder you can write to.</source>
        <translation>%1 kann nicht geschrieben werden: %2. Wählen Sie eine Datei in einem Ordner, in den Sie schreiben dürfen.</translation>
    </message>
</context>
<context>
    <name>station/log_table_model</name>
    <message>
        <source>, keep block restored</source>
        <translation>, Keep-Block wiederhergestellt</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>shift ended</source>
        <translation>Schicht beendet</translation>
    </message>
</context>
<context>
    <name>station/main</name>
    <message>
        <source>Results are not recorded: cannot write %1: %2.</source>
        <translation>Ergebnisse werden nicht aufgezeichnet: %1 ist nicht beschreibbar: %2.</translation>
    </message>
    <message>
        <source>Results are recorded in %1</source>
        <translation>Ergebnisse werden in %1 aufgezeichnet</translation>
    </message>
    <message>
        <source>The result of port %1 is not in %2: %3. The line goes on.</source>
        <translation>Das Ergebnis von Port %1 steht nicht in %2: %3. Die Linie läuft weiter.</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: die Ergebnisse können nicht nach %2 geschrieben werden: %3
</translation>
    </message>
    <message>
        <source>%1: cannot serve the metrics on %2: %3. Choose another port with --metrics.
</source>
        <translation>%1: die Metriken können nicht auf %2 angeboten werden: %3. Wählen Sie mit --metrics einen anderen Port.
</translation>
    </message>
    <message>
        <source>The metrics cannot be served.</source>
        <translation>Die Metriken können nicht angeboten werden.</translation>
    </message>
    <message>
        <source>%1: %2 cannot be used: %3
</source>
        <translation>%1: %2 ist nicht verwendbar: %3
</translation>
    </message>
</context>
<context>
    <name>station/new_shift_dialog</name>
    <message>
        <source>not set</source>
        <translation>nicht gesetzt</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Neue Schicht</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Work order</source>
        <translation>Arbeitsauftrag</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>&amp;Bediener:</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>&amp;Los:</translation>
    </message>
    <message>
        <source>&amp;Work order:</source>
        <translation>&amp;Arbeitsauftrag:</translation>
    </message>
    <message>
        <source>&amp;Start new shift</source>
        <translation>Neue Schicht &amp;beginnen</translation>
    </message>
    <message>
        <source>This shift ends: %1

Its summary goes into the log and the results file, and the counts start again. Updates under way go on.</source>
        <translation>Diese Schicht endet: %1

Ihre Zusammenfassung kommt ins Protokoll und in die Ergebnisdatei, und die Zählung beginnt von vorn. Laufende Aktualisierungen gehen weiter.</translation>
    </message>
</context>
<context>
    <name>station/port_table_model</name>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Need a hand</source>
        <translation>Eingriff nötig</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Ausbeute</translation>
    </message>
</context>
<context>
    <name>station/session_end</name>
    <message>
        <source>Stopped at once: the controllers being updated stay in their loaders and will be updated when they are run again.</source>
        <translation>Sofort angehalten: die Controller in Aktualisierung bleiben in ihren Loadern und werden beim nächsten Lauf aktualisiert.</translation>
    </message>
    <message>
        <source>quelmar-d115-station: the running updates go on to their end, then the station closes. Press Ctrl-C again to stop at once.
</source>
        <translation>quelmar-d115-station: die laufenden Aktualisierungen laufen bis zu ihrem Ende, dann schließt die Station. Drücken Sie erneut Strg-C, um sofort anzuhalten.
</translation>
    </message>
</context>
<context>
    <name>station/shift_panel</name>
    <message>
        <source>New s&amp;hift…</source>
        <translation>Neue Sc&amp;hicht…</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Neue Schicht</translation>
    </message>
    <message>
        <source>End this shift, record its summary and start the counts again (Alt+H)</source>
        <translation>Diese Schicht beenden, ihre Zusammenfassung festhalten und die Zählung neu beginnen (Alt+H)</translation>
    </message>
    <message>
        <source>Results by USB port this shift</source>
        <translation>Ergebnisse je USB-Port in dieser Schicht</translation>
    </message>
</context>
<context>
    <name>station/shift_words</name>
    <message>
        <source>1 unit</source>
        <translation>1 Gerät</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 Geräte</translation>
    </message>
    <message>
        <source>ok %1, up to date %2, failed %3, keep block missing %4, did not come back %5, not opened %6, busy %7</source>
        <translation>ok %1, aktuell %2, fehlgeschlagen %3, Keep-Block fehlt %4, nicht zurück %5, nicht geöffnet %6, belegt %7</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Bediener %1</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>Los %1</translation>
    </message>
    <message>
        <source>work order %1</source>
        <translation>Arbeitsauftrag %1</translation>
    </message>
    <message>
        <source>Shift since %1: %2, yield %3</source>
        <translation>Schicht seit %1: %2, Ausbeute %3</translation>
    </message>
    <message>
        <source>%1 to %2: %3, yield %4: %5</source>
        <translation>%1 bis %2: %3, Ausbeute %4: %5</translation>
    </message>
    <message>
        <source>Shift ended: %1, yield %2 (its summary is in the log). A new shift started at %3.</source>
        <translation>Schicht beendet: %1, Ausbeute %2 (ihre Zusammenfassung steht im Protokoll). Eine neue Schicht begann um %3.</translation>
    </message>
    <message>
        <source>The summary of the shift that ended is not in %1: %2.</source>
        <translation>Die Zusammenfassung der beendeten Schicht steht nicht in %1: %2.</translation>
    </message>
    <message>
        <source>not valid text</source>
        <translation>kein gültiger Text</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>holds a control character (U+%1)</source>
        <translation>enthält ein Steuerzeichen (U+%1)</translation>
    </message>
</context>
<context>
    <name>station/station_model</name>
    <message>
        <source>loader</source>
        <translation>Loader</translation>
    </message>
</context>
<context>
    <name>station/station_window</name>
    <message>
        <source>Controllers</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Controllers by USB port</source>
        <translation>Controller nach USB-Port</translation>
    </message>
    <message>
        <source>Firmware %1   checksum %2%3</source>
        <translation>Firmware %1   Prüfsumme %2%3</translation>
    </message>
    <message>
        <source>   DAMAGED</source>
        <translation>   BESCHÄDIGT</translation>
    </message>
    <message>
        <source>SHA-256 %1</source>
        <translation>SHA-256 %1</translation>
    </message>
    <message>
        <source>&amp;Start line</source>
        <translation>Linie &amp;starten</translation>
    </message>
    <message>
        <source>Start line</source>
        <translation>Linie starten</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in (Alt+S)</source>
        <translation>Jeden Controller aktualisieren, sobald er eingesteckt wird (Alt+S)</translation>
    </message>
    <message>
        <source>S&amp;top line</source>
        <translation>Linie s&amp;toppen</translation>
    </message>
    <message>
        <source>Stop line</source>
        <translation>Linie stoppen</translation>
    </message>
    <message>
        <source>Take no new controllers; running updates finish (Alt+T)</source>
        <translation>Keine neuen Controller annehmen; laufende Aktualisierungen laufen zu Ende (Alt+T)</translation>
    </message>
    <message>
        <source>&amp;Update all now</source>
        <translation>Alle jetzt akt&amp;ualisieren</translation>
    </message>
    <message>
        <source>Update all now</source>
        <translation>Alle jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Update the controllers plugged in now (Alt+U)</source>
        <translation>Die jetzt eingesteckten Controller aktualisieren (Alt+U)</translation>
    </message>
    <message>
        <source>Export log</source>
        <translation>Protokoll exportieren</translation>
    </message>
    <message>
        <source>Write the log as CSV or JSON lines (Alt+E)</source>
        <translation>Das Protokoll als CSV oder JSON-Zeilen schreiben (Alt+E)</translation>
    </message>
    <message>
        <source>Log of results</source>
        <translation>Protokoll der Ergebnisse</translation>
    </message>
    <message>
        <source>Line stopped</source>
        <translation>Linie gestoppt</translation>
    </message>
    <message>
        <source>Line running: plug controllers in</source>
        <translation>Linie läuft: Controller einstecken</translation>
    </message>
    <message>
        <source>Updating the controllers present</source>
        <translation>Aktualisiere die vorhandenen Controller</translation>
    </message>
    <message>
        <source>Stopping: no new controllers</source>
        <translation>Stoppt: keine neuen Controller</translation>
    </message>
    <message>
        <source> (%1 running)</source>
        <translation> (%1 laufen)</translation>
    </message>
    <message>
        <source>; closes when they end</source>
        <translation>; schließt, wenn sie enden</translation>
    </message>
    <message>
        <source>Export the log</source>
        <translation>Das Protokoll exportieren</translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON lines (*.jsonl)</source>
        <translation>CSV (*.csv);;JSON-Zeilen (*.jsonl)</translation>
    </message>
    <message>
        <source>The latest %1 of %2 results written to %3</source>
        <translation>Die neuesten %1 von %2 Ergebnissen nach %3 geschrieben</translation>
    </message>
    <message>
        <source>%1 results written to %2</source>
        <translation>%1 Ergebnisse nach %2 geschrieben</translation>
    </message>
    <message>
        <source>%1 running. Running updates are never cut: the window can close once they end (about %2 s).</source>
        <translation>%1. Laufende Aktualisierungen werden nie abgebrochen: das Fenster kann schließen, sobald sie enden (etwa %2 s).</translation>
    </message>
    <message>
        <source>One update is</source>
        <translation>Eine Aktualisierung läuft</translation>
    </message>
    <message>
        <source>%1 updates are</source>
        <translation>%1 Aktualisierungen laufen</translation>
    </message>
    <message>
        <source>&amp;Close when done</source>
        <translation>&amp;Schließen, wenn fertig</translation>
    </message>
    <message>
        <source>&amp;Keep open</source>
        <translation>&amp;Offen lassen</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>No update is</source>
        <translation>Keine Aktualisierung läuft</translation>
    </message>
    <message>
        <source>Only &amp;failures</source>
        <translation>Nur &amp;Fehler</translation>
    </message>
    <message>
        <source>Show only failures</source>
        <translation>Nur Fehler zeigen</translation>
    </message>
    <message>
        <source>Show only the results that need a hand in the log (Alt+F)</source>
        <translation>Im Protokoll nur die Ergebnisse zeigen, die einen Eingriff brauchen (Alt+F)</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Keep it</source>
        <translation>&amp;Behalten</translation>
    </message>
</context>
<context>
    <name>station/station_words</name>
    <message>
        <source>Keep block restored from the journal</source>
        <translation>Keep-Block aus dem Journal wiederhergestellt</translation>
    </message>
    <message>
        <source>Keep block found erased, none of this unit in the journal: written as read</source>
        <translation>Keep-Block gelöscht vorgefunden, keiner dieses Geräts im Journal: wie gelesen geschrieben</translation>
    </message>
    <message>
        <source>Old journal entry set aside as %1</source>
        <translation>Alter Journaleintrag beiseitegelegt als %1</translation>
    </message>
    <message>
        <source>Its set-aside keep block copy is needless now: retired to %1</source>
        <translation>Seine beiseitegelegte Keep-Block-Kopie ist nun unnötig: ausgemustert nach %1</translation>
    </message>
    <message>
        <source>Already runs firmware %1; left alone</source>
        <translation>Hat schon Firmware %1; in Ruhe gelassen</translation>
    </message>
    <message>
        <source>Journal folder %1 cannot be written: make it writable, then re-plug</source>
        <translation>Journal-Ordner %1 nicht beschreibbar: beschreibbar machen, dann neu einstecken</translation>
    </message>
    <message>
        <source>Journal not written (%1): make its folder writable, then re-plug</source>
        <translation>Journal nicht geschrieben (%1): seinen Ordner beschreibbar machen, dann neu einstecken</translation>
    </message>
    <message>
        <source>, block %1 at %2</source>
        <translation>, Block %1 bei %2</translation>
    </message>
    <message>
        <source> at %1</source>
        <translation> bei %1</translation>
    </message>
    <message>
        <source>, or on another PC with its results record (--keep-block-for %1)</source>
        <translation>, oder an einem anderen PC mit seinem Ergebnisdatensatz (--keep-block-for %1)</translation>
    </message>
    <message>
        <source>. Plug it into the same port and run again as the same user%1; its keep block is in %2</source>
        <translation>. In denselben Port stecken und erneut als derselbe Benutzer starten%1; sein Keep-Block ist in %2</translation>
    </message>
    <message>
        <source>no journal entry here might hold them</source>
        <translation>kein Journaleintrag hier kann sie enthalten</translation>
    </message>
    <message>
        <source>entries that might hold them: %1</source>
        <translation>Einträge, die sie enthalten können: %1</translation>
    </message>
    <message>
        <source>Updated, but its keep block was erased and no entry of this unit was found: serial number and calibration missing; %1</source>
        <translation>Aktualisiert, aber sein Keep-Block war gelöscht und kein Eintrag dieses Geräts wurde gefunden: Seriennummer und Kalibrierung fehlen; %1</translation>
    </message>
    <message>
        <source>Unplugged before it could be opened</source>
        <translation>Abgezogen, bevor es geöffnet werden konnte</translation>
    </message>
    <message>
        <source>Held by another program: close it, then re-plug</source>
        <translation>Von einem anderen Programm belegt: es schließen, dann neu einstecken</translation>
    </message>
    <message>
        <source>Held by %1: close it, then re-plug</source>
        <translation>Von %1 belegt: es schließen, dann neu einstecken</translation>
    </message>
    <message>
        <source>Another program is updating it; left alone</source>
        <translation>Ein anderes Programm aktualisiert es; in Ruhe gelassen</translation>
    </message>
    <message>
        <source>%1 (pid %2) is updating it; left alone</source>
        <translation>%1 (PID %2) aktualisiert es; in Ruhe gelassen</translation>
    </message>
    <message>
        <source>Journal: its folder cannot be read, so the copies set aside there cannot be counted (quelmar-d115-cli journal says why)</source>
        <translation>Journal: sein Ordner ist nicht lesbar, die dort beiseitegelegten Kopien lassen sich nicht zählen (quelmar-d115-cli journal sagt, warum)</translation>
    </message>
    <message>
        <source>Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal lists it)</source>
        <translation>Journal: 1 beiseitegelegte Kopie wartet auf ihr Gerät (quelmar-d115-cli journal listet sie auf)</translation>
    </message>
    <message>
        <source>Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli journal lists them)</source>
        <translation>Journal: %1 beiseitegelegte Kopien warten auf ihr Gerät (quelmar-d115-cli journal listet sie auf)</translation>
    </message>
    <message>
        <source>No controller is plugged in. Plug controllers in and press Update all now, or start the line.</source>
        <translation>Kein Controller ist eingesteckt. Controller einstecken und „Alle jetzt aktualisieren“ drücken, oder die Linie starten.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>der Systembus ist nicht erreichbar</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind verweigerte die Sperre</translation>
    </message>
    <message>
        <source>Sleep is not held off: %1. Keep the computer awake until the updates end.</source>
        <translation>Ruhezustand wird nicht aufgehalten: %1. Halten Sie den Rechner wach, bis die Aktualisierungen enden.</translation>
    </message>
    <message>
        <source>The firmware image built into this station is damaged (SHA-256 %1, built as %2): no update starts. Install the program again.</source>
        <translation>Das in diese Station eingebaute Firmware-Image ist beschädigt (SHA-256 %1, gebaut als %2): keine Aktualisierung startet. Installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Cannot be opened, though the udev rules are in place (%1): re-plug it; a session without a local seat needs the group rule (docs/building.md, remote and kiosk sessions)</source>
        <translation>Kann nicht geöffnet werden, obwohl die udev-Regeln vorhanden sind (%1): neu einstecken; eine Sitzung ohne lokalen Seat braucht die Gruppenregel (docs/building.md, remote and kiosk sessions)</translation>
    </message>
    <message>
        <source>Cannot be opened: the package&apos;s udev rules are missing; put them back (%1), then re-plug it</source>
        <translation>Kann nicht geöffnet werden: die udev-Regeln des Pakets fehlen; sie wiederherstellen (%1), dann neu einstecken</translation>
    </message>
    <message>
        <source>Cannot be opened: the udev rules are not installed; in the source folder run %1, then re-plug it</source>
        <translation>Kann nicht geöffnet werden: die udev-Regeln sind nicht installiert; im Quellordner %1 ausführen, dann neu einstecken</translation>
    </message>
    <message>
        <source>%1 per hour</source>
        <translation>%1 pro Stunde</translation>
    </message>
    <message>
        <source>- per hour</source>
        <translation>- pro Stunde</translation>
    </message>
    <message>
        <source>Units %1   OK %2   up to date %3   %4</source>
        <translation>Geräte %1   OK %2   aktuell %3   %4</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>fehlgeschlagen %1</translation>
    </message>
    <message>
        <source>keep block missing %1</source>
        <translation>Keep-Block fehlt %1</translation>
    </message>
    <message>
        <source>did not come back %1</source>
        <translation>nicht zurück %1</translation>
    </message>
    <message>
        <source>not opened %1</source>
        <translation>nicht geöffnet %1</translation>
    </message>
    <message>
        <source>busy %1</source>
        <translation>belegt %1</translation>
    </message>
    <message>
        <source>Needs a hand: none</source>
        <translation>Eingriff nötig: keiner</translation>
    </message>
    <message>
        <source>Needs a hand: %1</source>
        <translation>Eingriff nötig: %1</translation>
    </message>
    <message>
        <source>OPEN FAILURE: %1 at %2</source>
        <translation>OFFENER FEHLER: %1 um %2</translation>
    </message>
    <message>
        <source>%1 OPEN FAILURES, latest: %2 at %3</source>
        <translation>%1 OFFENE FEHLER, zuletzt: %2 um %3</translation>
    </message>
    <message>
        <source>Open failures: none</source>
        <translation>Offene Fehler: keine</translation>
    </message>
    <message>
        <source>Open failures: %1</source>
        <translation>Offene Fehler: %1</translation>
    </message>
    <message>
        <source>%1   Port %2   %3</source>
        <translation>%1   Port %2   %3</translation>
    </message>
    <message>
        <source>failure acknowledged</source>
        <translation>Fehler quittiert</translation>
    </message>
    <message>
        <source>%1 failures acknowledged</source>
        <translation>%1 Fehler quittiert</translation>
    </message>
    <message>
        <source>no open failure left</source>
        <translation>kein offener Fehler mehr</translation>
    </message>
    <message>
        <source>1 open failure left</source>
        <translation>noch 1 offener Fehler</translation>
    </message>
    <message>
        <source>%1 open failures left</source>
        <translation>noch %1 offene Fehler</translation>
    </message>
    <message>
        <source>Port %1: %2; %3.</source>
        <translation>Port %1: %2; %3.</translation>
    </message>
    <message>
        <source>%1 is there already, perhaps an earlier export. Replace it?</source>
        <translation>%1 gibt es schon, vielleicht von einem früheren Export. Ersetzen?</translation>
    </message>
    <message>
        <source>Nothing exported: %1 is kept as it was</source>
        <translation>Nichts exportiert: %1 bleibt, wie es war</translation>
    </message>
    <message>
        <source>Nothing was erased, but this station cannot keep its data: leave it in port %1 and call a technician</source>
        <translation>Nichts wurde gelöscht, aber diese Station kann seine Daten nicht aufbewahren: in Port %1 lassen und einen Techniker rufen</translation>
    </message>
    <message>
        <source>It came back with firmware %1: take it to rework</source>
        <translation>Mit Firmware %1 zurückgekommen: zur Nacharbeit bringen</translation>
    </message>
    <message>
        <source>Put it back into port %1 to update it again; if it fails again, take it to rework</source>
        <translation>Wieder in Port %1 stecken, um es erneut zu aktualisieren; schlägt es wieder fehl, zur Nacharbeit bringen</translation>
    </message>
    <message>
        <source>It was pulled out during the update: put it back into port %1</source>
        <translation>Während der Aktualisierung abgezogen: wieder in Port %1 stecken</translation>
    </message>
    <message>
        <source>Unplug it and put it back into port %1; if it fails again, take it to rework</source>
        <translation>Abziehen und wieder in Port %1 stecken; schlägt es wieder fehl, zur Nacharbeit bringen</translation>
    </message>
    <message>
        <source>Pulled out before it could be opened: put it back into port %1</source>
        <translation>Abgezogen, bevor es geöffnet werden konnte: wieder in Port %1 stecken</translation>
    </message>
    <message>
        <source>Cannot be opened: unplug it and put it back into port %1; if it stays so, call a technician</source>
        <translation>Kann nicht geöffnet werden: abziehen und wieder in Port %1 stecken; bleibt es so, einen Techniker rufen</translation>
    </message>
    <message>
        <source>Cannot be opened: this computer lacks the udev rules; call a technician</source>
        <translation>Kann nicht geöffnet werden: diesem Rechner fehlen die udev-Regeln; einen Techniker rufen</translation>
    </message>
    <message>
        <source>Updated, but its serial number and calibration are missing: take it to rework</source>
        <translation>Aktualisiert, aber Seriennummer und Kalibrierung fehlen: zur Nacharbeit bringen</translation>
    </message>
    <message>
        <source>Updated, but it did not come back: unplug it and put it back into port %1</source>
        <translation>Aktualisiert, aber nicht zurückgekommen: abziehen und wieder in Port %1 stecken</translation>
    </message>
</context>
<context>
    <name>station/tile_look</name>
    <message>
        <source>KEEP BLOCK RESTORED</source>
        <translation>KEEP-BLOCK WIEDERHERGESTELLT</translation>
    </message>
    <message>
        <source>Updated; its own data came from the journal</source>
        <translation>Aktualisiert; seine eigenen Daten kamen aus dem Journal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Updated and verified in %1 s</source>
        <translation>Aktualisiert und geprüft in %1 s</translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <translation>AKTUELL</translation>
    </message>
    <message>
        <source>Already runs this firmware; left alone</source>
        <translation>Hat schon diese Firmware; in Ruhe gelassen</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>DID NOT COME BACK</source>
        <translation>NICHT ZURÜCK</translation>
    </message>
    <message>
        <source>NO ACCESS</source>
        <translation>KEIN ZUGRIFF</translation>
    </message>
    <message>
        <source>KEEP BLOCK MISSING</source>
        <translation>KEEP-BLOCK FEHLT</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BELEGT</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>PLUGGED IN</source>
        <translation>EINGESTECKT</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>AKTUALISIERUNG</translation>
    </message>
    <message>
        <source>Port %1, %2</source>
        <translation>Port %1, %2</translation>
    </message>
    <message>
        <source>UNPLUGGED</source>
        <translation>ABGEZOGEN</translation>
    </message>
    <message>
        <source>waiting for Start</source>
        <translation>wartet auf Start</translation>
    </message>
</context>
<context>
    <name>station/tile_widget</name>
    <message>
        <source>loader</source>
        <translation>Loader</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Percent done</source>
        <translation>Prozent erledigt</translation>
    </message>
    <message>
        <source>Progress of port %1</source>
        <translation>Fortschritt von Port %1</translation>
    </message>
    <message>
        <source>Click, or press Enter on the tile, to acknowledge</source>
        <translation>Klicken oder auf der Kachel Enter drücken, um zu quittieren</translation>
    </message>
</context>
<context>
    <name>windowstart/program</name>
    <message>
        <source>Production-line window of the QUELMAR D115 firmware updater: every controller plugged in is updated, one tile per USB port. While updates run, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for them.</source>
        <translation>Fertigungslinien-Fenster der Firmware-Aktualisierung des QUELMAR D115: jeder eingesteckte Controller wird aktualisiert, eine Kachel pro USB-Port. Solange Aktualisierungen laufen, werden Ruhezustand und Herunterfahren aufgehalten (eine logind-Sperre); ein Abmelden wartet auf sie.</translation>
    </message>
    <message>
        <source>QUELMAR D115 station</source>
        <translation>QUELMAR D115 Station</translation>
    </message>
</context>
</TS>
