<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>[options]</source>
        <translation>[tùy chọn]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Cách dùng: %1</translation>
    </message>
</context>
<context>
    <name>cli/commands</name>
    <message>
        <source>checksum   %1</source>
        <translation>tổng kiểm %1</translation>
    </message>
    <message>
        <source>sha256     %1</source>
        <translation>sha256     %1</translation>
    </message>
    <message>
        <source>DAMAGED    the build made it %1: updates are refused</source>
        <translation>HỎNG       bản dựng ghi %1: từ chối cập nhật</translation>
    </message>
    <message>
        <source>version    %1</source>
        <translation>phiên bản  %1</translation>
    </message>
    <message>
        <source>size       %1 bytes (%2 programmed)</source>
        <translation>kích thước %1 byte (%2 đã lập trình)</translation>
    </message>
    <message>
        <source>vendor IDs normal %1, loader %2, alternative %3</source>
        <translation>ID nhà sản xuất: bình thường %1, trình nạp %2, thay thế %3</translation>
    </message>
    <message>
        <source>loader</source>
        <translation>trình nạp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>bình thường</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>không-truy-cập</translation>
    </message>
    <message>
        <source>No controller found.</source>
        <translation>Không tìm thấy tay cầm nào.</translation>
    </message>
    <message>
        <source>A controller is present but cannot be opened. </source>
        <translation>Có một tay cầm nhưng không mở được. </translation>
    </message>
    <message>
        <source>dump %1%</source>
        <translation>đọc bộ nhớ %1%</translation>
    </message>
    <message>
        <source>No controller in normal mode found. Plug one in and run the dump again.</source>
        <translation>Không tìm thấy tay cầm nào ở chế độ bình thường. Hãy cắm một tay cầm rồi chạy lại việc đọc bộ nhớ.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT.</source>
        <translation>Có %1 tay cầm (cổng %2): hãy chọn một bằng --port PORT.</translation>
    </message>
    <message>
        <source>The controller at port %1 cannot be opened. </source>
        <translation>Không mở được tay cầm ở cổng %1. </translation>
    </message>
    <message>
        <source>The controller at port %1 stopped answering during the dump; nothing was written. Plug it in again and run the dump again.</source>
        <translation>Tay cầm ở cổng %1 ngừng trả lời khi đang đọc bộ nhớ; không có gì được ghi. Hãy cắm lại rồi chạy lại việc đọc bộ nhớ.</translation>
    </message>
    <message>
        <source>Cannot write the dump to %1: %2; any file there is as it was. Choose a regular file in a directory you can write to.</source>
        <translation>Không ghi được bản đọc bộ nhớ vào %1: %2; tệp ở đó (nếu có) vẫn như cũ. Hãy chọn một tệp thường trong thư mục bạn có quyền ghi.</translation>
    </message>
    <message>
        <source>%1 bytes from port %2 written to %3</source>
        <translation>Đã ghi %1 byte từ cổng %2 vào %3</translation>
    </message>
    <message>
        <source>keep block of %1 found in %2</source>
        <translation>tìm thấy khối lưu giữ của %1 trong %2</translation>
    </message>
    <message>
        <source>The metrics cannot be served on %1.</source>
        <translation>Không cung cấp được số liệu trên %1.</translation>
    </message>
    <message>
        <source>The result of port %1 is not in the results file %2: %3. The update goes on; free the disk or choose another --results file for the next run.</source>
        <translation>Kết quả của cổng %1 không có trong tệp kết quả %2: %3. Việc cập nhật vẫn tiếp tục; hãy giải phóng đĩa hoặc chọn tệp --results khác cho lần chạy sau.</translation>
    </message>
    <message>
        <source>Hung up: the running updates go on to their end, then the program stops.</source>
        <translation>Đã ngắt kết nối: các lần cập nhật đang chạy tiếp tục đến hết, rồi chương trình dừng.</translation>
    </message>
    <message>
        <source>Hung up.</source>
        <translation>Đã ngắt kết nối.</translation>
    </message>
    <message>
        <source>Interrupted: the running update goes on to its end (about %1 s), then the program stops. Press Ctrl-C again to stop at once.</source>
        <translation>Đã ngắt: lần cập nhật đang chạy tiếp tục đến hết (khoảng %1 s), rồi chương trình dừng. Nhấn Ctrl-C lần nữa để dừng ngay.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Đã ngắt.</translation>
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
        <translation>Mã thoát:
  0    mọi lần cập nhật yêu cầu đã xong và đã kiểm tra (hoặc không cần gì)
  1    một lần cập nhật thất bại (kiểm tra sai khác, hết thời gian, bị rút ra, lỗi
       ghi); dump không ghi được tệp; journal không đọc được thư mục nhật ký
  2    dùng sai
  3    không có tay cầm nào trong thời gian --wait
  4    đã cập nhật và đặt lại, nhưng tay cầm không trở về chế độ bình thường kịp
  5    có tay cầm nhưng không mở được (quy tắc udev)
  6    thiếu khối lưu giữ: firmware đã ghi, nhưng khối lưu giữ đọc ra đã bị xóa và
       không có mục nhật ký nào của tay cầm này được khôi phục (xem &apos;journal&apos; và
       --keep-block-from)
  7    một tay cầm được để nguyên: chương trình khác đang cập nhật nó
  8    ảnh firmware gắn trong chương trình bị hỏng: không cập nhật gì
  130  bị ngắt (Ctrl-C, SIGTERM hoặc ngắt kết nối), sau khi các lần cập nhật
       đang chạy kết thúc
</translation>
    </message>
    <message>
        <source>This is likely the udev rules: they are in place (%1) but gave this session no access; unplug and re-plug the controller. A session without a local seat needs the group rule (&quot;Remote and kiosk sessions&quot; in the building manual).</source>
        <translation>Có lẽ do quy tắc udev: chúng đã có (%1) nhưng không cho phiên này quyền truy cập; hãy rút tay cầm ra rồi cắm lại. Phiên không có seat cục bộ cần quy tắc nhóm (“Remote and kiosk sessions” trong tài liệu building.md).</translation>
    </message>
    <message>
        <source>This is likely the udev rules: the package&apos;s are missing; put them back (%1), then unplug and re-plug the controller.</source>
        <translation>Có lẽ do quy tắc udev: thiếu quy tắc của gói; hãy khôi phục chúng (%1), rồi rút tay cầm ra và cắm lại.</translation>
    </message>
    <message>
        <source>This is likely the udev rules: install them, in the source folder: %1; then unplug and re-plug the controller.</source>
        <translation>Có lẽ do quy tắc udev: hãy cài chúng, trong thư mục mã nguồn: %1; rồi rút tay cầm ra và cắm lại.</translation>
    </message>
</context>
<context>
    <name>cli/interrupts</name>
    <message>
        <source>Interrupted.
</source>
        <translation>Đã ngắt.
</translation>
    </message>
    <message>
        <source>Stopped at once: the controller stays in its loader and will be updated when the tool runs again.
</source>
        <translation>Đã dừng ngay: tay cầm ở lại trong trình nạp và sẽ được cập nhật khi công cụ chạy lại.
</translation>
    </message>
</context>
<context>
    <name>cli/journal_command</name>
    <message>
        <source>a folder, not a file</source>
        <translation>một thư mục, không phải tệp</translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation>một liên kết tượng trưng, không đi theo</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>không phải tệp thường</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>không đọc được (%1)</translation>
    </message>
    <message>
        <source>too large for an entry</source>
        <translation>quá lớn để là một mục</translation>
    </message>
    <message>
        <source>a save cut short, not a whole entry</source>
        <translation>một lần lưu bị cắt ngang, không phải mục đầy đủ</translation>
    </message>
    <message>
        <source>not in the entry&apos;s form</source>
        <translation>không theo dạng của một mục</translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation>không phải tệp nhật ký</translation>
    </message>
    <message>
        <source>%1  unreadable: %2</source>
        <translation>%1  không đọc được: %2</translation>
    </message>
    <message>
        <source>%1  port %2  loader %3  serial %4  saved %5  bytes %6</source>
        <translation>%1  cổng %2  trình nạp %3  số sê-ri %4  lưu lúc %5  byte %6</translation>
    </message>
    <message>
        <source>No set-aside copy waits for its unit</source>
        <translation>Không có bản sao để riêng nào chờ thiết bị của nó</translation>
    </message>
    <message>
        <source>1 set-aside copy waits for its unit</source>
        <translation>1 bản sao để riêng chờ thiết bị của nó</translation>
    </message>
    <message>
        <source>%1 set-aside copies wait for their unit</source>
        <translation>%1 bản sao để riêng chờ thiết bị của chúng</translation>
    </message>
    <message>
        <source>; %1 retired</source>
        <translation>; %1 đã loại bỏ</translation>
    </message>
    <message>
        <source>The journal folder %1 cannot be read: %2. Its files may hold the only copy of a controller&apos;s keep block: make it a folder you can read (or run as the user who updated the controllers), then list it again.</source>
        <translation>Không đọc được thư mục nhật ký %1: %2. Các tệp trong đó có thể giữ bản sao duy nhất của khối lưu giữ của một tay cầm: hãy làm cho nó thành thư mục bạn đọc được (hoặc chạy với người dùng đã cập nhật các tay cầm), rồi liệt kê lại.</translation>
    </message>
    <message>
        <source>No journal entries in %1.</source>
        <translation>Không có mục nhật ký nào trong %1.</translation>
    </message>
