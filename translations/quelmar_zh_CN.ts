<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
</context>
<context>
    <name>cli/commands</name>
    <message>
        <source>checksum   %1</source>
        <translation>校验和     %1</translation>
    </message>
    <message>
        <source>sha256     %1</source>
        <translation>sha256     %1</translation>
    </message>
    <message>
        <source>DAMAGED    the build made it %1: updates are refused</source>
        <translation>已损坏     构建时为 %1：拒绝更新</translation>
    </message>
    <message>
        <source>version    %1</source>
        <translation>版本       %1</translation>
    </message>
    <message>
        <source>size       %1 bytes (%2 programmed)</source>
        <translation>大小       %1 字节（已编程 %2）</translation>
    </message>
    <message>
        <source>vendor IDs normal %1, loader %2, alternative %3</source>
        <translation>厂商 ID：正常 %1，加载程序 %2，备用 %3</translation>
    </message>
    <message>
        <source>loader</source>
        <translation>加载程序</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>无法访问</translation>
    </message>
    <message>
        <source>No controller found.</source>
        <translation>未找到手柄。</translation>
    </message>
    <message>
        <source>A controller is present but cannot be opened. </source>
        <translation>有手柄，但无法打开。</translation>
    </message>
    <message>
        <source>dump %1%</source>
        <translation>读出 %1%</translation>
    </message>
    <message>
        <source>No controller in normal mode found. Plug one in and run the dump again.</source>
        <translation>未找到处于正常模式的手柄。请插入一个手柄，然后重新读出。</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT.</source>
        <translation>有 %1 个手柄（端口 %2）：请用 --port PORT 选择一个。</translation>
    </message>
    <message>
        <source>The controller at port %1 cannot be opened. </source>
        <translation>端口 %1 上的手柄无法打开。</translation>
    </message>
    <message>
        <source>The controller at port %1 stopped answering during the dump; nothing was written. Plug it in again and run the dump again.</source>
        <translation>端口 %1 上的手柄在读出期间停止应答；未写入任何内容。请重新插入，然后重新读出。</translation>
    </message>
    <message>
        <source>Cannot write the dump to %1: %2; any file there is as it was. Choose a regular file in a directory you can write to.</source>
        <translation>无法将读出内容写入 %1：%2；该处原有文件保持不变。请选择一个可写目录中的普通文件。</translation>
    </message>
    <message>
        <source>%1 bytes from port %2 written to %3</source>
        <translation>已将端口 %2 的 %1 字节写入 %3</translation>
    </message>
    <message>
        <source>keep block of %1 found in %2</source>
        <translation>在 %2 中找到 %1 的保留块</translation>
    </message>
    <message>
        <source>The metrics cannot be served on %1.</source>
        <translation>无法在 %1 上提供指标。</translation>
    </message>
    <message>
        <source>The result of port %1 is not in the results file %2: %3. The update goes on; free the disk or choose another --results file for the next run.</source>
        <translation>端口 %1 的结果未写入结果文件 %2：%3。更新继续进行；请释放磁盘空间，或在下次运行时选择另一个 --results 文件。</translation>
    </message>
    <message>
        <source>Hung up: the running updates go on to their end, then the program stops.</source>
        <translation>已挂断：正在进行的更新将继续到结束，然后程序停止。</translation>
    </message>
    <message>
        <source>Hung up.</source>
        <translation>已挂断。</translation>
    </message>
    <message>
        <source>Interrupted: the running update goes on to its end (about %1 s), then the program stops. Press Ctrl-C again to stop at once.</source>
        <translation>已中断：正在进行的更新将继续到结束（约 %1 秒），然后程序停止。再按一次 Ctrl-C 可立即停止。</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>已中断。</translation>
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
        <translation>退出码：
  0    所有要求的更新均已完成并校验（或无需更新）
  1    某次更新失败（校验不符、超时、被拔出、写入失败）；dump 无法写入文件；
       journal 无法读取日志文件夹
  2    用法错误
  3    --wait 时间内没有手柄
  4    已更新并复位，但手柄未能及时以正常模式返回
  5    有手柄，但无法打开（udev 规则）
  6    缺少保留块：固件已写入，但保留块读出为已擦除，且没有恢复该手柄的日志条目
       （见 &apos;journal&apos; 和 --keep-block-from）
  7    有手柄未被处理：另一个程序正在更新它
  8    程序内置的固件映像已损坏：未更新任何手柄
  130  已中断（Ctrl-C、SIGTERM 或挂断），在正在进行的更新结束之后
</translation>
    </message>
    <message>
        <source>This is likely the udev rules: they are in place (%1) but gave this session no access; unplug and re-plug the controller. A session without a local seat needs the group rule (&quot;Remote and kiosk sessions&quot; in the building manual).</source>
        <translation>很可能是 udev 规则的问题：规则已就位（%1），但未给此会话访问权限；请拔出手柄后重新插入。没有本地 seat 的会话需要组规则（见 building.md 手册中的“Remote and kiosk sessions”）。</translation>
    </message>
    <message>
        <source>This is likely the udev rules: the package&apos;s are missing; put them back (%1), then unplug and re-plug the controller.</source>
        <translation>很可能是 udev 规则的问题：软件包的规则缺失；请恢复它们（%1），然后拔出手柄并重新插入。</translation>
    </message>
    <message>
        <source>This is likely the udev rules: install them, in the source folder: %1; then unplug and re-plug the controller.</source>
        <translation>很可能是 udev 规则的问题：请在源码目录中安装：%1；然后拔出手柄并重新插入。</translation>
    </message>
</context>
<context>
    <name>cli/interrupts</name>
    <message>
        <source>Interrupted.
</source>
        <translation>已中断。
</translation>
    </message>
    <message>
        <source>Stopped at once: the controller stays in its loader and will be updated when the tool runs again.
</source>
        <translation>已立即停止：手柄停留在其加载程序中，下次运行本工具时将被更新。
</translation>
    </message>
</context>
<context>
    <name>cli/journal_command</name>
    <message>
        <source>a folder, not a file</source>
        <translation>是文件夹，不是文件</translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation>是符号链接，未跟随</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>无法读取（%1）</translation>
    </message>
    <message>
        <source>too large for an entry</source>
        <translation>对条目而言过大</translation>
    </message>
    <message>
        <source>a save cut short, not a whole entry</source>
        <translation>保存被中断，不是完整条目</translation>
    </message>
    <message>
        <source>not in the entry&apos;s form</source>
        <translation>不符合条目格式</translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation>不是日志文件</translation>
    </message>
    <message>
        <source>%1  unreadable: %2</source>
        <translation>%1  无法读取：%2</translation>
    </message>
    <message>
        <source>%1  port %2  loader %3  serial %4  saved %5  bytes %6</source>
        <translation>%1  端口 %2  加载程序 %3  序列号 %4  保存于 %5  字节 %6</translation>
    </message>
    <message>
        <source>No set-aside copy waits for its unit</source>
        <translation>没有另存的副本在等待其设备</translation>
    </message>
    <message>
        <source>1 set-aside copy waits for its unit</source>
        <translation>1 个另存的副本在等待其设备</translation>
    </message>
    <message>
        <source>%1 set-aside copies wait for their unit</source>
        <translation>%1 个另存的副本在等待其设备</translation>
    </message>
    <message>
        <source>; %1 retired</source>
        <translation>；%1 个已停用</translation>
    </message>
    <message>
        <source>The journal folder %1 cannot be read: %2. Its files may hold the only copy of a controller&apos;s keep block: make it a folder you can read (or run as the user who updated the controllers), then list it again.</source>
        <translation>无法读取日志文件夹 %1：%2。其中的文件可能保存着某个手柄保留块的唯一副本：请使其成为您可读取的文件夹（或以更新过这些手柄的用户身份运行），然后重新列出。</translation>
    </message>
    <message>
        <source>No journal entries in %1.</source>
        <translation>%1 中没有日志条目。</translation>
    </message>
