<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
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
</TS>