</context>
<context>
    <name>cli/main</name>
    <message>
        <source>quelmar-d115-cli: cannot serve the metrics on %1: %2. Choose another port with --metrics.
</source>
        <translation>quelmar-d115-cli: không cung cấp được số liệu trên %1: %2. Hãy chọn cổng khác bằng --metrics.
</translation>
    </message>
</context>
<context>
    <name>cli/options</name>
    <message>
        <source>every controller present: mode, IDs, port, firmware version</source>
        <translation>mọi tay cầm đang có: chế độ, ID, cổng, phiên bản firmware</translation>
    </message>
    <message>
        <source>the built-in image: checksum, SHA-256, version, size, vendor IDs</source>
        <translation>ảnh gắn sẵn: tổng kiểm, SHA-256, phiên bản, kích thước, ID nhà sản xuất</translation>
    </message>
    <message>
        <source>update a controller (or --all of them, or --loop)</source>
        <translation>cập nhật một tay cầm (hoặc tất cả với --all, hoặc --loop)</translation>
    </message>
    <message>
        <source>read the controller&apos;s programmed memory into FILE</source>
        <translation>đọc bộ nhớ đã lập trình của tay cầm vào TỆP</translation>
    </message>
    <message>
        <source>every file of the keep-block journal&apos;s folder, for --keep-block-from, and how many set-aside copies wait for their unit</source>
        <translation>mọi tệp trong thư mục nhật ký khối lưu giữ, cho --keep-block-from, và số bản sao để riêng đang chờ thiết bị của chúng</translation>
    </message>
    <message>
        <source>Usage: quelmar-d115-cli COMMAND [OPTIONS]
Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.

Commands:
</source>
        <translation>Cách dùng: quelmar-d115-cli LỆNH [TÙY CHỌN]
Trình cập nhật firmware của tay cầm chơi game QUELMAR D115, cho terminal và script.

Các lệnh:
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
Tùy chọn:
  --simulate[=SCENARIO]  Dùng tay cầm mô phỏng thay cho thiết bị thật.
  --trace FILE           Ghi mọi trao đổi với thiết bị đã chiếm giữ vào FILE.
  --trace-limit MIB      Xoay vòng bản ghi vết khi đạt MIB mebibyte (mặc định 64).
  --results FILE         Thêm kết quả của mỗi tay cầm vào FILE thành một dòng JSON.
  --json                 Một đối tượng JSON mỗi dòng cho mọi sự kiện.
  --quiet                Chỉ in dòng kết quả.
  -h, --help             Hiện trợ giúp này, hoặc của một lệnh với LỆNH --help.
  --version              In phiên bản.

&apos;quelmar-d115-cli LỆNH --help&apos; cho biết một lệnh nhận những tùy chọn nào.