</context>
<context>
    <name>cli/main</name>
    <message>
        <source>quelmar-d115-cli: cannot serve the metrics on %1: %2. Choose another port with --metrics.
</source>
        <translation>quelmar-d115-cli：无法在 %1 上提供指标：%2。请用 --metrics 选择另一个端口。
</translation>
    </message>
</context>
<context>
    <name>cli/options</name>
    <message>
        <source>every controller present: mode, IDs, port, firmware version</source>
        <translation>列出所有手柄：模式、ID、端口、固件版本</translation>
    </message>
    <message>
        <source>the built-in image: checksum, SHA-256, version, size, vendor IDs</source>
        <translation>内置映像：校验和、SHA-256、版本、大小、厂商 ID</translation>
    </message>
    <message>
        <source>update a controller (or --all of them, or --loop)</source>
        <translation>更新一个手柄（或用 --all 更新全部，或 --loop）</translation>
    </message>
    <message>
        <source>read the controller&apos;s programmed memory into FILE</source>
        <translation>将手柄已编程的存储器读出到 FILE</translation>
    </message>
    <message>
        <source>every file of the keep-block journal&apos;s folder, for --keep-block-from, and how many set-aside copies wait for their unit</source>
        <translation>保留块日志文件夹中的每个文件（供 --keep-block-from 使用），以及有多少另存的副本在等待其设备</translation>
    </message>
    <message>
        <source>Usage: quelmar-d115-cli COMMAND [OPTIONS]
Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.

Commands:
</source>
        <translation>用法：quelmar-d115-cli 命令 [选项]
QUELMAR D115 游戏手柄的固件更新程序，用于终端和脚本。

命令：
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
选项：
  --simulate[=SCENARIO]  使用模拟手柄代替真实设备。
  --trace FILE           将与已占用设备的每次交互写入 FILE。
  --trace-limit MIB      跟踪记录达到 MIB 兆字节时轮转（默认 64）。
  --results FILE         将每个手柄的结果以 JSON 行追加到 FILE。
  --json                 每个事件输出一行 JSON 对象。
  --quiet                只输出结果行。
  -h, --help             显示本帮助，或用 命令 --help 显示某命令的帮助。
  --version              显示版本。

&apos;quelmar-d115-cli 命令 --help&apos; 会说明某命令接受哪些选项。

</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>使用模拟手柄代替真实设备。SCENARIO 为 NAME[,count=N][,unit=K][,speed=S]：NAME 为 %1 之一（默认：%2）；%3。</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>将与已占用设备的每次交互写入 FILE。</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line, synced before it is shown.</source>
        <translation>将每个手柄的结果以一行 JSON 追加到 FILE，在显示前写入磁盘。</translation>
    </message>
    <message>
        <source>One JSON object per line for every event.</source>
        <translation>每个事件输出一行 JSON 对象。</translation>
    </message>
    <message>
        <source>Print the result line only.</source>
        <translation>只输出结果行。</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>只输出错误。</translation>
    </message>
    <message>
        <source>The controller at this USB port (as &apos;list&apos; shows it).</source>
        <translation>此 USB 端口上的手柄（按 &apos;list&apos; 的显示）。</translation>
    </message>
    <message>
        <source>With no controller present, wait up to SECONDS for one: a whole number from 0 to %1 (default 0); --wait alone waits for ever.</source>
        <translation>没有手柄时，最多等待 SECONDS 秒：0 到 %1 的整数（默认 0）；单独的 --wait 表示一直等待。</translation>
    </message>
    <message>
        <source>Update every controller present at the same time.</source>
        <translation>同时更新所有已连接的手柄。</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in, until interrupted.</source>
        <translation>每插入一个手柄就更新它，直到被中断。</translation>
    </message>
    <message>
        <source>Update also a controller that already runs the image&apos;s version.</source>
        <translation>也更新已运行映像版本的手柄。</translation>
    </message>
    <message>
        <source>Write the keep block of the journal file NAME (as &apos;journal&apos; lists it) onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>将日志文件 NAME（按 &apos;journal&apos; 的列出）中的保留块写入 --port 上的手柄，该手柄的保留块必须读出为已擦除；即使它已运行映像版本也会更新。</translation>
    </message>
    <message>
        <source>Write the keep block recorded for the controller with the serial number SERIAL (as on its label), found in the journal or in the --records files, onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>将在日志或 --records 文件中为序列号 SERIAL（标签上所示）的手柄记录的保留块写入 --port 上的手柄，该手柄的保留块必须读出为已擦除；即使它已运行映像版本也会更新。</translation>
    </message>
    <message>
        <source>With --keep-block-for: results files (of any station) to search too; --records may be given more than once, and the names after it are records files as well.</source>
        <translation>与 --keep-block-for 一起使用：同时搜索的结果文件（任一工位的）；--records 可多次给出，其后的名称也都是结果文件。</translation>
    </message>
    <message>
        <source>Where the 14,336 bytes go.</source>
        <translation>14,336 字节写入的位置。</translation>
    </message>
    <message>
        <source>
While any update runs, sleep and shutdown are held off (a logind inhibitor lock
that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)
is taken like SIGTERM: the running updates end first. When the reader of stdout
goes away, only the output stops.
</source>
        <translation>
只要有更新在进行，睡眠和关机就会被推迟（一个标明 USB 端口的 logind 抑制锁），
在最后一个更新结束时释放。挂断（SIGHUP）按 SIGTERM 处理：正在进行的更新先结束。
stdout 的读取方离开时，只停止输出。
</translation>
    </message>
    <message>
        <source>No command given. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>未给出命令。运行 &apos;quelmar-d115-cli --help&apos; 查看命令列表。</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>未知命令 &apos;%1&apos;。运行 &apos;quelmar-d115-cli --help&apos; 查看命令列表。</translation>
    </message>
    <message>
        <source>Run &apos;quelmar-d115-cli %1 --help&apos;.</source>
        <translation>请运行 &apos;quelmar-d115-cli %1 --help&apos;。</translation>
    </message>
    <message>
        <source>dump needs exactly one FILE to write to.</source>
        <translation>dump 需要且只需要一个要写入的 FILE。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. Run &apos;quelmar-d115-cli %2 --help&apos;.</source>
        <translation>意外的参数 &apos;%1&apos;。请运行 &apos;quelmar-d115-cli %2 --help&apos;。</translation>
    </message>
    <message>
        <source>--%1 is given more than once. %2</source>
        <translation>--%1 给出了不止一次。%2</translation>
    </message>
    <message>
        <source>--wait is given more than once. %1</source>
        <translation>--wait 给出了不止一次。%1</translation>
    </message>
    <message>
        <source>--trace needs a file name.</source>
        <translation>--trace 需要文件名。</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE.</source>
        <translation>--trace-limit 需要 --trace FILE。</translation>
    </message>
    <message>
        <source>--port needs a port as &apos;list&apos; shows it, e.g. 1-2.3.</source>
        <translation>--port 需要 &apos;list&apos; 所示的端口，例如 1-2.3。</translation>
    </message>
    <message>
        <source>--results needs a file name.</source>
        <translation>--results 需要文件名。</translation>
    </message>
    <message>
        <source>--wait takes a whole number of seconds from 0 to %1, not &apos;%2&apos;; --wait alone waits for ever.</source>
        <translation>--wait 接受 0 到 %1 的整数秒，而不是 &apos;%2&apos;；单独的 --wait 表示一直等待。</translation>
    </message>
    <message>
        <source>--json and --quiet cannot be used together.</source>
        <translation>--json 和 --quiet 不能同时使用。</translation>
    </message>
    <message>
        <source>--all and --port cannot be used together.</source>
        <translation>--all 和 --port 不能同时使用。</translation>
    </message>
    <message>
        <source>--wait and --loop cannot be used together: --loop waits until it is stopped.</source>
        <translation>--wait 和 --loop 不能同时使用：--loop 会一直等待到被停止。</translation>
    </message>
    <message>
        <source>--keep-block-from needs --port PORT, and no --loop.</source>
        <translation>--keep-block-from 需要 --port PORT，且不能有 --loop。</translation>
    </message>
    <message>
        <source>--keep-block-from needs a NAME as &apos;journal&apos; lists it.</source>
        <translation>--keep-block-from 需要 &apos;journal&apos; 所列出的 NAME。</translation>
    </message>
    <message>
        <source>--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.</source>
        <translation>--keep-block-for 需要 --port PORT，且不能有 --loop 或 --keep-block-from。</translation>
    </message>
    <message>
        <source>--keep-block-for needs the serial number on the controller&apos;s label.</source>
        <translation>--keep-block-for 需要手柄标签上的序列号。</translation>
    </message>
    <message>
        <source>--records needs --keep-block-for SERIAL.</source>
        <translation>--records 需要 --keep-block-for SERIAL。</translation>
    </message>
    <message>
        <source>--records needs a file name.</source>
        <translation>--records 需要文件名。</translation>
    </message>
    <message>
        <source>--metrics needs --loop: it serves a line&apos;s metrics.</source>
        <translation>--metrics 需要 --loop：它提供一条产线的指标。</translation>
    </message>
