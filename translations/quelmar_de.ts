<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>[options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/commands</name>
    <message>
        <source>checksum   %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sha256     %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAMAGED    the build made it %1: updates are refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version    %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size       %1 bytes (%2 programmed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vendor IDs normal %1, loader %2, alternative %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no-access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A controller is present but cannot be opened. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dump %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller in normal mode found. Plug one in and run the dump again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 cannot be opened. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 stopped answering during the dump; nothing was written. Plug it in again and run the dump again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the dump to %1: %2; any file there is as it was. Choose a regular file in a directory you can write to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes from port %2 written to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block of %1 found in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The metrics cannot be served on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result of port %1 is not in the results file %2: %3. The update goes on; free the disk or choose another --results file for the next run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hung up: the running updates go on to their end, then the program stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hung up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted: the running update goes on to its end (about %1 s), then the program stops. Press Ctrl-C again to stop at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/exit_codes</name>
    <message>
        <source>This is likely the udev rules: install them (cmake --install build) and run, as root: udevadm control --reload-rules &amp;&amp; udevadm trigger; then unplug and re-plug the controller.</source>
        <translation type="unfinished"></translation>
    </message>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/interrupts</name>
    <message>
        <source>Interrupted.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped at once: the controller stays in its loader and will be updated when the tool runs again.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/journal_command</name>
    <message>
        <source>a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too large for an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a save cut short, not a whole entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in the entry&apos;s form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  unreadable: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  port %2  loader %3  serial %4  saved %5  bytes %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No set-aside copy waits for its unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 set-aside copy waits for its unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 set-aside copies wait for their unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal folder %1 cannot be read: %2. Its files may hold the only copy of a controller&apos;s keep block: make it a folder you can read (or run as the user who updated the controllers), then list it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No journal entries in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/main</name>
    <message>
        <source>quelmar-d115-cli: cannot serve the metrics on %1: %2. Choose another port with --metrics.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/options</name>
    <message>
        <source>every controller present: mode, IDs, port, firmware version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the built-in image: checksum, SHA-256, version, size, vendor IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update a controller (or --all of them, or --loop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read the controller&apos;s programmed memory into FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every file of the keep-block journal&apos;s folder, for --keep-block-from, and how many set-aside copies wait for their unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quelmar-d115-cli COMMAND [OPTIONS]
Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.

Commands:
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line, synced before it is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One JSON object per line for every event.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the result line only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at this USB port (as &apos;list&apos; shows it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With no controller present, wait up to SECONDS for one: a whole number from 0 to %1 (default 0); --wait alone waits for ever.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update every controller present at the same time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in, until interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update also a controller that already runs the image&apos;s version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the keep block of the journal file NAME (as &apos;journal&apos; lists it) onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the keep block recorded for the controller with the serial number SERIAL (as on its label), found in the journal or in the --records files, onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --keep-block-for: results files (of any station) to search too; --records may be given more than once, and the names after it are records files as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the 14,336 bytes go.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
While any update runs, sleep and shutdown are held off (a logind inhibitor lock
that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)
is taken like SIGTERM: the running updates end first. When the reader of stdout
goes away, only the output stops.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No command given. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &apos;quelmar-d115-cli %1 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dump needs exactly one FILE to write to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. Run &apos;quelmar-d115-cli %2 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is given more than once. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--wait is given more than once. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trace needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port needs a port as &apos;list&apos; shows it, e.g. 1-2.3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--results needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--wait takes a whole number of seconds from 0 to %1, not &apos;%2&apos;; --wait alone waits for ever.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json and --quiet cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--all and --port cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--wait and --loop cannot be used together: --loop waits until it is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keep-block-from needs --port PORT, and no --loop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keep-block-from needs a NAME as &apos;journal&apos; lists it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keep-block-for needs the serial number on the controller&apos;s label.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--records needs --keep-block-for SERIAL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--records needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--metrics needs --loop: it serves a line&apos;s metrics.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/reporter</name>
    <message>
        <source>  %1 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 controller %3%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, firmware %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3%, %4 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: back in normal mode with firmware %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (journal entry kept as %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 keep-block-missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, %6 no-access%7 in %8 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/run_files</name>
    <message>
        <source>Choose a regular file in a directory you can write to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the trace to %1: %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the results to %1: %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the dump to %1: %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot use %1: %2. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot use %1: its keep block is erased, so it holds nothing to write back. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/update_report</name>
    <message>
        <source>loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for a controller...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli/update_words</name>
    <message>
        <source>a report could not be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the controller was let go during a wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a reply of only %1 bytes came</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the loader stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the controller was unplugged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a reply could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the loader kept sending reports nobody asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the loader did not answer WRITE within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a byte read back differs from the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the keep block read differently each time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its keep block is erased and its journal entry is unreadable (set aside as %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its keep block holds its own bytes, so the named entry was not written over them; nothing was erased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the named keep block was read from another loader (%1), so it was not written; nothing was erased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> of block %1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal folder %1 cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its old journal entry could not be moved aside (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal could not be written (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update of the controller at port %1 stopped before anything was erased: %2. Make the journal folder writable (it is $XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then run the update again; the controller waits in its loader.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 is being updated by %2; it was left alone. Let that update end, then run this one again if it is still needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No journal entry here might hold them; if the controller failed on another port, under another user or on another PC, run the update there again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal entries that might hold them: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 has its new firmware, but its keep block (serial number and calibration) was found erased and no journal entry of this controller was there to restore it. %2 &apos;quelmar-d115-cli journal&apos; lists them; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; writes one back, and &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; the one that the results FILE of the station where it failed holds for the serial number on its label.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 is held by another program%2. Close it, then run the update again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 restarted into its loader, but the loader cannot be opened. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 came back but cannot be opened to read its version. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 is present but cannot be opened. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block restored from the journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block found erased and no journal entry of this controller to restore it from: written as read, so it is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal entry unreadable: kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal entry from another loader: kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal entry of another serial number: kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal entry holds other bytes than the ones named: kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block differs from the journal: entry kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a set-aside journal copy of this keep block is needless now: retired to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>already runs firmware %1; left alone (--force updates it anyway)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 was updated and reset but did not come back in normal mode within %2 s. Unplug it and plug it in again; &apos;quelmar-d115-cli list&apos; shows its version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 did not restart into its loader within %2 s. Unplug it, plug it in again and run the update again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 came back with firmware %2, not %3. Run the update again with --force.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller at port %1 holds its own keep block (it does not read erased), so the named keep block was not written over it; nothing was erased.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The named keep block was read from a loader of other IDs than the controller&apos;s at port %1 (%2), so it was not written; nothing was erased.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader, and its keep block is kept in %4: plug it into the same port (%1) and run the update again as the same user on this PC, which writes it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> On another PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, with a copy of this results file, writes it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader: plug it in again and run the update again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT, or update them all with --all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller found. Plug one in, or give it time with --wait SECONDS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller was plugged in within %1 s. Check the cable and the hub, or wait longer with --wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the controller %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keep block of %1 is recorded in the journal (%2) or in the --records files given: name the results files of the station where it failed with --records FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Different keep blocks are recorded for %1 (%2), so none was written: name only the records of the station where it failed with --records, or one journal file with --keep-block-from NAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keep block recorded for %1 (%2) is erased itself, so it holds nothing to write back: name the records of the station where it failed first with --records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the records file %1: %2. Name regular files with --records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sleep is not held off: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware image built into this program is damaged: its SHA-256 is %1, where the build made it %2. No controller is updated; install the program again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/close_on_stop</name>
    <message>
        <source>: interrupted.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/engine_words</name>
    <message>
        <source>write failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device released during a wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>short reply: %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loader stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loader sends reports unasked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no echo within %1 s of WRITE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte differs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block reads differ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal folder cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal entry not set aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block erased and its journal entry unreadable, kept as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journal not written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block not erased: named entry not written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>named keep block read from another loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not restart into its loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>came back with another version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gone before it could be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up-to-date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not-back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no-access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep-block-missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>busy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/metrics_option</name>
    <message>
        <source>Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is an IP address (default 127.0.0.1, loopback only).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP address such as 0.0.0.0 or [::1] where one is given, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/simulate_option</name>
    <message>
        <source>count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for &apos;line&apos;, which runs until stopped with a new controller on each port MS after the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 to 100, default %5), seed=N; race=N (1 and up) for a device list that races as a real one, its timing drawn from N; unit only for a scenario with a fault (not &apos;line&apos;), and none of these for &apos;absent&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown scenario &apos;%1&apos;; known scenarios: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty option (a comma too many); options are %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; options are %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an option of &apos;%2&apos;, which takes %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unit must be %1 to the count (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In scenario &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/trace_option</name>
    <message>
        <source>Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing an older one) and a new FILE starts (1 to %1; default %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trace-limit takes a whole number of MiB from 1 to %1, not &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The trace %1 is incomplete: %2. The update goes on without it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>launch/window_options</name>
    <message>
        <source>%1: cannot write the trace to %2: %3
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line (default: results-DATE.jsonl in the state folder).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument: %1 (a scenario is given as --simulate=SCENARIO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trace needs a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--results needs a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sequence/window_words</name>
    <message>
        <source>reading the keep block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verifying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resetting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restarting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading the memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy: another program is updating this controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy: %1 (pid %2) is updating this controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller did not restart into its loader: re-plug it, then press DOWNLOAD again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No access to the controller: install the udev rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware written, but the keep block was found erased and no journal entry of this controller was found: its serial number and calibration are missing. &apos;quelmar-d115-cli journal&apos; lists the entries; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; writes one back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed while %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, block %1 at 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Its keep block is saved: unplug and re-plug the controller to update it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Unplug and re-plug the controller to try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware image in this program damaged: install the program again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/log_table_model</name>
    <message>
        <source>, keep block restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/session_end</name>
    <message>
        <source>Stopped at once: the controllers being updated stay in their loaders and will be updated when they are run again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quelmar-d115-station: the running updates go on to their end, then the station closes. Press Ctrl-C again to stop at once.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/station_model</name>
    <message>
        <source>loader</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/station_window</name>
    <message>
        <source>Controllers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllers by USB port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware %1   checksum %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   DAMAGED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-256 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in (Alt+S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take no new controllers; running updates finish (Alt+T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update all now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update all now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the controllers plugged in now (Alt+U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the log as CSV or JSON lines (Alt+E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log of results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units %1   OK %2   up to date %3   failed %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   %1 per hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   - per hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line running: plug controllers in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating the controllers present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: no new controllers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 running)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; closes when they end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON lines (*.jsonl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The latest %1 of %2 results written to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 results written to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 running. Running updates are never cut: the window can close once they end (about %2 s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One update is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 updates are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close when done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/station_words</name>
    <message>
        <source>Keep block restored from the journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep block found erased, none of this unit in the journal: written as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old journal entry set aside as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its set-aside keep block copy is needless now: retired to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already runs firmware %1; left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal folder %1 cannot be written: make it writable, then re-plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal not written (%1): make its folder writable, then re-plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, block %1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, or on another PC with its results record (--keep-block-for %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Plug it into the same port and run again as the same user%1; its keep block is in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no journal entry here might hold them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entries that might hold them: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated, but its keep block was erased and no entry of this unit was found: serial number and calibration missing; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unplugged before it could be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Held by another program: close it, then re-plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Held by %1: close it, then re-plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be opened: install the udev rules, then re-plug it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is updating it; left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (pid %2) is updating it; left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal: its folder cannot be read, so the copies set aside there cannot be counted (quelmar-d115-cli journal says why)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal lists it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli journal lists them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller is plugged in. Plug controllers in and press Update all now, or start the line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep is not held off: %1. Keep the computer awake until the updates end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware image built into this station is damaged (SHA-256 %1, built as %2): no update starts. Install the program again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/tile_look</name>
    <message>
        <source>KEEP BLOCK RESTORED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated; its own data came from the journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated and verified in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already runs this firmware; left alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DID NOT COME BACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated, but not back in normal mode: re-plug it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO ACCESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KEEP BLOCK MISSING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLUGGED IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>station/tile_widget</name>
    <message>
        <source>loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of port %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>windowstart/program</name>
    <message>
        <source>Production-line window of the QUELMAR D115 firmware updater: every controller plugged in is updated, one tile per USB port. While updates run, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUELMAR D115 station</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