</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Hiện trợ giúp này.</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Dùng tay cầm mô phỏng thay cho thiết bị thật. SCENARIO là NAME[,count=N][,unit=K][,speed=S]: NAME là một trong %1 (mặc định: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Ghi mọi trao đổi với thiết bị đã chiếm giữ vào FILE.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line, synced before it is shown.</source>
        <translation>Thêm kết quả của mỗi tay cầm vào FILE thành một dòng JSON, được ghi xuống đĩa trước khi hiện ra.</translation>
    </message>
    <message>
        <source>One JSON object per line for every event.</source>
        <translation>Một đối tượng JSON mỗi dòng cho mọi sự kiện.</translation>
    </message>
    <message>
        <source>Print the result line only.</source>
        <translation>Chỉ in dòng kết quả.</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>Chỉ in lỗi.</translation>
    </message>
    <message>
        <source>The controller at this USB port (as &apos;list&apos; shows it).</source>
        <translation>Tay cầm ở cổng USB này (như &apos;list&apos; hiển thị).</translation>
    </message>
    <message>
        <source>With no controller present, wait up to SECONDS for one: a whole number from 0 to %1 (default 0); --wait alone waits for ever.</source>
        <translation>Khi không có tay cầm nào, chờ tối đa SECONDS giây: một số nguyên từ 0 đến %1 (mặc định 0); chỉ --wait thì chờ mãi.</translation>
    </message>
    <message>
        <source>Update every controller present at the same time.</source>
        <translation>Cập nhật cùng lúc mọi tay cầm đang có.</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in, until interrupted.</source>
        <translation>Cập nhật mỗi tay cầm ngay khi được cắm vào, cho đến khi bị ngắt.</translation>
    </message>
    <message>
        <source>Update also a controller that already runs the image&apos;s version.</source>
        <translation>Cập nhật cả tay cầm đã chạy phiên bản của ảnh.</translation>
    </message>
    <message>
        <source>Write the keep block of the journal file NAME (as &apos;journal&apos; lists it) onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Ghi khối lưu giữ của tệp nhật ký NAME (như &apos;journal&apos; liệt kê) lên tay cầm ở --port, mà khối lưu giữ của nó phải đọc ra đã xóa; cập nhật nó kể cả khi nó đã chạy phiên bản của ảnh.</translation>
    </message>
    <message>
        <source>Write the keep block recorded for the controller with the serial number SERIAL (as on its label), found in the journal or in the --records files, onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Ghi khối lưu giữ đã ghi nhận cho tay cầm có số sê-ri SERIAL (như trên nhãn), tìm trong nhật ký hoặc trong các tệp --records, lên tay cầm ở --port, mà khối lưu giữ của nó phải đọc ra đã xóa; cập nhật nó kể cả khi nó đã chạy phiên bản của ảnh.</translation>
    </message>
    <message>
        <source>With --keep-block-for: results files (of any station) to search too; --records may be given more than once, and the names after it are records files as well.</source>
        <translation>Với --keep-block-for: các tệp kết quả (của bất kỳ trạm nào) cũng được tìm; --records có thể cho nhiều lần, và các tên sau nó cũng là tệp kết quả.</translation>
    </message>
    <message>
        <source>Where the 14,336 bytes go.</source>
        <translation>Nơi ghi 14.336 byte.</translation>
    </message>
    <message>
        <source>
While any update runs, sleep and shutdown are held off (a logind inhibitor lock
that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)
is taken like SIGTERM: the running updates end first. When the reader of stdout
goes away, only the output stops.
</source>
        <translation>
Khi còn lần cập nhật nào đang chạy, chế độ ngủ và tắt máy bị hoãn (một khóa
ngăn của logind ghi tên các cổng USB), và được thả khi lần cuối kết thúc. Ngắt
kết nối (SIGHUP) được xử lý như SIGTERM: các lần cập nhật đang chạy kết thúc
trước. Khi bên đọc stdout biến mất, chỉ phần in ra dừng lại.
</translation>
    </message>
    <message>
        <source>No command given. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>Chưa cho lệnh nào. Chạy &apos;quelmar-d115-cli --help&apos; để xem danh sách lệnh.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>Lệnh không rõ &apos;%1&apos;. Chạy &apos;quelmar-d115-cli --help&apos; để xem danh sách lệnh.</translation>
    </message>
    <message>
        <source>Run &apos;quelmar-d115-cli %1 --help&apos;.</source>
        <translation>Chạy &apos;quelmar-d115-cli %1 --help&apos;.</translation>
    </message>
    <message>
        <source>dump needs exactly one FILE to write to.</source>
        <translation>dump cần đúng một TỆP để ghi vào.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. Run &apos;quelmar-d115-cli %2 --help&apos;.</source>
        <translation>Đối số không mong đợi &apos;%1&apos;. Chạy &apos;quelmar-d115-cli %2 --help&apos;.</translation>
    </message>
    <message>
        <source>--%1 is given more than once. %2</source>
        <translation>--%1 được cho nhiều hơn một lần. %2</translation>
    </message>
    <message>
        <source>--wait is given more than once. %1</source>
        <translation>--wait được cho nhiều hơn một lần. %1</translation>
    </message>
    <message>
        <source>--trace needs a file name.</source>
        <translation>--trace cần một tên tệp.</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE.</source>
        <translation>--trace-limit cần --trace FILE.</translation>
    </message>
    <message>
        <source>--port needs a port as &apos;list&apos; shows it, e.g. 1-2.3.</source>
        <translation>--port cần một cổng như &apos;list&apos; hiển thị, ví dụ 1-2.3.</translation>
    </message>
    <message>
        <source>--results needs a file name.</source>
        <translation>--results cần một tên tệp.</translation>
    </message>
    <message>
        <source>--wait takes a whole number of seconds from 0 to %1, not &apos;%2&apos;; --wait alone waits for ever.</source>
        <translation>--wait nhận số giây nguyên từ 0 đến %1, không phải &apos;%2&apos;; chỉ --wait thì chờ mãi.</translation>
    </message>
    <message>
        <source>--json and --quiet cannot be used together.</source>
        <translation>Không thể dùng --json cùng với --quiet.</translation>
    </message>
    <message>
        <source>--all and --port cannot be used together.</source>
        <translation>Không thể dùng --all cùng với --port.</translation>
    </message>
    <message>
        <source>--wait and --loop cannot be used together: --loop waits until it is stopped.</source>
        <translation>Không thể dùng --wait cùng với --loop: --loop chờ cho đến khi bị dừng.</translation>
    </message>
    <message>
        <source>--keep-block-from needs --port PORT, and no --loop.</source>
        <translation>--keep-block-from cần --port PORT, và không có --loop.</translation>
    </message>
    <message>
        <source>--keep-block-from needs a NAME as &apos;journal&apos; lists it.</source>
        <translation>--keep-block-from cần một NAME như &apos;journal&apos; liệt kê.</translation>
    </message>
    <message>
        <source>--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.</source>
        <translation>--keep-block-for cần --port PORT, và không có --loop hay --keep-block-from.</translation>
    </message>
    <message>
        <source>--keep-block-for needs the serial number on the controller&apos;s label.</source>
        <translation>--keep-block-for cần số sê-ri trên nhãn của tay cầm.</translation>
    </message>
    <message>
        <source>--records needs --keep-block-for SERIAL.</source>
        <translation>--records cần --keep-block-for SERIAL.</translation>
    </message>
    <message>
        <source>--records needs a file name.</source>
        <translation>--records cần một tên tệp.</translation>
    </message>
    <message>
        <source>--metrics needs --loop: it serves a line&apos;s metrics.</source>
        <translation>--metrics cần --loop: nó cung cấp số liệu của một dây chuyền.</translation>
    </message>
</context>
<context>
    <name>cli/reporter</name>
    <message>
        <source>  %1 s left</source>
        <translation>  còn %1 s</translation>
    </message>
    <message>
        <source>%1: %2 controller %3%4</source>
        <translation>%1: tay cầm (%2) %3%4</translation>
    </message>
    <message>
        <source>, firmware %1</source>
        <translation>, firmware %1</translation>
    </message>
    <message>
        <source>%1: %2 %3%, %4 s left</source>
        <translation>%1: %2 %3%, còn %4 s</translation>
    </message>
    <message>
        <source>%1: back in normal mode with firmware %2</source>
        <translation>%1: đã trở về chế độ bình thường với firmware %2</translation>
    </message>
    <message>
        <source> (journal entry kept as %1)</source>
        <translation> (mục nhật ký được giữ dưới tên %1)</translation>
    </message>
    <message>
        <source>, %1 keep-block-missing</source>
        <translation>, %1 thiếu-khối-lưu-giữ</translation>
    </message>
    <message>
        <source>, %1 busy</source>
        <translation>, %1 bận</translation>
    </message>
    <message>
        <source>tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, %6 no-access%7 in %8 s</source>
        <translation>tổng kết: %1 thiết bị: %2 ok, %3 đã-mới-nhất, %4 thất-bại, %5 không-trở-về, %6 không-truy-cập%7 trong %8 s</translation>
    </message>
</context>
<context>
    <name>cli/run_files</name>
    <message>
        <source>Choose a regular file in a directory you can write to.</source>
        <translation>Hãy chọn một tệp thường trong thư mục bạn có quyền ghi.</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the trace to %1: %2. %3</source>
        <translation>quelmar-d115-cli: không ghi được bản ghi vết vào %1: %2. %3</translation>
    </message>
    <message>
        <source>Cannot write the results to %1: %2. %3</source>
        <translation>Không ghi được kết quả vào %1: %2. %3</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the dump to %1: %2. %3</source>
        <translation>quelmar-d115-cli: không ghi được bản đọc bộ nhớ vào %1: %2. %3</translation>
    </message>
    <message>
        <source>Cannot use %1: %2. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>Không dùng được %1: %2. &apos;quelmar-d115-cli journal&apos; liệt kê các tên.</translation>
    </message>
    <message>
        <source>Cannot use %1: its keep block is erased, so it holds nothing to write back. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>Không dùng được %1: khối lưu giữ của nó đã bị xóa, nên không có gì để ghi lại. &apos;quelmar-d115-cli journal&apos; liệt kê các tên.</translation>
    </message>
</context>
<context>
    <name>cli/update_report</name>
    <message>
        <source>loader</source>
        <translation>trình nạp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>bình thường</translation>
    </message>
    <message>
        <source>Waiting for a controller...</source>
        <translation>Đang chờ tay cầm...</translation>
    </message>
</context>
<context>
    <name>cli/update_words</name>
    <message>
        <source>a report could not be sent</source>
        <translation>không gửi được một báo cáo</translation>
    </message>
    <message>
        <source>the controller was let go during a wait</source>
        <translation>tay cầm bị thả ra trong lúc chờ</translation>
    </message>
    <message>
        <source>a reply of only %1 bytes came</source>
        <translation>nhận được phản hồi chỉ có %1 byte</translation>
    </message>
    <message>
        <source>the loader stopped answering</source>
        <translation>trình nạp ngừng trả lời</translation>
    </message>
    <message>
        <source>the controller was unplugged</source>
        <translation>tay cầm đã bị rút ra</translation>
    </message>
    <message>
        <source>a reply could not be read</source>
        <translation>không đọc được một phản hồi</translation>
    </message>
    <message>
        <source>the loader kept sending reports nobody asked for</source>
        <translation>trình nạp cứ gửi những báo cáo không ai yêu cầu</translation>
    </message>
    <message>
        <source>the loader did not answer WRITE within %1 s</source>
        <translation>trình nạp không trả lời WRITE trong %1 s</translation>
    </message>
    <message>
        <source>a byte read back differs from the image</source>
        <translation>một byte đọc lại khác với ảnh</translation>
    </message>
    <message>
        <source>the keep block read differently each time</source>
        <translation>khối lưu giữ mỗi lần đọc một khác</translation>
    </message>
    <message>
        <source>its keep block is erased and its journal entry is unreadable (set aside as %1)</source>
        <translation>khối lưu giữ của nó đã bị xóa và mục nhật ký của nó không đọc được (để riêng dưới tên %1)</translation>
    </message>
    <message>
        <source>its keep block holds its own bytes, so the named entry was not written over them; nothing was erased</source>
        <translation>khối lưu giữ của nó còn giữ byte riêng, nên mục đã chỉ định không được ghi đè lên; không có gì bị xóa</translation>
    </message>
    <message>
        <source>the named keep block was read from another loader (%1), so it was not written; nothing was erased</source>
        <translation>khối lưu giữ đã chỉ định được đọc từ một trình nạp khác (%1), nên không được ghi; không có gì bị xóa</translation>
    </message>
    <message>
        <source>the </source>
        <translation>giai đoạn </translation>
    </message>
    <message>
        <source> of block %1 at %2</source>
        <translation> của khối %1 tại %2</translation>
    </message>
    <message>
        <source>the journal folder %1 cannot be written</source>
        <translation>không ghi được vào thư mục nhật ký %1</translation>
    </message>
    <message>
        <source>its old journal entry could not be moved aside (%1)</source>
        <translation>không để riêng được mục nhật ký cũ của nó (%1)</translation>
    </message>
    <message>
        <source>the journal could not be written (%1)</source>
        <translation>không ghi được nhật ký (%1)</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 stopped before anything was erased: %2. Make the journal folder writable (it is $XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then run the update again; the controller waits in its loader.</source>
        <translation>Việc cập nhật tay cầm ở cổng %1 đã dừng trước khi xóa bất cứ gì: %2. Hãy cho phép ghi vào thư mục nhật ký ($XDG_STATE_HOME/quelmar-d115, hoặc ~/.local/state/quelmar-d115), rồi chạy lại việc cập nhật; tay cầm chờ trong trình nạp.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>một chương trình khác</translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation>%1 (pid %2)</translation>
    </message>
    <message>
        <source>The controller at port %1 is being updated by %2; it was left alone. Let that update end, then run this one again if it is still needed.</source>
        <translation>Tay cầm ở cổng %1 đang được %2 cập nhật; nó được để nguyên. Hãy để lần cập nhật đó kết thúc, rồi chạy lại lần này nếu vẫn cần.</translation>
    </message>
    <message>
        <source>No journal entry here might hold them; if the controller failed on another port, under another user or on another PC, run the update there again.</source>
        <translation>Không có mục nhật ký nào ở đây có thể giữ chúng; nếu tay cầm thất bại ở cổng khác, với người dùng khác hoặc trên máy khác, hãy chạy lại việc cập nhật ở đó.</translation>
    </message>
    <message>
        <source>Journal entries that might hold them: %1.</source>
        <translation>Các mục nhật ký có thể giữ chúng: %1.</translation>
    </message>
    <message>
        <source>The controller at port %1 has its new firmware, but its keep block (serial number and calibration) was found erased and no journal entry of this controller was there to restore it. %2 &apos;quelmar-d115-cli journal&apos; lists them; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; writes one back, and &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; the one that the results FILE of the station where it failed holds for the serial number on its label.</source>
        <translation>Tay cầm ở cổng %1 đã có firmware mới, nhưng khối lưu giữ của nó (số sê-ri và hiệu chuẩn) được thấy đã bị xóa và không có mục nhật ký nào của tay cầm này để khôi phục. %2 &apos;quelmar-d115-cli journal&apos; liệt kê chúng; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; ghi lại một mục, và &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; ghi lại khối mà tệp kết quả FILE của trạm nơi nó thất bại giữ cho số sê-ri trên nhãn của nó.</translation>
    </message>
    <message>
        <source>The controller at port %1 is held by another program%2. Close it, then run the update again.</source>
        <translation>Tay cầm ở cổng %1 đang bị một chương trình khác giữ%2. Hãy đóng chương trình đó, rồi chạy lại việc cập nhật.</translation>
    </message>
    <message>
        <source>The controller at port %1 restarted into its loader, but the loader cannot be opened. </source>
        <translation>Tay cầm ở cổng %1 đã khởi động lại vào trình nạp, nhưng không mở được trình nạp. </translation>
    </message>
    <message>
        <source>The controller at port %1 came back but cannot be opened to read its version. </source>
        <translation>Tay cầm ở cổng %1 đã trở về nhưng không mở được để đọc phiên bản. </translation>
    </message>
    <message>
        <source>The controller at port %1 is present but cannot be opened. </source>
        <translation>Tay cầm ở cổng %1 có mặt nhưng không mở được. </translation>
    </message>
    <message>
        <source>keep block restored from the journal</source>
        <translation>đã khôi phục khối lưu giữ từ nhật ký</translation>
    </message>
    <message>
        <source>keep block found erased and no journal entry of this controller to restore it from: written as read, so it is missing</source>
        <translation>khối lưu giữ đã bị xóa và không có mục nhật ký nào của tay cầm này để khôi phục: đã ghi như khi đọc, nên nó bị thiếu</translation>
    </message>
    <message>
        <source>journal entry unreadable: kept as %1</source>
        <translation>mục nhật ký không đọc được: giữ dưới tên %1</translation>
    </message>
    <message>
        <source>journal entry from another loader: kept as %1</source>
        <translation>mục nhật ký từ một trình nạp khác: giữ dưới tên %1</translation>
    </message>
    <message>
        <source>journal entry of another serial number: kept as %1</source>
        <translation>mục nhật ký của một số sê-ri khác: giữ dưới tên %1</translation>
    </message>
    <message>
        <source>journal entry holds other bytes than the ones named: kept as %1</source>
        <translation>mục nhật ký giữ byte khác với byte đã chỉ định: giữ dưới tên %1</translation>
    </message>
    <message>
        <source>keep block differs from the journal: entry kept as %1</source>
        <translation>khối lưu giữ khác với nhật ký: mục được giữ dưới tên %1</translation>
    </message>
    <message>
        <source>a set-aside journal copy of this keep block is needless now: retired to %1</source>
        <translation>bản sao để riêng trong nhật ký của khối lưu giữ này nay không cần nữa: đã loại bỏ sang %1</translation>
    </message>
    <message>
        <source>already runs firmware %1; left alone (--force updates it anyway)</source>
        <translation>đã chạy firmware %1; để nguyên (--force vẫn cập nhật)</translation>
    </message>
    <message>
        <source>The controller at port %1 was updated and reset but did not come back in normal mode within %2 s. Unplug it and plug it in again; &apos;quelmar-d115-cli list&apos; shows its version.</source>
        <translation>Tay cầm ở cổng %1 đã được cập nhật và đặt lại nhưng không trở về chế độ bình thường trong %2 s. Hãy rút ra và cắm lại; &apos;quelmar-d115-cli list&apos; hiển thị phiên bản của nó.</translation>
    </message>
    <message>
        <source>The controller at port %1 did not restart into its loader within %2 s. Unplug it, plug it in again and run the update again.</source>
        <translation>Tay cầm ở cổng %1 không khởi động lại vào trình nạp trong %2 s. Hãy rút ra, cắm lại và chạy lại việc cập nhật.</translation>
    </message>
    <message>
        <source>The controller at port %1 came back with firmware %2, not %3. Run the update again with --force.</source>
        <translation>Tay cầm ở cổng %1 trở về với firmware %2, không phải %3. Hãy chạy lại việc cập nhật với --force.</translation>
    </message>
    <message>
        <source>The controller at port %1 holds its own keep block (it does not read erased), so the named keep block was not written over it; nothing was erased.</source>
        <translation>Tay cầm ở cổng %1 còn giữ khối lưu giữ riêng (đọc ra không bị xóa), nên khối lưu giữ đã chỉ định không được ghi đè lên; không có gì bị xóa.</translation>
    </message>
    <message>
        <source>The named keep block was read from a loader of other IDs than the controller&apos;s at port %1 (%2), so it was not written; nothing was erased.</source>
        <translation>Khối lưu giữ đã chỉ định được đọc từ một trình nạp có ID khác với tay cầm ở cổng %1 (%2), nên không được ghi; không có gì bị xóa.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader, and its keep block is kept in %4: plug it into the same port (%1) and run the update again as the same user on this PC, which writes it back.</source>
        <translation>Việc cập nhật tay cầm ở cổng %1 thất bại ở %2: %3. Nó ở lại trong trình nạp, và khối lưu giữ của nó được giữ trong %4: hãy cắm vào đúng cổng đó (%1) và chạy lại việc cập nhật với cùng người dùng trên máy này, việc đó sẽ ghi lại khối.</translation>
    </message>
    <message>
        <source> On another PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, with a copy of this results file, writes it back.</source>
        <translation> Trên máy khác, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, với một bản sao của tệp kết quả này, sẽ ghi lại khối.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader: plug it in again and run the update again.</source>
        <translation>Việc cập nhật tay cầm ở cổng %1 thất bại ở %2: %3. Nó ở lại trong trình nạp: hãy cắm lại và chạy lại việc cập nhật.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT, or update them all with --all.</source>
        <translation>Có %1 tay cầm (cổng %2): hãy chọn một bằng --port PORT, hoặc cập nhật tất cả bằng --all.</translation>
    </message>
    <message>
        <source>No controller found. Plug one in, or give it time with --wait SECONDS.</source>
        <translation>Không tìm thấy tay cầm nào. Hãy cắm một tay cầm, hoặc cho thêm thời gian bằng --wait SECONDS.</translation>
    </message>
    <message>
        <source>No controller was plugged in within %1 s. Check the cable and the hub, or wait longer with --wait.</source>
        <translation>Không có tay cầm nào được cắm trong %1 s. Hãy kiểm tra cáp và hub, hoặc chờ lâu hơn bằng --wait.</translation>
    </message>
    <message>
        <source>the controller %1</source>
        <translation>tay cầm %1</translation>
    </message>
    <message>
        <source>No keep block of %1 is recorded in the journal (%2) or in the --records files given: name the results files of the station where it failed with --records FILE.</source>
        <translation>Không có khối lưu giữ nào của %1 được ghi trong nhật ký (%2) hay trong các tệp --records đã cho: hãy chỉ định các tệp kết quả của trạm nơi nó thất bại bằng --records FILE.</translation>
    </message>
    <message>
        <source>Different keep blocks are recorded for %1 (%2), so none was written: name only the records of the station where it failed with --records, or one journal file with --keep-block-from NAME.</source>
        <translation>Có nhiều khối lưu giữ khác nhau được ghi cho %1 (%2), nên không khối nào được ghi: hãy chỉ định bằng --records chỉ kết quả của trạm nơi nó thất bại, hoặc một tệp nhật ký bằng --keep-block-from NAME.</translation>
    </message>
    <message>
        <source>The keep block recorded for %1 (%2) is erased itself, so it holds nothing to write back: name the records of the station where it failed first with --records.</source>
        <translation>Khối lưu giữ được ghi cho %1 (%2) tự nó đã bị xóa, nên không có gì để ghi lại: hãy chỉ định trước bằng --records kết quả của trạm nơi nó thất bại.</translation>
    </message>
    <message>
        <source>Cannot read the records file %1: %2. Name regular files with --records.</source>
        <translation>Không đọc được tệp kết quả %1: %2. Hãy chỉ định tệp thường bằng --records.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>không kết nối được bus hệ thống</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind từ chối khóa</translation>
    </message>
    <message>
        <source>sleep is not held off: %1</source>
        <translation>chế độ ngủ không được hoãn: %1</translation>
    </message>
    <message>
        <source>The firmware image built into this program is damaged: its SHA-256 is %1, where the build made it %2. No controller is updated; install the program again.</source>
        <translation>Ảnh firmware gắn trong chương trình này bị hỏng: SHA-256 của nó là %1, còn bản dựng ghi %2. Không tay cầm nào được cập nhật; hãy cài lại chương trình.</translation>
    </message>
    <message>
        <source>The controller at port %1 was unplugged before it could be opened. Plug it in again to update it.</source>
        <translation>Tay cầm ở cổng %1 đã bị rút ra trước khi mở được. Hãy cắm lại để cập nhật.</translation>
    </message>
</context>
<context>
    <name>launch/close_on_stop</name>
    <message>
        <source>: interrupted.
</source>
        <translation>: đã ngắt.
</translation>
    </message>
</context>
<context>
    <name>launch/engine_words</name>
    <message>
        <source>write failed</source>
        <translation>ghi thất bại</translation>
    </message>
    <message>
        <source>device released during a wait</source>
        <translation>thiết bị bị thả ra trong lúc chờ</translation>
    </message>
    <message>
        <source>short reply: %1 bytes</source>
        <translation>phản hồi ngắn: %1 byte</translation>
    </message>
    <message>
        <source>loader stopped answering</source>
        <translation>trình nạp ngừng trả lời</translation>
    </message>
    <message>
        <source>device gone</source>
        <translation>thiết bị biến mất</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>đọc thất bại</translation>
    </message>
    <message>
        <source>loader sends reports unasked</source>
        <translation>trình nạp gửi báo cáo không được yêu cầu</translation>
    </message>
    <message>
        <source>no echo within %1 s of WRITE</source>
        <translation>không có phản hồi trong %1 s sau WRITE</translation>
    </message>
    <message>
        <source>byte differs</source>
        <translation>byte sai khác</translation>
    </message>
    <message>
        <source>keep block reads differ</source>
        <translation>các lần đọc khối lưu giữ khác nhau</translation>
    </message>
    <message>
        <source>journal folder cannot be written</source>
        <translation>không ghi được vào thư mục nhật ký</translation>
    </message>
    <message>
        <source>journal entry not set aside</source>
        <translation>mục nhật ký chưa được để riêng</translation>
    </message>
    <message>
        <source>keep block erased and its journal entry unreadable, kept as</source>
        <translation>khối lưu giữ đã bị xóa và mục nhật ký của nó không đọc được, giữ dưới tên</translation>
    </message>
    <message>
        <source>journal not written</source>
        <translation>nhật ký chưa được ghi</translation>
    </message>
    <message>
        <source>keep block not erased: named entry not written</source>
        <translation>khối lưu giữ chưa bị xóa: mục đã chỉ định không được ghi</translation>
    </message>
    <message>
        <source>named keep block read from another loader</source>
        <translation>khối lưu giữ đã chỉ định được đọc từ trình nạp khác</translation>
    </message>
    <message>
        <source>did not restart into its loader</source>
        <translation>không khởi động lại vào trình nạp</translation>
    </message>
    <message>
        <source>came back with another version</source>
        <translation>trở về với phiên bản khác</translation>
    </message>
    <message>
        <source>gone before it could be opened</source>
        <translation>biến mất trước khi mở được</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>không mở được</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>bị chương trình khác giữ</translation>
    </message>
    <message>
        <source>keep block</source>
        <translation>khối lưu giữ</translation>
    </message>
    <message>
        <source>erase</source>
        <translation>xóa</translation>
    </message>
    <message>
        <source>write</source>
        <translation>ghi</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>phản hồi</translation>
    </message>
    <message>
        <source>data</source>
        <translation>dữ liệu</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>kiểm tra</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>đặt lại</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>khởi động lại</translation>
    </message>
    <message>
        <source>dump</source>
        <translation>đọc bộ nhớ</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>up-to-date</source>
        <translation>đã-mới-nhất</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>thất-bại</translation>
    </message>
    <message>
        <source>not-back</source>
        <translation>không-trở-về</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>không-truy-cập</translation>
    </message>
    <message>
        <source>keep-block-missing</source>
        <translation>thiếu-khối-lưu-giữ</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>bận</translation>
    </message>
</context>
<context>
    <name>launch/metrics_option</name>
    <message>
        <source>Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is an IP address (default 127.0.0.1, loopback only).</source>
        <translation>Cung cấp số liệu Prometheus trên http://ADDRESS:PORT/metrics; ADDRESS là một địa chỉ IP (mặc định 127.0.0.1, chỉ loopback).</translation>
    </message>
    <message>
        <source>--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP address such as 0.0.0.0 or [::1] where one is given, not &apos;%1&apos;</source>
        <translation>--metrics nhận [ADDRESS:]PORT: một cổng từ 1 đến 65535, sau một địa chỉ IP như 0.0.0.0 hoặc [::1] nếu có, không phải &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>launch/simulate_option</name>
    <message>
        <source>count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for &apos;line&apos;, which runs until stopped with a new controller on each port MS after the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 to 100, default %5), seed=N; race=N (1 and up) for a device list that races as a real one, its timing drawn from N; unit only for a scenario with a fault (not &apos;line&apos;), and none of these for &apos;absent&apos;</source>
        <translation>count=N (1 đến %1), unit=K (1 đến N), speed=S (1 đến %2); cho &apos;line&apos;, chạy đến khi bị dừng với một tay cầm mới ở mỗi cổng MS sau khi cái trước rời đi: gap=MS (0 đến %3, mặc định %4), faults=P (phần trăm, 0 đến 100, mặc định %5), seed=N; race=N (từ 1 trở lên) cho một danh sách thiết bị có tranh chấp như thật, thời gian lấy từ N; unit chỉ cho kịch bản có lỗi (không phải &apos;line&apos;), và không cái nào cho &apos;absent&apos;</translation>
    </message>
    <message>
        <source> and </source>
        <translation> và </translation>
    </message>
    <message>
        <source>Unknown scenario &apos;%1&apos;; known scenarios: %2</source>
        <translation>Kịch bản không rõ &apos;%1&apos;; các kịch bản đã biết: %2</translation>
    </message>
    <message>
        <source>an empty option (a comma too many); options are %1</source>
        <translation>một tùy chọn trống (thừa một dấu phẩy); các tùy chọn là %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; options are %2</source>
        <translation>tùy chọn không rõ &apos;%1&apos;; các tùy chọn là %2</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation>%1 phải từ %2 đến %3</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 được cho hai lần</translation>
    </message>
    <message>
        <source>%1 is not an option of &apos;%2&apos;, which takes %3</source>
        <translation>%1 không phải tùy chọn của &apos;%2&apos;, vốn nhận %3</translation>
    </message>
    <message>
        <source>unit must be %1 to the count (%2)</source>
        <translation>unit phải từ %1 đến số lượng (%2)</translation>
    </message>
    <message>
        <source>In scenario &apos;%1&apos;: %2</source>
        <translation>Trong kịch bản &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>launch/trace_option</name>
    <message>
        <source>Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing an older one) and a new FILE starts (1 to %1; default %2).</source>
        <translation>Giữ bản ghi vết dưới MIB mebibyte: khi đó FILE thành FILE.1 (thay cho tệp cũ hơn) và một FILE mới bắt đầu (1 đến %1; mặc định %2).</translation>
    </message>
    <message>
        <source>--trace-limit takes a whole number of MiB from 1 to %1, not &apos;%2&apos;</source>
        <translation>--trace-limit nhận số MiB nguyên từ 1 đến %1, không phải &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The trace %1 is incomplete: %2. The update goes on without it.</source>
        <translation>Bản ghi vết %1 không đầy đủ: %2. Việc cập nhật tiếp tục mà không có nó.</translation>
    </message>