</context>
<context>
    <name>cli/reporter</name>
    <message>
        <source>  %1 s left</source>
        <translation>  剩余 %1 秒</translation>
    </message>
    <message>
        <source>%1: %2 controller %3%4</source>
        <translation>%1：%2手柄 %3%4</translation>
    </message>
    <message>
        <source>, firmware %1</source>
        <translation>，固件 %1</translation>
    </message>
    <message>
        <source>%1: %2 %3%, %4 s left</source>
        <translation>%1：%2 %3%，剩余 %4 秒</translation>
    </message>
    <message>
        <source>%1: back in normal mode with firmware %2</source>
        <translation>%1：已以固件 %2 回到正常模式</translation>
    </message>
    <message>
        <source> (journal entry kept as %1)</source>
        <translation>（日志条目保存为 %1）</translation>
    </message>
    <message>
        <source>, %1 keep-block-missing</source>
        <translation>，%1 缺少保留块</translation>
    </message>
    <message>
        <source>, %1 busy</source>
        <translation>，%1 占用</translation>
    </message>
    <message>
        <source>tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, %6 no-access%7 in %8 s</source>
        <translation>统计：%1 台：%2 成功，%3 已是最新，%4 失败，%5 未返回，%6 无法访问%7，用时 %8 秒</translation>
    </message>
</context>
<context>
    <name>cli/run_files</name>
    <message>
        <source>Choose a regular file in a directory you can write to.</source>
        <translation>请选择一个可写目录中的普通文件。</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the trace to %1: %2. %3</source>
        <translation>quelmar-d115-cli：无法将跟踪记录写入 %1：%2。%3</translation>
    </message>
    <message>
        <source>Cannot write the results to %1: %2. %3</source>
        <translation>无法将结果写入 %1：%2。%3</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the dump to %1: %2. %3</source>
        <translation>quelmar-d115-cli：无法将读出内容写入 %1：%2。%3</translation>
    </message>
    <message>
        <source>Cannot use %1: %2. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>无法使用 %1：%2。&apos;quelmar-d115-cli journal&apos; 会列出这些名称。</translation>
    </message>
    <message>
        <source>Cannot use %1: its keep block is erased, so it holds nothing to write back. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>无法使用 %1：其保留块已擦除，没有可写回的内容。&apos;quelmar-d115-cli journal&apos; 会列出这些名称。</translation>
    </message>
</context>
<context>
    <name>cli/update_report</name>
    <message>
        <source>loader</source>
        <translation>加载程序</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Waiting for a controller...</source>
        <translation>正在等待手柄……</translation>
    </message>