</context>
<context>
    <name>launch/window_options</name>
    <message>
        <source>%1: cannot write the trace to %2: %3
</source>
        <translation>%1: không ghi được bản ghi vết vào %2: %3
</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Dùng tay cầm mô phỏng thay cho thiết bị thật. SCENARIO là NAME[,count=N][,unit=K][,speed=S]: NAME là một trong %1 (mặc định: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Ghi mọi trao đổi với thiết bị đã chiếm giữ vào FILE.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line (default: results-DATE.jsonl in the state folder).</source>
        <translation>Thêm kết quả của mỗi tay cầm vào FILE thành một dòng JSON (mặc định: results-DATE.jsonl trong thư mục trạng thái).</translation>
    </message>
    <message>
        <source>Unexpected argument: %1 (a scenario is given as --simulate=SCENARIO)</source>
        <translation>Đối số không mong đợi: %1 (kịch bản được cho dưới dạng --simulate=SCENARIO)</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 được cho nhiều hơn một lần</translation>
    </message>
    <message>
        <source>--trace needs a file name</source>
        <translation>--trace cần một tên tệp</translation>
    </message>
    <message>
        <source>--results needs a file name</source>
        <translation>--results cần một tên tệp</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE</source>
        <translation>--trace-limit cần --trace FILE</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: không ghi được kết quả vào %2: %3
</translation>
    </message>
    <message>
        <source>Name the shift&apos;s operator in every record the station writes (New shift changes it).</source>
        <translation>Ghi người vận hành của ca vào mọi dòng kết quả mà trạm ghi (“Ca mới” thay đổi nó).</translation>
    </message>
    <message>
        <source>Name the shift&apos;s lot in every record likewise.</source>
        <translation>Tương tự, ghi lô của ca vào mọi dòng kết quả.</translation>
    </message>
    <message>
        <source>Name the shift&apos;s work order in every record likewise.</source>
        <translation>Tương tự, ghi lệnh sản xuất của ca vào mọi dòng kết quả.</translation>
    </message>
</context>
<context>
    <name>sequence/window_words</name>
    <message>
        <source>reading the keep block</source>
        <translation>đọc khối lưu giữ</translation>
    </message>
    <message>
        <source>erasing</source>
        <translation>xóa</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>ghi</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>kiểm tra</translation>
    </message>
    <message>
        <source>resetting</source>
        <translation>đặt lại</translation>
    </message>
    <message>
        <source>restarting</source>
        <translation>khởi động lại</translation>
    </message>
    <message>
        <source>reading the memory</source>
        <translation>đọc bộ nhớ</translation>
    </message>
    <message>
        <source>Busy: another program is updating this controller</source>
        <translation>Bận: một chương trình khác đang cập nhật tay cầm này</translation>
    </message>
    <message>
        <source>Busy: %1 (pid %2) is updating this controller</source>
        <translation>Bận: %1 (pid %2) đang cập nhật tay cầm này</translation>
    </message>
    <message>
        <source>Controller did not restart into its loader: re-plug it, then press DOWNLOAD again</source>
        <translation>Tay cầm không khởi động lại vào trình nạp: hãy cắm lại, rồi nhấn DOWNLOAD lần nữa</translation>
    </message>
    <message>
        <source>No access to the controller: install the udev rules</source>
        <translation>Không truy cập được tay cầm: hãy cài quy tắc udev</translation>
    </message>
    <message>
        <source>Firmware written, but the keep block was found erased and no journal entry of this controller was found: its serial number and calibration are missing. &apos;quelmar-d115-cli journal&apos; lists the entries; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; writes one back.</source>
        <translation>Đã ghi firmware, nhưng khối lưu giữ được thấy đã bị xóa và không tìm thấy mục nhật ký nào của tay cầm này: thiếu số sê-ri và hiệu chuẩn. &apos;quelmar-d115-cli journal&apos; liệt kê các mục; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; ghi lại một mục.</translation>
    </message>
    <message>
        <source>Update failed while %1</source>
        <translation>Cập nhật thất bại khi đang %1</translation>
    </message>
    <message>
        <source>, block %1 at 0x%2</source>
        <translation>, khối %1 tại 0x%2</translation>
    </message>
    <message>
        <source>. Its keep block is saved: unplug and re-plug the controller to update it again.</source>
        <translation>. Khối lưu giữ của nó đã được lưu: hãy rút ra và cắm lại tay cầm để cập nhật lại.</translation>
    </message>
    <message>
        <source>. Unplug and re-plug the controller to try again.</source>
        <translation>. Hãy rút ra và cắm lại tay cầm để thử lại.</translation>
    </message>
    <message>
        <source>Firmware image in this program damaged: install the program again</source>
        <translation>Ảnh firmware trong chương trình này bị hỏng: hãy cài lại chương trình</translation>
    </message>
</context>
<context>
    <name>station/failure_panel</name>
    <message>
        <source>Acknowledge the selected open failure, or the oldest (Alt+A); Enter on a tile acknowledges its port&apos;s</source>
        <translation>Xác nhận lỗi chưa xác nhận đang chọn, hoặc lỗi cũ nhất (Alt+A); Enter trên một ô xác nhận lỗi của cổng đó</translation>
    </message>
    <message>
        <source>&amp;Acknowledge</source>
        <translation>Xác nhận (&amp;A)</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Xác nhận</translation>
    </message>
    <message>
        <source>Open failures</source>
        <translation>Lỗi chưa xác nhận</translation>
    </message>
</context>
<context>
    <name>station/log_export</name>
    <message>
        <source>Cannot write %1: %2. Choose a file in a folder you can write to.</source>
        <translation>Không ghi được %1: %2. Hãy chọn một tệp trong thư mục mà bạn có quyền ghi.</translation>
    </message>
</context>
<context>
    <name>station/log_table_model</name>
    <message>
        <source>, keep block restored</source>
        <translation>, đã khôi phục khối lưu giữ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Thời gian</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Cổng</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Trước</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Sau</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Kết quả</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Giây</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Lý do</translation>
    </message>
    <message>
        <source>shift ended</source>
        <translation>ca đã kết thúc</translation>
    </message>
</context>
<context>
    <name>station/main</name>
    <message>
        <source>Results are not recorded: cannot write %1: %2.</source>
        <translation>Kết quả không được ghi lại: không ghi được %1: %2.</translation>
    </message>
    <message>
        <source>Results are recorded in %1</source>
        <translation>Kết quả được ghi vào %1</translation>
    </message>
    <message>
        <source>The result of port %1 is not in %2: %3. The line goes on.</source>
        <translation>Kết quả của cổng %1 không có trong %2: %3. Dây chuyền vẫn tiếp tục.</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: không ghi được kết quả vào %2: %3
</translation>
    </message>
    <message>
        <source>%1: cannot serve the metrics on %2: %3. Choose another port with --metrics.
</source>
        <translation>%1: không cung cấp được số liệu trên %2: %3. Hãy chọn cổng khác bằng --metrics.
</translation>
    </message>
    <message>
        <source>The metrics cannot be served.</source>
        <translation>Không cung cấp được số liệu.</translation>
    </message>
    <message>
        <source>%1: %2 cannot be used: %3
</source>
        <translation>%1: không dùng được %2: %3
</translation>
    </message>
</context>
<context>
    <name>station/new_shift_dialog</name>
    <message>
        <source>not set</source>
        <translation>chưa đặt</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Ca mới</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Người vận hành</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lô</translation>
    </message>
    <message>
        <source>Work order</source>
        <translation>Lệnh sản xuất</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>Người &amp;vận hành:</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>&amp;Lô:</translation>
    </message>
    <message>
        <source>&amp;Work order:</source>
        <translation>Lệnh &amp;sản xuất:</translation>
    </message>
    <message>
        <source>&amp;Start new shift</source>
        <translation>&amp;Bắt đầu ca mới</translation>
    </message>
    <message>
        <source>This shift ends: %1

Its summary goes into the log and the results file, and the counts start again. Updates under way go on.</source>
        <translation>Ca này kết thúc: %1

Bản tóm tắt được ghi vào lịch sử kết quả và tệp kết quả, và số đếm bắt đầu lại. Các lần cập nhật đang chạy vẫn tiếp tục.</translation>
    </message>
</context>
<context>
    <name>station/port_table_model</name>
    <message>
        <source>Port</source>
        <translation>Cổng</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Đã mới nhất</translation>
    </message>
    <message>
        <source>Need a hand</source>
        <translation>Cần xử lý</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Tỷ lệ đạt</translation>
    </message>
</context>
<context>
    <name>station/session_end</name>
    <message>
        <source>Stopped at once: the controllers being updated stay in their loaders and will be updated when they are run again.</source>
        <translation>Đã dừng ngay: các tay cầm đang được cập nhật ở lại trong trình nạp và sẽ được cập nhật khi chạy lại.</translation>
    </message>
    <message>
        <source>quelmar-d115-station: the running updates go on to their end, then the station closes. Press Ctrl-C again to stop at once.
</source>
        <translation>quelmar-d115-station: các lần cập nhật đang chạy tiếp tục đến hết, rồi trạm đóng lại. Nhấn Ctrl-C lần nữa để dừng ngay.
</translation>
    </message>
</context>
<context>
    <name>station/shift_panel</name>
    <message>
        <source>New s&amp;hift…</source>
        <translation>Ca &amp;mới…</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Ca mới</translation>
    </message>
    <message>
        <source>End this shift, record its summary and start the counts again (Alt+H)</source>
        <translation>Kết thúc ca này, ghi bản tóm tắt và bắt đầu đếm lại (Alt+M)</translation>
    </message>
    <message>
        <source>Results by USB port this shift</source>
        <translation>Kết quả theo cổng USB trong ca này</translation>
    </message>
</context>
<context>
    <name>station/shift_words</name>
    <message>
        <source>1 unit</source>
        <translation>1 thiết bị</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 thiết bị</translation>
    </message>
    <message>
        <source>ok %1, up to date %2, failed %3, keep block missing %4, did not come back %5, not opened %6, busy %7</source>
        <translation>ok %1, đã mới nhất %2, thất bại %3, thiếu khối lưu giữ %4, không trở về %5, không mở được %6, bận %7</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Người vận hành %1</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>lô %1</translation>
    </message>
    <message>
        <source>work order %1</source>
        <translation>lệnh sản xuất %1</translation>
    </message>
    <message>
        <source>Shift since %1: %2, yield %3</source>
        <translation>Ca từ %1: %2, tỷ lệ đạt %3</translation>
    </message>
    <message>
        <source>%1 to %2: %3, yield %4: %5</source>
        <translation>%1 đến %2: %3, tỷ lệ đạt %4: %5</translation>
    </message>
    <message>
        <source>Shift ended: %1, yield %2 (its summary is in the log). A new shift started at %3.</source>
        <translation>Ca đã kết thúc: %1, tỷ lệ đạt %2 (bản tóm tắt nằm trong lịch sử kết quả). Ca mới bắt đầu lúc %3.</translation>
    </message>
    <message>
        <source>The summary of the shift that ended is not in %1: %2.</source>
        <translation>Bản tóm tắt của ca đã kết thúc không có trong %1: %2.</translation>
    </message>
    <message>
        <source>not valid text</source>
        <translation>không phải văn bản hợp lệ</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>dài hơn %1 ký tự</translation>
    </message>
    <message>
        <source>holds a control character (U+%1)</source>
        <translation>chứa ký tự điều khiển (U+%1)</translation>
    </message>
</context>
<context>
    <name>station/station_model</name>
    <message>
        <source>loader</source>
        <translation>trình nạp</translation>
    </message>
</context>
<context>
    <name>station/station_window</name>
    <message>
        <source>Controllers</source>
        <translation>Tay cầm</translation>
    </message>
    <message>
        <source>Controllers by USB port</source>
        <translation>Tay cầm theo cổng USB</translation>
    </message>
    <message>
        <source>Firmware %1   checksum %2%3</source>
        <translation>Firmware %1   tổng kiểm %2%3</translation>
    </message>
    <message>
        <source>   DAMAGED</source>
        <translation>   HỎNG</translation>
    </message>
    <message>
        <source>SHA-256 %1</source>
        <translation>SHA-256 %1</translation>
    </message>
    <message>
        <source>&amp;Start line</source>
        <translation>&amp;Bắt đầu dây chuyền</translation>
    </message>
    <message>
        <source>Start line</source>
        <translation>Bắt đầu dây chuyền</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in (Alt+S)</source>
        <translation>Cập nhật mỗi tay cầm ngay khi được cắm vào (Alt+B)</translation>
    </message>
    <message>
        <source>S&amp;top line</source>
        <translation>&amp;Dừng dây chuyền</translation>
    </message>
    <message>
        <source>Stop line</source>
        <translation>Dừng dây chuyền</translation>
    </message>
    <message>
        <source>Take no new controllers; running updates finish (Alt+T)</source>
        <translation>Không nhận tay cầm mới; các lần cập nhật đang chạy sẽ hoàn tất (Alt+D)</translation>
    </message>
    <message>
        <source>&amp;Update all now</source>
        <translation>Cập nhật tất cả &amp;ngay</translation>
    </message>
    <message>
        <source>Update all now</source>
        <translation>Cập nhật tất cả ngay</translation>
    </message>
    <message>
        <source>Update the controllers plugged in now (Alt+U)</source>
        <translation>Cập nhật các tay cầm đang cắm lúc này (Alt+N)</translation>
    </message>
    <message>
        <source>Export log</source>
        <translation>Xuất lịch sử kết quả</translation>
    </message>
    <message>
        <source>Write the log as CSV or JSON lines (Alt+E)</source>
        <translation>Ghi lịch sử kết quả dạng CSV hoặc các dòng JSON (Alt+X)</translation>
    </message>
    <message>
        <source>Log of results</source>
        <translation>Lịch sử kết quả</translation>
    </message>
    <message>
        <source>Line stopped</source>
        <translation>Dây chuyền đã dừng</translation>
    </message>
    <message>
        <source>Line running: plug controllers in</source>
        <translation>Dây chuyền đang chạy: hãy cắm tay cầm vào</translation>
    </message>
    <message>
        <source>Updating the controllers present</source>
        <translation>Đang cập nhật các tay cầm đang có</translation>
    </message>
    <message>
        <source>Stopping: no new controllers</source>
        <translation>Đang dừng: không nhận tay cầm mới</translation>
    </message>
    <message>
        <source> (%1 running)</source>
        <translation> (%1 đang chạy)</translation>
    </message>
    <message>
        <source>; closes when they end</source>
        <translation>; đóng khi chúng kết thúc</translation>
    </message>
    <message>
        <source>Export the log</source>
        <translation>Xuất lịch sử kết quả</translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON lines (*.jsonl)</source>
        <translation>CSV (*.csv);;Các dòng JSON (*.jsonl)</translation>
    </message>
    <message>
        <source>The latest %1 of %2 results written to %3</source>
        <translation>Đã ghi %1 kết quả mới nhất trong %2 vào %3</translation>
    </message>
    <message>
        <source>%1 results written to %2</source>
        <translation>Đã ghi %1 kết quả vào %2</translation>
    </message>
    <message>
        <source>%1 running. Running updates are never cut: the window can close once they end (about %2 s).</source>
        <translation>%1. Các lần cập nhật đang chạy không bao giờ bị cắt ngang: cửa sổ có thể đóng khi chúng kết thúc (khoảng %2 s).</translation>
    </message>
    <message>
        <source>One update is</source>
        <translation>Một lần cập nhật đang chạy</translation>
    </message>
    <message>
        <source>%1 updates are</source>
        <translation>%1 lần cập nhật đang chạy</translation>
    </message>
    <message>
        <source>&amp;Close when done</source>
        <translation>Đóng khi &amp;xong</translation>
    </message>
    <message>
        <source>&amp;Keep open</source>
        <translation>&amp;Giữ mở</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Xuất…</translation>
    </message>
    <message>
        <source>No update is</source>
        <translation>Không có lần cập nhật nào đang chạy</translation>
    </message>
    <message>
        <source>Only &amp;failures</source>
        <translation>Chỉ &amp;lỗi</translation>
    </message>
    <message>
        <source>Show only failures</source>
        <translation>Chỉ hiện lỗi</translation>
    </message>
    <message>
        <source>Show only the results that need a hand in the log (Alt+F)</source>
        <translation>Chỉ hiện trong lịch sử kết quả các kết quả cần xử lý (Alt+L)</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Thay thế</translation>
    </message>
    <message>
        <source>&amp;Keep it</source>
        <translation>&amp;Giữ lại</translation>
    </message>
</context>
<context>
    <name>station/station_words</name>
    <message>
        <source>Keep block restored from the journal</source>
        <translation>Đã khôi phục khối lưu giữ từ nhật ký</translation>
    </message>
    <message>
        <source>Keep block found erased, none of this unit in the journal: written as read</source>
        <translation>Khối lưu giữ đã bị xóa, nhật ký không có khối nào của thiết bị này: đã ghi như khi đọc</translation>
    </message>
    <message>
        <source>Old journal entry set aside as %1</source>
        <translation>Mục nhật ký cũ được để riêng dưới tên %1</translation>
    </message>
    <message>
        <source>Its set-aside keep block copy is needless now: retired to %1</source>
        <translation>Bản sao khối lưu giữ để riêng của nó nay không cần nữa: đã loại bỏ sang %1</translation>
    </message>
    <message>
        <source>Already runs firmware %1; left alone</source>
        <translation>Đã chạy firmware %1; để nguyên</translation>
    </message>
    <message>
        <source>Journal folder %1 cannot be written: make it writable, then re-plug</source>
        <translation>Không ghi được vào thư mục nhật ký %1: hãy cho phép ghi, rồi cắm lại</translation>
    </message>
    <message>
        <source>Journal not written (%1): make its folder writable, then re-plug</source>
        <translation>Nhật ký chưa được ghi (%1): hãy cho phép ghi vào thư mục, rồi cắm lại</translation>
    </message>
    <message>
        <source>, block %1 at %2</source>
        <translation>, khối %1 tại %2</translation>
    </message>
    <message>
        <source> at %1</source>
        <translation> tại %1</translation>
    </message>
    <message>
        <source>, or on another PC with its results record (--keep-block-for %1)</source>
        <translation>, hoặc trên máy khác với bản ghi kết quả của nó (--keep-block-for %1)</translation>
    </message>
    <message>
        <source>. Plug it into the same port and run again as the same user%1; its keep block is in %2</source>
        <translation>. Hãy cắm vào đúng cổng đó và chạy lại với cùng người dùng%1; khối lưu giữ của nó ở trong %2</translation>
    </message>
    <message>
        <source>no journal entry here might hold them</source>
        <translation>không có mục nhật ký nào ở đây có thể giữ chúng</translation>
    </message>
    <message>
        <source>entries that might hold them: %1</source>
        <translation>các mục có thể giữ chúng: %1</translation>
    </message>
    <message>
        <source>Updated, but its keep block was erased and no entry of this unit was found: serial number and calibration missing; %1</source>
        <translation>Đã cập nhật, nhưng khối lưu giữ đã bị xóa và không tìm thấy mục nào của thiết bị này: thiếu số sê-ri và hiệu chuẩn; %1</translation>
    </message>
    <message>
        <source>Unplugged before it could be opened</source>
        <translation>Bị rút ra trước khi mở được</translation>
    </message>
    <message>
        <source>Held by another program: close it, then re-plug</source>
        <translation>Bị chương trình khác giữ: hãy đóng nó, rồi cắm lại</translation>
    </message>
    <message>
        <source>Held by %1: close it, then re-plug</source>
        <translation>Bị %1 giữ: hãy đóng nó, rồi cắm lại</translation>
    </message>
    <message>
        <source>Another program is updating it; left alone</source>
        <translation>Chương trình khác đang cập nhật nó; để nguyên</translation>
    </message>
    <message>
        <source>%1 (pid %2) is updating it; left alone</source>
        <translation>%1 (pid %2) đang cập nhật nó; để nguyên</translation>
    </message>
    <message>
        <source>Journal: its folder cannot be read, so the copies set aside there cannot be counted (quelmar-d115-cli journal says why)</source>
        <translation>Nhật ký: không đọc được thư mục, nên không đếm được các bản sao để riêng ở đó (quelmar-d115-cli journal cho biết lý do)</translation>
    </message>
    <message>
        <source>Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal lists it)</source>
        <translation>Nhật ký: 1 bản sao để riêng chờ thiết bị của nó (quelmar-d115-cli journal liệt kê)</translation>
    </message>
    <message>
        <source>Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli journal lists them)</source>
        <translation>Nhật ký: %1 bản sao để riêng chờ thiết bị của chúng (quelmar-d115-cli journal liệt kê)</translation>
    </message>
    <message>
        <source>No controller is plugged in. Plug controllers in and press Update all now, or start the line.</source>
        <translation>Chưa có tay cầm nào được cắm. Hãy cắm tay cầm rồi nhấn Cập nhật tất cả ngay, hoặc bắt đầu dây chuyền.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>không kết nối được bus hệ thống</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind từ chối khóa</translation>
    </message>
    <message>
        <source>Sleep is not held off: %1. Keep the computer awake until the updates end.</source>
        <translation>Chế độ ngủ không được hoãn: %1. Hãy giữ máy tính thức cho đến khi các lần cập nhật kết thúc.</translation>
    </message>
    <message>
        <source>The firmware image built into this station is damaged (SHA-256 %1, built as %2): no update starts. Install the program again.</source>
        <translation>Ảnh firmware gắn trong trạm này bị hỏng (SHA-256 %1, khi dựng là %2): không lần cập nhật nào bắt đầu. Hãy cài lại chương trình.</translation>
    </message>
    <message>
        <source>Cannot be opened, though the udev rules are in place (%1): re-plug it; a session without a local seat needs the group rule (docs/building.md, remote and kiosk sessions)</source>
        <translation>Không mở được, dù quy tắc udev đã có (%1): hãy cắm lại; phiên không có seat cục bộ cần quy tắc nhóm (docs/building.md, remote and kiosk sessions)</translation>
    </message>
    <message>
        <source>Cannot be opened: the package&apos;s udev rules are missing; put them back (%1), then re-plug it</source>
        <translation>Không mở được: thiếu quy tắc udev của gói; hãy khôi phục chúng (%1), rồi cắm lại</translation>
    </message>
    <message>
        <source>Cannot be opened: the udev rules are not installed; in the source folder run %1, then re-plug it</source>
        <translation>Không mở được: quy tắc udev chưa được cài; trong thư mục mã nguồn hãy chạy %1, rồi cắm lại</translation>
    </message>
    <message>
        <source>%1 per hour</source>
        <translation>%1 mỗi giờ</translation>
    </message>
    <message>
        <source>- per hour</source>
        <translation>- mỗi giờ</translation>
    </message>
    <message>
        <source>Units %1   OK %2   up to date %3   %4</source>
        <translation>Thiết bị %1   OK %2   đã mới nhất %3   %4</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>thất bại %1</translation>
    </message>
    <message>
        <source>keep block missing %1</source>
        <translation>thiếu khối lưu giữ %1</translation>
    </message>
    <message>
        <source>did not come back %1</source>
        <translation>không trở về %1</translation>
    </message>
    <message>
        <source>not opened %1</source>
        <translation>không mở được %1</translation>
    </message>
    <message>
        <source>busy %1</source>
        <translation>bận %1</translation>
    </message>
    <message>
        <source>Needs a hand: none</source>
        <translation>Cần xử lý: không có</translation>
    </message>
    <message>
        <source>Needs a hand: %1</source>
        <translation>Cần xử lý: %1</translation>
    </message>
    <message>
        <source>OPEN FAILURE: %1 at %2</source>
        <translation>LỖI CHƯA XÁC NHẬN: %1 lúc %2</translation>
    </message>
    <message>
        <source>%1 OPEN FAILURES, latest: %2 at %3</source>
        <translation>%1 LỖI CHƯA XÁC NHẬN, gần nhất: %2 lúc %3</translation>
    </message>
    <message>
        <source>Open failures: none</source>
        <translation>Lỗi chưa xác nhận: không có</translation>
    </message>
    <message>
        <source>Open failures: %1</source>
        <translation>Lỗi chưa xác nhận: %1</translation>
    </message>
    <message>
        <source>%1   Port %2   %3</source>
        <translation>%1   Cổng %2   %3</translation>
    </message>
    <message>
        <source>failure acknowledged</source>
        <translation>đã xác nhận lỗi</translation>
    </message>
    <message>
        <source>%1 failures acknowledged</source>
        <translation>đã xác nhận %1 lỗi</translation>
    </message>
    <message>
        <source>no open failure left</source>
        <translation>không còn lỗi chưa xác nhận</translation>
    </message>
    <message>
        <source>1 open failure left</source>
        <translation>còn 1 lỗi chưa xác nhận</translation>
    </message>
    <message>
        <source>%1 open failures left</source>
        <translation>còn %1 lỗi chưa xác nhận</translation>
    </message>
    <message>
        <source>Port %1: %2; %3.</source>
        <translation>Cổng %1: %2; %3.</translation>
    </message>
    <message>
        <source>%1 is there already, perhaps an earlier export. Replace it?</source>
        <translation>%1 đã có, có thể từ lần xuất trước. Thay thế nó?</translation>
    </message>
    <message>
        <source>Nothing exported: %1 is kept as it was</source>
        <translation>Không xuất gì: %1 được giữ như cũ</translation>
    </message>
    <message>
        <source>Nothing was erased, but this station cannot keep its data: leave it in port %1 and call a technician</source>
        <translation>Chưa xóa gì, nhưng trạm này không giữ được dữ liệu của nó: để nó ở cổng %1 và gọi kỹ thuật viên</translation>
    </message>
    <message>
        <source>It came back with firmware %1: take it to rework</source>
        <translation>Nó trở về với firmware %1: mang đi sửa lại</translation>
    </message>
    <message>
        <source>Put it back into port %1 to update it again; if it fails again, take it to rework</source>
        <translation>Cắm lại vào cổng %1 để cập nhật lần nữa; nếu lại thất bại, mang đi sửa lại</translation>
    </message>
    <message>
        <source>It was pulled out during the update: put it back into port %1</source>
        <translation>Nó bị rút ra trong khi cập nhật: cắm lại vào cổng %1</translation>
    </message>
    <message>
        <source>Unplug it and put it back into port %1; if it fails again, take it to rework</source>
        <translation>Rút ra rồi cắm lại vào cổng %1; nếu lại thất bại, mang đi sửa lại</translation>
    </message>
    <message>
        <source>Pulled out before it could be opened: put it back into port %1</source>
        <translation>Bị rút ra trước khi mở được: cắm lại vào cổng %1</translation>
    </message>
    <message>
        <source>Cannot be opened: unplug it and put it back into port %1; if it stays so, call a technician</source>
        <translation>Không mở được: rút ra rồi cắm lại vào cổng %1; nếu vẫn vậy, gọi kỹ thuật viên</translation>
    </message>
    <message>
        <source>Cannot be opened: this computer lacks the udev rules; call a technician</source>
        <translation>Không mở được: máy tính này thiếu quy tắc udev; gọi kỹ thuật viên</translation>
    </message>
    <message>
        <source>Updated, but its serial number and calibration are missing: take it to rework</source>
        <translation>Đã cập nhật, nhưng thiếu số sê-ri và hiệu chuẩn: mang đi sửa lại</translation>
    </message>
    <message>
        <source>Updated, but it did not come back: unplug it and put it back into port %1</source>
        <translation>Đã cập nhật, nhưng không trở về: rút ra rồi cắm lại vào cổng %1</translation>
    </message>
</context>
<context>
    <name>station/tile_look</name>
    <message>
        <source>KEEP BLOCK RESTORED</source>
        <translation>ĐÃ KHÔI PHỤC KHỐI</translation>
    </message>
    <message>
        <source>Updated; its own data came from the journal</source>
        <translation>Đã cập nhật; dữ liệu riêng của nó lấy từ nhật ký</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Updated and verified in %1 s</source>
        <translation>Đã cập nhật và kiểm tra trong %1 s</translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <translation>ĐÃ MỚI NHẤT</translation>
    </message>
    <message>
        <source>Already runs this firmware; left alone</source>
        <translation>Đã chạy firmware này; để nguyên</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>THẤT BẠI</translation>
    </message>
    <message>
        <source>DID NOT COME BACK</source>
        <translation>KHÔNG TRỞ VỀ</translation>
    </message>
    <message>
        <source>NO ACCESS</source>
        <translation>KHÔNG TRUY CẬP</translation>
    </message>
    <message>
        <source>KEEP BLOCK MISSING</source>
        <translation>THIẾU KHỐI LƯU GIỮ</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BẬN</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>còn %1 s</translation>
    </message>
    <message>
        <source>PLUGGED IN</source>
        <translation>ĐÃ CẮM</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ĐANG CẬP NHẬT</translation>
    </message>
    <message>
        <source>Port %1, %2</source>
        <translation>Cổng %1, %2</translation>
    </message>
    <message>
        <source>UNPLUGGED</source>
        <translation>ĐÃ RÚT RA</translation>
    </message>
    <message>
        <source>waiting for Start</source>
        <translation>chờ Bắt đầu</translation>
    </message>