</context>
<context>
    <name>cli/update_words</name>
    <message>
        <source>a report could not be sent</source>
        <translation>无法发送报告</translation>
    </message>
    <message>
        <source>the controller was let go during a wait</source>
        <translation>等待期间手柄被释放</translation>
    </message>
    <message>
        <source>a reply of only %1 bytes came</source>
        <translation>收到的应答只有 %1 字节</translation>
    </message>
    <message>
        <source>the loader stopped answering</source>
        <translation>加载程序停止应答</translation>
    </message>
    <message>
        <source>the controller was unplugged</source>
        <translation>手柄被拔出</translation>
    </message>
    <message>
        <source>a reply could not be read</source>
        <translation>无法读取应答</translation>
    </message>
    <message>
        <source>the loader kept sending reports nobody asked for</source>
        <translation>加载程序不断发送未请求的报告</translation>
    </message>
    <message>
        <source>the loader did not answer WRITE within %1 s</source>
        <translation>加载程序在 %1 秒内未应答 WRITE</translation>
    </message>
    <message>
        <source>a byte read back differs from the image</source>
        <translation>读回的某个字节与映像不同</translation>
    </message>
    <message>
        <source>the keep block read differently each time</source>
        <translation>保留块每次读出都不同</translation>
    </message>
    <message>
        <source>its keep block is erased and its journal entry is unreadable (set aside as %1)</source>
        <translation>其保留块已擦除且其日志条目无法读取（已另存为 %1）</translation>
    </message>
    <message>
        <source>its keep block holds its own bytes, so the named entry was not written over them; nothing was erased</source>
        <translation>其保留块仍保存着自身的字节，因此未用指定条目覆盖；未擦除任何内容</translation>
    </message>
    <message>
        <source>the named keep block was read from another loader (%1), so it was not written; nothing was erased</source>
        <translation>指定的保留块是从另一个加载程序（%1）读出的，因此未写入；未擦除任何内容</translation>
    </message>
    <message>
        <source>the </source>
        <translation>阶段 </translation>
    </message>
    <message>
        <source> of block %1 at %2</source>
        <translation>（块 %1，地址 %2）</translation>
    </message>
    <message>
        <source>the journal folder %1 cannot be written</source>
        <translation>无法写入日志文件夹 %1</translation>
    </message>
    <message>
        <source>its old journal entry could not be moved aside (%1)</source>
        <translation>无法另存其旧日志条目（%1）</translation>
    </message>
    <message>
        <source>the journal could not be written (%1)</source>
        <translation>无法写入日志（%1）</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 stopped before anything was erased: %2. Make the journal folder writable (it is $XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then run the update again; the controller waits in its loader.</source>
        <translation>端口 %1 上手柄的更新在擦除任何内容之前停止：%2。请使日志文件夹可写（即 $XDG_STATE_HOME/quelmar-d115 或 ~/.local/state/quelmar-d115），然后重新更新；手柄在其加载程序中等待。</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>另一个程序</translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation>%1（pid %2）</translation>
    </message>
    <message>
        <source>The controller at port %1 is being updated by %2; it was left alone. Let that update end, then run this one again if it is still needed.</source>
        <translation>端口 %1 上的手柄正在由 %2 更新；已不作处理。请等该更新结束，如仍需要再重新运行本次更新。</translation>
    </message>
    <message>
        <source>No journal entry here might hold them; if the controller failed on another port, under another user or on another PC, run the update there again.</source>
        <translation>这里没有可能保存它们的日志条目；如果该手柄是在另一个端口、另一个用户或另一台电脑上失败的，请在那里重新更新。</translation>
    </message>
    <message>
        <source>Journal entries that might hold them: %1.</source>
        <translation>可能保存它们的日志条目：%1。</translation>
    </message>
    <message>
        <source>The controller at port %1 has its new firmware, but its keep block (serial number and calibration) was found erased and no journal entry of this controller was there to restore it. %2 &apos;quelmar-d115-cli journal&apos; lists them; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; writes one back, and &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; the one that the results FILE of the station where it failed holds for the serial number on its label.</source>
        <translation>端口 %1 上的手柄已有新固件，但其保留块（序列号和校准数据）被发现已擦除，且没有该手柄的日志条目可用于恢复。%2 &apos;quelmar-d115-cli journal&apos; 会列出它们；&apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; 写回其中一个，&apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; 则写回其失败工位的结果文件 FILE 中为其标签序列号保存的那个。</translation>
    </message>
    <message>
        <source>The controller at port %1 is held by another program%2. Close it, then run the update again.</source>
        <translation>端口 %1 上的手柄被另一个程序占用%2。请关闭该程序，然后重新更新。</translation>
    </message>
    <message>
        <source>The controller at port %1 restarted into its loader, but the loader cannot be opened. </source>
        <translation>端口 %1 上的手柄已重启进入加载程序，但无法打开加载程序。</translation>
    </message>
    <message>
        <source>The controller at port %1 came back but cannot be opened to read its version. </source>
        <translation>端口 %1 上的手柄已返回，但无法打开以读取其版本。</translation>
    </message>
    <message>
        <source>The controller at port %1 is present but cannot be opened. </source>
        <translation>端口 %1 上有手柄，但无法打开。</translation>
    </message>
    <message>
        <source>keep block restored from the journal</source>
        <translation>已从日志恢复保留块</translation>
    </message>
    <message>
        <source>keep block found erased and no journal entry of this controller to restore it from: written as read, so it is missing</source>
        <translation>保留块已擦除，且没有该手柄的日志条目可用于恢复：按读出内容写入，因此保留块缺失</translation>
    </message>
    <message>
        <source>journal entry unreadable: kept as %1</source>
        <translation>日志条目无法读取：保存为 %1</translation>
    </message>
    <message>
        <source>journal entry from another loader: kept as %1</source>
        <translation>日志条目来自另一个加载程序：保存为 %1</translation>
    </message>
    <message>
        <source>journal entry of another serial number: kept as %1</source>
        <translation>日志条目属于另一个序列号：保存为 %1</translation>
    </message>
    <message>
        <source>journal entry holds other bytes than the ones named: kept as %1</source>
        <translation>日志条目中的字节与指定的不同：保存为 %1</translation>
    </message>
    <message>
        <source>keep block differs from the journal: entry kept as %1</source>
        <translation>保留块与日志不同：条目保存为 %1</translation>
    </message>
    <message>
        <source>a set-aside journal copy of this keep block is needless now: retired to %1</source>
        <translation>该保留块另存的日志副本现已不再需要：已停用至 %1</translation>
    </message>
    <message>
        <source>already runs firmware %1; left alone (--force updates it anyway)</source>
        <translation>已运行固件 %1；不作处理（--force 仍会更新）</translation>
    </message>
    <message>
        <source>The controller at port %1 was updated and reset but did not come back in normal mode within %2 s. Unplug it and plug it in again; &apos;quelmar-d115-cli list&apos; shows its version.</source>
        <translation>端口 %1 上的手柄已更新并复位，但未在 %2 秒内以正常模式返回。请拔下并重新插入；&apos;quelmar-d115-cli list&apos; 会显示其版本。</translation>
    </message>
    <message>
        <source>The controller at port %1 did not restart into its loader within %2 s. Unplug it, plug it in again and run the update again.</source>
        <translation>端口 %1 上的手柄未在 %2 秒内重启进入加载程序。请拔下、重新插入，然后重新更新。</translation>
    </message>
    <message>
        <source>The controller at port %1 came back with firmware %2, not %3. Run the update again with --force.</source>
        <translation>端口 %1 上的手柄返回时固件为 %2，而不是 %3。请用 --force 重新更新。</translation>
    </message>
    <message>
        <source>The controller at port %1 holds its own keep block (it does not read erased), so the named keep block was not written over it; nothing was erased.</source>
        <translation>端口 %1 上的手柄仍有自身的保留块（读出不是已擦除），因此未用指定的保留块覆盖；未擦除任何内容。</translation>
    </message>
    <message>
        <source>The named keep block was read from a loader of other IDs than the controller&apos;s at port %1 (%2), so it was not written; nothing was erased.</source>
        <translation>指定的保留块是从与端口 %1 上手柄 ID 不同的加载程序读出的（%2），因此未写入；未擦除任何内容。</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader, and its keep block is kept in %4: plug it into the same port (%1) and run the update again as the same user on this PC, which writes it back.</source>
        <translation>端口 %1 上手柄的更新在%2失败：%3。它停留在加载程序中，其保留块保存在 %4：请将它插入同一端口（%1），并在这台电脑上以同一用户重新更新，即可写回保留块。</translation>
    </message>
    <message>
        <source> On another PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, with a copy of this results file, writes it back.</source>
        <translation>在另一台电脑上，使用本结果文件的副本运行 &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos; 即可写回。</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader: plug it in again and run the update again.</source>
        <translation>端口 %1 上手柄的更新在%2失败：%3。它停留在加载程序中：请重新插入并重新更新。</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT, or update them all with --all.</source>
        <translation>有 %1 个手柄（端口 %2）：请用 --port PORT 选择一个，或用 --all 全部更新。</translation>
    </message>
    <message>
        <source>No controller found. Plug one in, or give it time with --wait SECONDS.</source>
        <translation>未找到手柄。请插入一个，或用 --wait SECONDS 留出时间。</translation>
    </message>
    <message>
        <source>No controller was plugged in within %1 s. Check the cable and the hub, or wait longer with --wait.</source>
        <translation>%1 秒内没有插入手柄。请检查线缆和集线器，或用 --wait 等待更久。</translation>
    </message>
    <message>
        <source>the controller %1</source>
        <translation>手柄 %1</translation>
    </message>
    <message>
        <source>No keep block of %1 is recorded in the journal (%2) or in the --records files given: name the results files of the station where it failed with --records FILE.</source>
        <translation>日志（%2）和给出的 --records 文件中都没有记录 %1 的保留块：请用 --records FILE 指定其失败工位的结果文件。</translation>
    </message>
    <message>
        <source>Different keep blocks are recorded for %1 (%2), so none was written: name only the records of the station where it failed with --records, or one journal file with --keep-block-from NAME.</source>
        <translation>为 %1 记录了不同的保留块（%2），因此均未写入：请用 --records 只指定其失败工位的结果，或用 --keep-block-from NAME 指定一个日志文件。</translation>
    </message>
    <message>
        <source>The keep block recorded for %1 (%2) is erased itself, so it holds nothing to write back: name the records of the station where it failed first with --records.</source>
        <translation>为 %1 记录的保留块（%2）本身已擦除，没有可写回的内容：请先用 --records 指定其失败工位的结果。</translation>
    </message>
    <message>
        <source>Cannot read the records file %1: %2. Name regular files with --records.</source>
        <translation>无法读取结果文件 %1：%2。请用 --records 指定普通文件。</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>无法连接系统总线</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind 拒绝了锁</translation>
    </message>
    <message>
        <source>sleep is not held off: %1</source>
        <translation>未能推迟睡眠：%1</translation>
    </message>
    <message>
        <source>The firmware image built into this program is damaged: its SHA-256 is %1, where the build made it %2. No controller is updated; install the program again.</source>
        <translation>本程序内置的固件映像已损坏：其 SHA-256 为 %1，而构建时为 %2。不会更新任何手柄；请重新安装本程序。</translation>
    </message>
    <message>
        <source>The controller at port %1 was unplugged before it could be opened. Plug it in again to update it.</source>
        <translation>端口 %1 的手柄在打开前已被拔出。请重新插入以更新。</translation>
    </message>
</context>
<context>
    <name>launch/close_on_stop</name>
    <message>
        <source>: interrupted.
</source>
        <translation>：已中断。
</translation>
    </message>
</context>
<context>
    <name>launch/engine_words</name>
    <message>
        <source>write failed</source>
        <translation>写入失败</translation>
    </message>
    <message>
        <source>device released during a wait</source>
        <translation>等待期间设备被释放</translation>
    </message>
    <message>
        <source>short reply: %1 bytes</source>
        <translation>应答过短：%1 字节</translation>
    </message>
    <message>
        <source>loader stopped answering</source>
        <translation>加载程序停止应答</translation>
    </message>
    <message>
        <source>device gone</source>
        <translation>设备已消失</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>读取失败</translation>
    </message>
    <message>
        <source>loader sends reports unasked</source>
        <translation>加载程序发送未请求的报告</translation>
    </message>
    <message>
        <source>no echo within %1 s of WRITE</source>
        <translation>WRITE 后 %1 秒内无回显</translation>
    </message>
    <message>
        <source>byte differs</source>
        <translation>字节不同</translation>
    </message>
    <message>
        <source>keep block reads differ</source>
        <translation>保留块读出不一致</translation>
    </message>
    <message>
        <source>journal folder cannot be written</source>
        <translation>无法写入日志文件夹</translation>
    </message>
    <message>
        <source>journal entry not set aside</source>
        <translation>日志条目未另存</translation>
    </message>
    <message>
        <source>keep block erased and its journal entry unreadable, kept as</source>
        <translation>保留块已擦除且其日志条目无法读取，保存为</translation>
    </message>
    <message>
        <source>journal not written</source>
        <translation>日志未写入</translation>
    </message>
    <message>
        <source>keep block not erased: named entry not written</source>
        <translation>保留块未擦除：未写入指定条目</translation>
    </message>
    <message>
        <source>named keep block read from another loader</source>
        <translation>指定的保留块读自另一个加载程序</translation>
    </message>
    <message>
        <source>did not restart into its loader</source>
        <translation>未重启进入加载程序</translation>
    </message>
    <message>
        <source>came back with another version</source>
        <translation>返回时为另一版本</translation>
    </message>
    <message>
        <source>gone before it could be opened</source>
        <translation>打开前已消失</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>被另一个程序占用</translation>
    </message>
    <message>
        <source>keep block</source>
        <translation>保留块</translation>
    </message>
    <message>
        <source>erase</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>回显</translation>
    </message>
    <message>
        <source>data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>dump</source>
        <translation>读出</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>up-to-date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>not-back</source>
        <translation>未返回</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>无法访问</translation>
    </message>
    <message>
        <source>keep-block-missing</source>
        <translation>缺少保留块</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>占用</translation>
    </message>
</context>
<context>
    <name>launch/metrics_option</name>
    <message>
        <source>Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is an IP address (default 127.0.0.1, loopback only).</source>
        <translation>在 http://ADDRESS:PORT/metrics 上提供 Prometheus 指标；ADDRESS 为 IP 地址（默认 127.0.0.1，仅回环）。</translation>
    </message>
    <message>
        <source>--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP address such as 0.0.0.0 or [::1] where one is given, not &apos;%1&apos;</source>
        <translation>--metrics 接受 [ADDRESS:]PORT：1 到 65535 的端口，如给出地址则在 0.0.0.0 或 [::1] 这样的 IP 地址之后，而不是 &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>launch/simulate_option</name>
    <message>
        <source>count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for &apos;line&apos;, which runs until stopped with a new controller on each port MS after the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 to 100, default %5), seed=N; race=N (1 and up) for a device list that races as a real one, its timing drawn from N; unit only for a scenario with a fault (not &apos;line&apos;), and none of these for &apos;absent&apos;</source>
        <translation>count=N（1 到 %1），unit=K（1 到 N），speed=S（1 到 %2）；对于一直运行到停止、在上一个手柄离开 MS 毫秒后于每个端口接入新手柄的 &apos;line&apos;：gap=MS（0 到 %3，默认 %4），faults=P（百分比，0 到 100，默认 %5），seed=N；race=N（1 及以上）用于像真实设备列表那样出现竞争的设备列表，其时序取自 N；unit 仅用于带故障的场景（不含 &apos;line&apos;），&apos;absent&apos; 不接受以上任何选项</translation>
    </message>
    <message>
        <source> and </source>
        <translation> 和 </translation>
    </message>
    <message>
        <source>Unknown scenario &apos;%1&apos;; known scenarios: %2</source>
        <translation>未知场景 &apos;%1&apos;；已知场景：%2</translation>
    </message>
    <message>
        <source>an empty option (a comma too many); options are %1</source>
        <translation>空选项（多了一个逗号）；可用选项为 %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; options are %2</source>
        <translation>未知选项 &apos;%1&apos;；可用选项为 %2</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation>%1 必须为 %2 到 %3</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 给出了两次</translation>
    </message>
    <message>
        <source>%1 is not an option of &apos;%2&apos;, which takes %3</source>
        <translation>%1 不是 &apos;%2&apos; 的选项，它接受 %3</translation>
    </message>
    <message>
        <source>unit must be %1 to the count (%2)</source>
        <translation>unit 必须为 %1 到数量（%2）</translation>
    </message>
    <message>
        <source>In scenario &apos;%1&apos;: %2</source>
        <translation>场景 &apos;%1&apos; 中：%2</translation>
    </message>
</context>
<context>
    <name>launch/trace_option</name>
    <message>
        <source>Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing an older one) and a new FILE starts (1 to %1; default %2).</source>
        <translation>使跟踪记录保持在 MIB 兆字节以内：届时 FILE 变为 FILE.1（替换较旧的一个），并开始新的 FILE（1 到 %1；默认 %2）。</translation>
    </message>
    <message>
        <source>--trace-limit takes a whole number of MiB from 1 to %1, not &apos;%2&apos;</source>
        <translation>--trace-limit 接受 1 到 %1 的整数 MiB，而不是 &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The trace %1 is incomplete: %2. The update goes on without it.</source>
        <translation>跟踪记录 %1 不完整：%2。更新在没有它的情况下继续。</translation>
    </message>
</context>
<context>
    <name>launch/window_options</name>
    <message>
        <source>%1: cannot write the trace to %2: %3
</source>
        <translation>%1：无法将跟踪记录写入 %2：%3
</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>使用模拟手柄代替真实设备。SCENARIO 为 NAME[,count=N][,unit=K][,speed=S]：NAME 为 %1 之一（默认：%2）；%3。</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>将与已占用设备的每次交互写入 FILE。</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line (default: results-DATE.jsonl in the state folder).</source>
        <translation>将每个手柄的结果以一行 JSON 追加到 FILE（默认：状态文件夹中的 results-DATE.jsonl）。</translation>
    </message>
    <message>
        <source>Unexpected argument: %1 (a scenario is given as --simulate=SCENARIO)</source>
        <translation>意外的参数：%1（场景应以 --simulate=SCENARIO 给出）</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 给出了不止一次</translation>
    </message>
    <message>
        <source>--trace needs a file name</source>
        <translation>--trace 需要文件名</translation>
    </message>
    <message>
        <source>--results needs a file name</source>
        <translation>--results 需要文件名</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE</source>
        <translation>--trace-limit 需要 --trace FILE</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1：无法将结果写入 %2：%3
</translation>
    </message>
    <message>
        <source>Name the shift&apos;s operator in every record the station writes (New shift changes it).</source>
        <translation>在工位写入的每条记录中注明班次的操作员（“新班次”可更改）。</translation>
    </message>
    <message>
        <source>Name the shift&apos;s lot in every record likewise.</source>
        <translation>同样在每条记录中注明班次的批次。</translation>
    </message>
    <message>
        <source>Name the shift&apos;s work order in every record likewise.</source>
        <translation>同样在每条记录中注明班次的工单。</translation>
    </message>