</context>
<context>
    <name>station/tile_widget</name>
    <message>
        <source>loader</source>
        <translation>trình nạp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>bình thường</translation>
    </message>
    <message>
        <source>Percent done</source>
        <translation>Phần trăm hoàn thành</translation>
    </message>
    <message>
        <source>Progress of port %1</source>
        <translation>Tiến độ của cổng %1</translation>
    </message>
    <message>
        <source>Click, or press Enter on the tile, to acknowledge</source>
        <translation>Nhấp, hoặc nhấn Enter trên ô, để xác nhận</translation>
    </message>
</context>
<context>
    <name>windowstart/program</name>
    <message>
        <source>Production-line window of the QUELMAR D115 firmware updater: every controller plugged in is updated, one tile per USB port. While updates run, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for them.</source>
        <translation>Cửa sổ dây chuyền sản xuất của trình cập nhật firmware QUELMAR D115: mọi tay cầm được cắm vào đều được cập nhật, mỗi cổng USB một ô. Khi có lần cập nhật đang chạy, chế độ ngủ và tắt máy bị hoãn (một khóa ngăn của logind); việc đăng xuất sẽ chờ chúng.</translation>
    </message>
    <message>
        <source>QUELMAR D115 station</source>
        <translation>Trạm QUELMAR D115</translation>
    </message>
</context>
</TS>