</context>
<context>
    <name>sequence/window_words</name>
    <message>
        <source>reading the keep block</source>
        <translation>读取保留块</translation>
    </message>
    <message>
        <source>erasing</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>resetting</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>restarting</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>reading the memory</source>
        <translation>读取存储器</translation>
    </message>
    <message>
        <source>Busy: another program is updating this controller</source>
        <translation>占用：另一个程序正在更新此手柄</translation>
    </message>
    <message>
        <source>Busy: %1 (pid %2) is updating this controller</source>
        <translation>占用：%1（pid %2）正在更新此手柄</translation>
    </message>
    <message>
        <source>Controller did not restart into its loader: re-plug it, then press DOWNLOAD again</source>
        <translation>手柄未重启进入加载程序：请重新插入，然后再次按 DOWNLOAD</translation>
    </message>
    <message>
        <source>No access to the controller: install the udev rules</source>
        <translation>无法访问手柄：请安装 udev 规则</translation>
    </message>
    <message>
        <source>Firmware written, but the keep block was found erased and no journal entry of this controller was found: its serial number and calibration are missing. &apos;quelmar-d115-cli journal&apos; lists the entries; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; writes one back.</source>
        <translation>固件已写入，但保留块被发现已擦除，且未找到该手柄的日志条目：其序列号和校准数据缺失。&apos;quelmar-d115-cli journal&apos; 会列出条目；&apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; 可写回其中一个。</translation>
    </message>
    <message>
        <source>Update failed while %1</source>
        <translation>更新在%1时失败</translation>
    </message>
    <message>
        <source>, block %1 at 0x%2</source>
        <translation>，块 %1，地址 0x%2</translation>
    </message>
    <message>
        <source>. Its keep block is saved: unplug and re-plug the controller to update it again.</source>
        <translation>。其保留块已保存：请拔下并重新插入手柄以再次更新。</translation>
    </message>
    <message>
        <source>. Unplug and re-plug the controller to try again.</source>
        <translation>。请拔下并重新插入手柄后重试。</translation>
    </message>
    <message>
        <source>Firmware image in this program damaged: install the program again</source>
        <translation>本程序中的固件映像已损坏：请重新安装本程序</translation>
    </message>
</context>
<context>
    <name>station/failure_panel</name>
    <message>
        <source>Acknowledge the selected open failure, or the oldest (Alt+A); Enter on a tile acknowledges its port&apos;s</source>
        <translation>确认所选的待确认失败，或最早的一个（Alt+A）；在磁贴上按 Enter 确认其端口的失败</translation>
    </message>
    <message>
        <source>&amp;Acknowledge</source>
        <translation>确认(&amp;A)</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Open failures</source>
        <translation>待确认失败</translation>
    </message>
</context>
<context>
    <name>station/log_export</name>
    <message>
        <source>Cannot write %1: %2. Choose a file in a folder you can write to.</source>
        <translation>无法写入 %1：%2。请选择您有写入权限的文件夹中的文件。</translation>
    </message>
</context>
<context>
    <name>station/log_table_model</name>
    <message>
        <source>, keep block restored</source>
        <translation>，已恢复保留块</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>更新前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>更新后</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>shift ended</source>
        <translation>班次结束</translation>
    </message>
</context>
<context>
    <name>station/main</name>
    <message>
        <source>Results are not recorded: cannot write %1: %2.</source>
        <translation>结果未被记录：无法写入 %1：%2。</translation>
    </message>
    <message>
        <source>Results are recorded in %1</source>
        <translation>结果记录在 %1</translation>
    </message>
    <message>
        <source>The result of port %1 is not in %2: %3. The line goes on.</source>
        <translation>端口 %1 的结果未写入 %2：%3。产线继续运行。</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1：无法将结果写入 %2：%3
</translation>
    </message>
    <message>
        <source>%1: cannot serve the metrics on %2: %3. Choose another port with --metrics.
</source>
        <translation>%1：无法在 %2 上提供指标：%3。请用 --metrics 选择另一个端口。
</translation>
    </message>
    <message>
        <source>The metrics cannot be served.</source>
        <translation>无法提供指标。</translation>
    </message>
    <message>
        <source>%1: %2 cannot be used: %3
</source>
        <translation>%1：无法使用 %2：%3
</translation>
    </message>
</context>
<context>
    <name>station/new_shift_dialog</name>
    <message>
        <source>not set</source>
        <translation>未设置</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>新班次</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Work order</source>
        <translation>工单</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>操作员(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>批次(&amp;L)：</translation>
    </message>
    <message>
        <source>&amp;Work order:</source>
        <translation>工单(&amp;W)：</translation>
    </message>
    <message>
        <source>&amp;Start new shift</source>
        <translation>开始新班次(&amp;S)</translation>
    </message>
    <message>
        <source>This shift ends: %1

Its summary goes into the log and the results file, and the counts start again. Updates under way go on.</source>
        <translation>本班次结束：%1

其汇总写入结果列表和结果文件，计数重新开始。正在进行的更新继续进行。</translation>
    </message>
</context>
<context>
    <name>station/port_table_model</name>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>台数</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Need a hand</source>
        <translation>需处理</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>良率</translation>
    </message>
</context>
<context>
    <name>station/session_end</name>
    <message>
        <source>Stopped at once: the controllers being updated stay in their loaders and will be updated when they are run again.</source>
        <translation>已立即停止：正在更新的手柄停留在各自的加载程序中，下次运行时将被更新。</translation>
    </message>
    <message>
        <source>quelmar-d115-station: the running updates go on to their end, then the station closes. Press Ctrl-C again to stop at once.
</source>
        <translation>quelmar-d115-station：正在进行的更新将继续到结束，然后工位关闭。再按一次 Ctrl-C 可立即停止。
</translation>
    </message>
</context>
<context>
    <name>station/shift_panel</name>
    <message>
        <source>New s&amp;hift…</source>
        <translation>新班次(&amp;H)…</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>新班次</translation>
    </message>
    <message>
        <source>End this shift, record its summary and start the counts again (Alt+H)</source>
        <translation>结束本班次，记录其汇总并重新开始计数（Alt+H）</translation>
    </message>
    <message>
        <source>Results by USB port this shift</source>
        <translation>本班次各 USB 端口的结果</translation>
    </message>
</context>
<context>
    <name>station/shift_words</name>
    <message>
        <source>1 unit</source>
        <translation>1 台</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 台</translation>
    </message>
    <message>
        <source>ok %1, up to date %2, failed %3, keep block missing %4, did not come back %5, not opened %6, busy %7</source>
        <translation>成功 %1，已是最新 %2，失败 %3，缺少保留块 %4，未返回 %5，无法打开 %6，占用 %7</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>操作员 %1</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>批次 %1</translation>
    </message>
    <message>
        <source>work order %1</source>
        <translation>工单 %1</translation>
    </message>
    <message>
        <source>Shift since %1: %2, yield %3</source>
        <translation>班次自 %1 起：%2，良率 %3</translation>
    </message>
    <message>
        <source>%1 to %2: %3, yield %4: %5</source>
        <translation>%1 至 %2：%3，良率 %4：%5</translation>
    </message>
    <message>
        <source>Shift ended: %1, yield %2 (its summary is in the log). A new shift started at %3.</source>
        <translation>班次已结束：%1，良率 %2（其汇总在结果列表中）。新班次于 %3 开始。</translation>
    </message>
    <message>
        <source>The summary of the shift that ended is not in %1: %2.</source>
        <translation>已结束班次的汇总未写入 %1：%2。</translation>
    </message>
    <message>
        <source>not valid text</source>
        <translation>不是有效文本</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>超过 %1 个字符</translation>
    </message>
    <message>
        <source>holds a control character (U+%1)</source>
        <translation>包含控制字符（U+%1）</translation>
    </message>
</context>
<context>
    <name>station/station_model</name>
    <message>
        <source>loader</source>
        <translation>加载程序</translation>
    </message>
</context>
<context>
    <name>station/station_window</name>
    <message>
        <source>Controllers</source>
        <translation>手柄</translation>
    </message>
    <message>
        <source>Controllers by USB port</source>
        <translation>按 USB 端口排列的手柄</translation>
    </message>
    <message>
        <source>Firmware %1   checksum %2%3</source>
        <translation>固件 %1   校验和 %2%3</translation>
    </message>
    <message>
        <source>   DAMAGED</source>
        <translation>   已损坏</translation>
    </message>
    <message>
        <source>SHA-256 %1</source>
        <translation>SHA-256 %1</translation>
    </message>
    <message>
        <source>&amp;Start line</source>
        <translation>启动产线(&amp;S)</translation>
    </message>
    <message>
        <source>Start line</source>
        <translation>启动产线</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in (Alt+S)</source>
        <translation>每插入一个手柄就更新它（Alt+S）</translation>
    </message>
    <message>
        <source>S&amp;top line</source>
        <translation>停止产线(&amp;T)</translation>
    </message>
    <message>
        <source>Stop line</source>
        <translation>停止产线</translation>
    </message>
    <message>
        <source>Take no new controllers; running updates finish (Alt+T)</source>
        <translation>不再接受新手柄；正在进行的更新会完成（Alt+T）</translation>
    </message>
    <message>
        <source>&amp;Update all now</source>
        <translation>立即全部更新(&amp;U)</translation>
    </message>
    <message>
        <source>Update all now</source>
        <translation>立即全部更新</translation>
    </message>
    <message>
        <source>Update the controllers plugged in now (Alt+U)</source>
        <translation>更新当前已插入的手柄（Alt+U）</translation>
    </message>
    <message>
        <source>Export log</source>
        <translation>导出结果列表</translation>
    </message>
    <message>
        <source>Write the log as CSV or JSON lines (Alt+E)</source>
        <translation>将结果列表写为 CSV 或 JSON 行（Alt+E）</translation>
    </message>
    <message>
        <source>Log of results</source>
        <translation>结果列表</translation>
    </message>
    <message>
        <source>Line stopped</source>
        <translation>产线已停止</translation>
    </message>
    <message>
        <source>Line running: plug controllers in</source>
        <translation>产线运行中：请插入手柄</translation>
    </message>
    <message>
        <source>Updating the controllers present</source>
        <translation>正在更新已插入的手柄</translation>
    </message>
    <message>
        <source>Stopping: no new controllers</source>
        <translation>正在停止：不接受新手柄</translation>
    </message>
    <message>
        <source> (%1 running)</source>
        <translation>（%1 个进行中）</translation>
    </message>
    <message>
        <source>; closes when they end</source>
        <translation>；它们结束后关闭</translation>
    </message>
    <message>
        <source>Export the log</source>
        <translation>导出结果列表</translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON lines (*.jsonl)</source>
        <translation>CSV (*.csv);;JSON 行 (*.jsonl)</translation>
    </message>
    <message>
        <source>The latest %1 of %2 results written to %3</source>
        <translation>已将 %2 条结果中最新的 %1 条写入 %3</translation>
    </message>
    <message>
        <source>%1 results written to %2</source>
        <translation>已将 %1 条结果写入 %2</translation>
    </message>
    <message>
        <source>%1 running. Running updates are never cut: the window can close once they end (about %2 s).</source>
        <translation>%1。正在进行的更新绝不会被中断：它们结束后（约 %2 秒）窗口即可关闭。</translation>
    </message>
    <message>
        <source>One update is</source>
        <translation>有 1 个更新正在进行</translation>
    </message>
    <message>
        <source>%1 updates are</source>
        <translation>有 %1 个更新正在进行</translation>
    </message>
    <message>
        <source>&amp;Close when done</source>
        <translation>完成后关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Keep open</source>
        <translation>保持打开(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>导出(&amp;E)…</translation>
    </message>
    <message>
        <source>No update is</source>
        <translation>没有更新正在进行</translation>
    </message>
    <message>
        <source>Only &amp;failures</source>
        <translation>仅失败(&amp;F)</translation>
    </message>
    <message>
        <source>Show only failures</source>
        <translation>仅显示失败</translation>
    </message>
    <message>
        <source>Show only the results that need a hand in the log (Alt+F)</source>
        <translation>在结果列表中仅显示需处理的结果（Alt+F）</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep it</source>
        <translation>保留(&amp;K)</translation>
    </message>
</context>
<context>
    <name>station/station_words</name>
    <message>
        <source>Keep block restored from the journal</source>
        <translation>已从日志恢复保留块</translation>
    </message>
    <message>
        <source>Keep block found erased, none of this unit in the journal: written as read</source>
        <translation>保留块已擦除，日志中没有该设备的条目：按读出内容写入</translation>
    </message>
    <message>
        <source>Old journal entry set aside as %1</source>
        <translation>旧日志条目已另存为 %1</translation>
    </message>
    <message>
        <source>Its set-aside keep block copy is needless now: retired to %1</source>
        <translation>其另存的保留块副本现已不再需要：已停用至 %1</translation>
    </message>
    <message>
        <source>Already runs firmware %1; left alone</source>
        <translation>已运行固件 %1；不作处理</translation>
    </message>
    <message>
        <source>Journal folder %1 cannot be written: make it writable, then re-plug</source>
        <translation>无法写入日志文件夹 %1：请使其可写，然后重新插入</translation>
    </message>
    <message>
        <source>Journal not written (%1): make its folder writable, then re-plug</source>
        <translation>日志未写入（%1）：请使其文件夹可写，然后重新插入</translation>
    </message>
    <message>
        <source>, block %1 at %2</source>
        <translation>，块 %1，地址 %2</translation>
    </message>
    <message>
        <source> at %1</source>
        <translation>，地址 %1</translation>
    </message>
    <message>
        <source>, or on another PC with its results record (--keep-block-for %1)</source>
        <translation>，或在另一台电脑上使用其结果记录（--keep-block-for %1）</translation>
    </message>
    <message>
        <source>. Plug it into the same port and run again as the same user%1; its keep block is in %2</source>
        <translation>。请插入同一端口并以同一用户重新运行%1；其保留块在 %2</translation>
    </message>
    <message>
        <source>no journal entry here might hold them</source>
        <translation>这里没有可能保存它们的日志条目</translation>
    </message>
    <message>
        <source>entries that might hold them: %1</source>
        <translation>可能保存它们的条目：%1</translation>
    </message>
    <message>
        <source>Updated, but its keep block was erased and no entry of this unit was found: serial number and calibration missing; %1</source>
        <translation>已更新，但其保留块已擦除且未找到该设备的条目：序列号和校准数据缺失；%1</translation>
    </message>
    <message>
        <source>Unplugged before it could be opened</source>
        <translation>打开前已被拔出</translation>
    </message>
    <message>
        <source>Held by another program: close it, then re-plug</source>
        <translation>被另一个程序占用：请关闭该程序，然后重新插入</translation>
    </message>
    <message>
        <source>Held by %1: close it, then re-plug</source>
        <translation>被 %1 占用：请关闭它，然后重新插入</translation>
    </message>
    <message>
        <source>Another program is updating it; left alone</source>
        <translation>另一个程序正在更新它；不作处理</translation>
    </message>
    <message>
        <source>%1 (pid %2) is updating it; left alone</source>
        <translation>%1（pid %2）正在更新它；不作处理</translation>
    </message>
    <message>
        <source>Journal: its folder cannot be read, so the copies set aside there cannot be counted (quelmar-d115-cli journal says why)</source>
        <translation>日志：无法读取其文件夹，因此无法统计其中另存的副本（quelmar-d115-cli journal 会说明原因）</translation>
    </message>
    <message>
        <source>Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal lists it)</source>
        <translation>日志：1 个另存的副本在等待其设备（quelmar-d115-cli journal 会列出）</translation>
    </message>
    <message>
        <source>Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli journal lists them)</source>
        <translation>日志：%1 个另存的副本在等待其设备（quelmar-d115-cli journal 会列出）</translation>
    </message>
    <message>
        <source>No controller is plugged in. Plug controllers in and press Update all now, or start the line.</source>
        <translation>没有插入手柄。请插入手柄并按“立即全部更新”，或启动产线。</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>无法连接系统总线</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind 拒绝了锁</translation>
    </message>
    <message>
        <source>Sleep is not held off: %1. Keep the computer awake until the updates end.</source>
        <translation>未能推迟睡眠：%1。请在更新结束前保持电脑唤醒。</translation>
    </message>
    <message>
        <source>The firmware image built into this station is damaged (SHA-256 %1, built as %2): no update starts. Install the program again.</source>
        <translation>本工位内置的固件映像已损坏（SHA-256 %1，构建时为 %2）：不会开始任何更新。请重新安装本程序。</translation>
    </message>
    <message>
        <source>Cannot be opened, though the udev rules are in place (%1): re-plug it; a session without a local seat needs the group rule (docs/building.md, remote and kiosk sessions)</source>
        <translation>无法打开，尽管 udev 规则已就位（%1）：请重新插入；没有本地 seat 的会话需要组规则（docs/building.md，remote and kiosk sessions）</translation>
    </message>
    <message>
        <source>Cannot be opened: the package&apos;s udev rules are missing; put them back (%1), then re-plug it</source>
        <translation>无法打开：软件包的 udev 规则缺失；请恢复它们（%1），然后重新插入</translation>
    </message>
    <message>
        <source>Cannot be opened: the udev rules are not installed; in the source folder run %1, then re-plug it</source>
        <translation>无法打开：udev 规则未安装；请在源码目录中运行 %1，然后重新插入</translation>
    </message>
    <message>
        <source>%1 per hour</source>
        <translation>每小时 %1</translation>
    </message>
    <message>
        <source>- per hour</source>
        <translation>每小时 -</translation>
    </message>
    <message>
        <source>Units %1   OK %2   up to date %3   %4</source>
        <translation>台数 %1   成功 %2   已是最新 %3   %4</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>失败 %1</translation>
    </message>
    <message>
        <source>keep block missing %1</source>
        <translation>缺少保留块 %1</translation>
    </message>
    <message>
        <source>did not come back %1</source>
        <translation>未返回 %1</translation>
    </message>
    <message>
        <source>not opened %1</source>
        <translation>无法打开 %1</translation>
    </message>
    <message>
        <source>busy %1</source>
        <translation>占用 %1</translation>
    </message>
    <message>
        <source>Needs a hand: none</source>
        <translation>需处理：无</translation>
    </message>
    <message>
        <source>Needs a hand: %1</source>
        <translation>需处理：%1</translation>
    </message>
    <message>
        <source>OPEN FAILURE: %1 at %2</source>
        <translation>待确认失败：%1，于 %2</translation>
    </message>
    <message>
        <source>%1 OPEN FAILURES, latest: %2 at %3</source>
        <translation>%1 个待确认失败，最近：%2，于 %3</translation>
    </message>
    <message>
        <source>Open failures: none</source>
        <translation>待确认失败：无</translation>
    </message>
    <message>
        <source>Open failures: %1</source>
        <translation>待确认失败：%1</translation>
    </message>
    <message>
        <source>%1   Port %2   %3</source>
        <translation>%1   端口 %2   %3</translation>
    </message>
    <message>
        <source>failure acknowledged</source>
        <translation>失败已确认</translation>
    </message>
    <message>
        <source>%1 failures acknowledged</source>
        <translation>%1 个失败已确认</translation>
    </message>
    <message>
        <source>no open failure left</source>
        <translation>没有剩余的待确认失败</translation>
    </message>
    <message>
        <source>1 open failure left</source>
        <translation>还剩 1 个待确认失败</translation>
    </message>
    <message>
        <source>%1 open failures left</source>
        <translation>还剩 %1 个待确认失败</translation>
    </message>
    <message>
        <source>Port %1: %2; %3.</source>
        <translation>端口 %1：%2；%3。</translation>
    </message>
    <message>
        <source>%1 is there already, perhaps an earlier export. Replace it?</source>
        <translation>%1 已存在，可能来自之前的导出。要替换吗？</translation>
    </message>
    <message>
        <source>Nothing exported: %1 is kept as it was</source>
        <translation>未导出：%1 保持原样</translation>
    </message>
    <message>
        <source>Nothing was erased, but this station cannot keep its data: leave it in port %1 and call a technician</source>
        <translation>未擦除任何内容，但本工位无法保存其数据：请将其留在端口 %1 并联系技术人员</translation>
    </message>
    <message>
        <source>It came back with firmware %1: take it to rework</source>
        <translation>返回时固件为 %1：请送去返修</translation>
    </message>
    <message>
        <source>Put it back into port %1 to update it again; if it fails again, take it to rework</source>
        <translation>将其插回端口 %1 重新更新；若再次失败，请送去返修</translation>
    </message>
    <message>
        <source>It was pulled out during the update: put it back into port %1</source>
        <translation>更新期间被拔出：请将其插回端口 %1</translation>
    </message>
    <message>
        <source>Unplug it and put it back into port %1; if it fails again, take it to rework</source>
        <translation>拔出后插回端口 %1；若再次失败，请送去返修</translation>
    </message>
    <message>
        <source>Pulled out before it could be opened: put it back into port %1</source>
        <translation>打开前已被拔出：请将其插回端口 %1</translation>
    </message>
    <message>
        <source>Cannot be opened: unplug it and put it back into port %1; if it stays so, call a technician</source>
        <translation>无法打开：请拔出后插回端口 %1；若仍如此，请联系技术人员</translation>
    </message>
    <message>
        <source>Cannot be opened: this computer lacks the udev rules; call a technician</source>
        <translation>无法打开：本计算机缺少 udev 规则；请联系技术人员</translation>
    </message>
    <message>
        <source>Updated, but its serial number and calibration are missing: take it to rework</source>
        <translation>已更新，但序列号和校准数据缺失：请送去返修</translation>
    </message>
    <message>
        <source>Updated, but it did not come back: unplug it and put it back into port %1</source>
        <translation>已更新，但未返回：请拔出后插回端口 %1</translation>
    </message>
</context>
<context>
    <name>station/tile_look</name>
    <message>
        <source>KEEP BLOCK RESTORED</source>
        <translation>已恢复保留块</translation>
    </message>
    <message>
        <source>Updated; its own data came from the journal</source>
        <translation>已更新；其自身数据来自日志</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Updated and verified in %1 s</source>
        <translation>已更新并校验，用时 %1 秒</translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Already runs this firmware; left alone</source>
        <translation>已运行此固件；不作处理</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>DID NOT COME BACK</source>
        <translation>未返回</translation>
    </message>
    <message>
        <source>NO ACCESS</source>
        <translation>无法访问</translation>
    </message>
    <message>
        <source>KEEP BLOCK MISSING</source>
        <translation>缺少保留块</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>占用</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>剩余 %1 秒</translation>
    </message>
    <message>
        <source>PLUGGED IN</source>
        <translation>已插入</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>更新中</translation>
    </message>
    <message>
        <source>Port %1, %2</source>
        <translation>端口 %1，%2</translation>
    </message>
    <message>
        <source>UNPLUGGED</source>
        <translation>已拔出</translation>
    </message>
    <message>
        <source>waiting for Start</source>
        <translation>等待启动</translation>
    </message>
</context>
<context>
    <name>station/tile_widget</name>
    <message>
        <source>loader</source>
        <translation>加载程序</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Percent done</source>
        <translation>完成百分比</translation>
    </message>
    <message>
        <source>Progress of port %1</source>
        <translation>端口 %1 的进度</translation>
    </message>
    <message>
        <source>Click, or press Enter on the tile, to acknowledge</source>
        <translation>单击，或在磁贴上按 Enter 以确认</translation>
    </message>
</context>
<context>
    <name>windowstart/program</name>
    <message>
        <source>Production-line window of the QUELMAR D115 firmware updater: every controller plugged in is updated, one tile per USB port. While updates run, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for them.</source>
        <translation>QUELMAR D115 固件更新程序的产线窗口：每个插入的手柄都会被更新，每个 USB 端口一个磁贴。更新进行期间，睡眠和关机会被推迟（logind 抑制锁）；注销会等待它们结束。</translation>
    </message>
    <message>
        <source>QUELMAR D115 station</source>
        <translation>QUELMAR D115 工位</translation>
    </message>
</context>
</TS>
