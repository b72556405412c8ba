<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
</context>
<context>
    <name>cli/commands</name>
    <message>
        <source>checksum   %1</source>
        <translation>suma       %1</translation>
    </message>
    <message>
        <source>sha256     %1</source>
        <translation>sha256     %1</translation>
    </message>
    <message>
        <source>DAMAGED    the build made it %1: updates are refused</source>
        <translation>DAÑADA     la compilación dio %1: se rechazan las actualizaciones</translation>
    </message>
    <message>
        <source>version    %1</source>
        <translation>versión    %1</translation>
    </message>
    <message>
        <source>size       %1 bytes (%2 programmed)</source>
        <translation>tamaño     %1 bytes (%2 programados)</translation>
    </message>
    <message>
        <source>vendor IDs normal %1, loader %2, alternative %3</source>
        <translation>ID de fabricante normal %1, cargador %2, alternativo %3</translation>
    </message>
    <message>
        <source>loader</source>
        <translation>cargador</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>sin-acceso</translation>
    </message>
    <message>
        <source>No controller found.</source>
        <translation>No se encontró ningún mando.</translation>
    </message>
    <message>
        <source>A controller is present but cannot be opened. </source>
        <translation>Hay un mando conectado, pero no se puede abrir. </translation>
    </message>
    <message>
        <source>dump %1%</source>
        <translation>volcado %1%</translation>
    </message>
    <message>
        <source>No controller in normal mode found. Plug one in and run the dump again.</source>
        <translation>No se encontró ningún mando en modo normal. Conecte uno y vuelva a ejecutar el volcado.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT.</source>
        <translation>Hay %1 mandos conectados (puertos %2): elija uno con --port PORT.</translation>
    </message>
    <message>
        <source>The controller at port %1 cannot be opened. </source>
        <translation>El mando del puerto %1 no se puede abrir. </translation>
    </message>
    <message>
        <source>The controller at port %1 stopped answering during the dump; nothing was written. Plug it in again and run the dump again.</source>
        <translation>El mando del puerto %1 dejó de responder durante el volcado; no se escribió nada. Vuelva a conectarlo y ejecute de nuevo el volcado.</translation>
    </message>
    <message>
        <source>Cannot write the dump to %1: %2; any file there is as it was. Choose a regular file in a directory you can write to.</source>
        <translation>No se puede escribir el volcado en %1: %2; el archivo que hubiera ahí sigue igual. Elija un archivo normal en un directorio donde pueda escribir.</translation>
    </message>
    <message>
        <source>%1 bytes from port %2 written to %3</source>
        <translation>%1 bytes del puerto %2 escritos en %3</translation>
    </message>
    <message>
        <source>keep block of %1 found in %2</source>
        <translation>bloque de conservación de %1 encontrado en %2</translation>
    </message>
    <message>
        <source>The metrics cannot be served on %1.</source>
        <translation>Las métricas no se pueden servir en %1.</translation>
    </message>
    <message>
        <source>The result of port %1 is not in the results file %2: %3. The update goes on; free the disk or choose another --results file for the next run.</source>
        <translation>El resultado del puerto %1 no está en el archivo de resultados %2: %3. La actualización sigue; libere el disco o elija otro archivo --results para la próxima ejecución.</translation>
    </message>
    <message>
        <source>Hung up: the running updates go on to their end, then the program stops.</source>
        <translation>Colgado: las actualizaciones en curso siguen hasta su fin y luego el programa se detiene.</translation>
    </message>
    <message>
        <source>Hung up.</source>
        <translation>Colgado.</translation>
    </message>
    <message>
        <source>Interrupted: the running update goes on to its end (about %1 s), then the program stops. Press Ctrl-C again to stop at once.</source>
        <translation>Interrumpido: la actualización en curso sigue hasta su fin (unos %1 s) y luego el programa se detiene. Pulse Ctrl-C otra vez para detenerlo de inmediato.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Interrumpido.</translation>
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
        <translation>Códigos de salida:
  0    toda actualización pedida hecha y verificada (o ninguna necesaria)
  1    una actualización falló (verificación distinta, tiempo agotado, desconexión,
       fallo de escritura); dump no pudo escribir su archivo; journal no pudo leer
       la carpeta del diario
  2    uso incorrecto
  3    ningún mando dentro de --wait
  4    actualizado y reiniciado, pero el mando no volvió a tiempo en modo normal
  5    hay un mando conectado, pero no se puede abrir (reglas de udev)
  6    falta el bloque de conservación: el firmware está escrito, pero el bloque se
       leyó borrado y no se restauró ninguna entrada del diario de este mando
       (vea &apos;journal&apos; y --keep-block-from)
  7    se dejó un mando sin tocar: otro programa lo estaba actualizando
  8    la imagen de firmware integrada en el programa está dañada: no se actualizó
       nada
  130  interrumpido (Ctrl-C, SIGTERM o un cuelgue), tras terminar las
       actualizaciones en curso
</translation>
    </message>
    <message>
        <source>This is likely the udev rules: they are in place (%1) but gave this session no access; unplug and re-plug the controller. A session without a local seat needs the group rule (&quot;Remote and kiosk sessions&quot; in the building manual).</source>
        <translation>Probablemente son las reglas de udev: están instaladas (%1), pero no dieron acceso a esta sesión; desconecte el mando y vuelva a conectarlo. Una sesión sin puesto (seat) local necesita la regla de grupo («Remote and kiosk sessions» en el manual building.md).</translation>
    </message>
    <message>
        <source>This is likely the udev rules: the package&apos;s are missing; put them back (%1), then unplug and re-plug the controller.</source>
        <translation>Probablemente son las reglas de udev: faltan las del paquete; restáurelas (%1) y luego desconecte el mando y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>This is likely the udev rules: install them, in the source folder: %1; then unplug and re-plug the controller.</source>
        <translation>Probablemente son las reglas de udev: instálelas, en la carpeta de fuentes: %1; luego desconecte el mando y vuelva a conectarlo.</translation>
    </message>
</context>
<context>
    <name>cli/interrupts</name>
    <message>
        <source>Interrupted.
</source>
        <translation>Interrumpido.
</translation>
    </message>
    <message>
        <source>Stopped at once: the controller stays in its loader and will be updated when the tool runs again.
</source>
        <translation>Detenido de inmediato: el mando se queda en su cargador y se actualizará cuando la herramienta vuelva a ejecutarse.
</translation>
    </message>
</context>
<context>
    <name>cli/journal_command</name>
    <message>
        <source>a folder, not a file</source>
        <translation>una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>a symbolic link, not followed</source>
        <translation>un enlace simbólico, no seguido</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>no se puede leer (%1)</translation>
    </message>
    <message>
        <source>too large for an entry</source>
        <translation>demasiado grande para una entrada</translation>
    </message>
    <message>
        <source>a save cut short, not a whole entry</source>
        <translation>un guardado interrumpido, no una entrada completa</translation>
    </message>
    <message>
        <source>not in the entry&apos;s form</source>
        <translation>sin la forma de una entrada</translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation>no es un archivo del diario</translation>
    </message>
    <message>
        <source>%1  unreadable: %2</source>
        <translation>%1  ilegible: %2</translation>
    </message>
    <message>
        <source>%1  port %2  loader %3  serial %4  saved %5  bytes %6</source>
        <translation>%1  puerto %2  cargador %3  serie %4  guardado %5  bytes %6</translation>
    </message>
    <message>
        <source>No set-aside copy waits for its unit</source>
        <translation>Ninguna copia apartada espera a su unidad</translation>
    </message>
    <message>
        <source>1 set-aside copy waits for its unit</source>
        <translation>1 copia apartada espera a su unidad</translation>
    </message>
    <message>
        <source>%1 set-aside copies wait for their unit</source>
        <translation>%1 copias apartadas esperan a su unidad</translation>
    </message>
    <message>
        <source>; %1 retired</source>
        <translation>; %1 retiradas</translation>
    </message>
    <message>
        <source>The journal folder %1 cannot be read: %2. Its files may hold the only copy of a controller&apos;s keep block: make it a folder you can read (or run as the user who updated the controllers), then list it again.</source>
        <translation>La carpeta del diario %1 no se puede leer: %2. Sus archivos pueden tener la única copia del bloque de conservación de un mando: haga que sea una carpeta que pueda leer (o ejecute como el usuario que actualizó los mandos) y vuelva a listarla.</translation>
    </message>
    <message>
        <source>No journal entries in %1.</source>
        <translation>No hay entradas del diario en %1.</translation>
    </message>
</context>
<context>
    <name>cli/main</name>
    <message>
        <source>quelmar-d115-cli: cannot serve the metrics on %1: %2. Choose another port with --metrics.
</source>
        <translation>quelmar-d115-cli: no se pueden servir las métricas en %1: %2. Elija otro puerto con --metrics.
</translation>
    </message>
</context>
<context>
    <name>cli/options</name>
    <message>
        <source>every controller present: mode, IDs, port, firmware version</source>
        <translation>cada mando conectado: modo, ID, puerto, versión de firmware</translation>
    </message>
    <message>
        <source>the built-in image: checksum, SHA-256, version, size, vendor IDs</source>
        <translation>la imagen integrada: suma de control, SHA-256, versión, tamaño, ID de fabricante</translation>
    </message>
    <message>
        <source>update a controller (or --all of them, or --loop)</source>
        <translation>actualizar un mando (o todos con --all, o --loop)</translation>
    </message>
    <message>
        <source>read the controller&apos;s programmed memory into FILE</source>
        <translation>leer la memoria programada del mando en ARCHIVO</translation>
    </message>
    <message>
        <source>every file of the keep-block journal&apos;s folder, for --keep-block-from, and how many set-aside copies wait for their unit</source>
        <translation>cada archivo de la carpeta del diario de bloques de conservación, para --keep-block-from, y cuántas copias apartadas esperan a su unidad</translation>
    </message>
    <message>
        <source>Usage: quelmar-d115-cli COMMAND [OPTIONS]
Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.

Commands:
</source>
        <translation>Uso: quelmar-d115-cli ORDEN [OPCIONES]
Actualizador de firmware del mando de juego QUELMAR D115, para terminales y scripts.

Órdenes:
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
Opciones:
  --simulate[=SCENARIO]  Usar mandos simulados en lugar de dispositivos reales.
  --trace FILE           Escribir en FILE cada intercambio con un dispositivo tomado.
  --trace-limit MIB      Rotar la traza a los MIB mebibytes (por omisión 64).
  --results FILE         Añadir a FILE el resultado de cada mando como línea JSON.
  --json                 Un objeto JSON por línea para cada evento.
  --quiet                Mostrar solo la línea de resultado.
  -h, --help             Mostrar esta ayuda, o la de una orden con ORDEN --help.
  --version              Mostrar la versión.

&apos;quelmar-d115-cli ORDEN --help&apos; dice qué opciones admite una orden.

</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Mostrar esta ayuda.</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Usar mandos simulados en lugar de dispositivos reales. SCENARIO es NAME[,count=N][,unit=K][,speed=S]: NAME es uno de %1 (por omisión: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Escribir en FILE cada intercambio con un dispositivo tomado.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line, synced before it is shown.</source>
        <translation>Añadir a FILE el resultado de cada mando como una línea JSON, llevada al disco antes de mostrarse.</translation>
    </message>
    <message>
        <source>One JSON object per line for every event.</source>
        <translation>Un objeto JSON por línea para cada evento.</translation>
    </message>
    <message>
        <source>Print the result line only.</source>
        <translation>Mostrar solo la línea de resultado.</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>No mostrar nada salvo errores.</translation>
    </message>
    <message>
        <source>The controller at this USB port (as &apos;list&apos; shows it).</source>
        <translation>El mando de este puerto USB (como lo muestra &apos;list&apos;).</translation>
    </message>
    <message>
        <source>With no controller present, wait up to SECONDS for one: a whole number from 0 to %1 (default 0); --wait alone waits for ever.</source>
        <translation>Sin ningún mando conectado, esperar uno hasta SECONDS segundos: un número entero de 0 a %1 (por omisión 0); --wait solo espera para siempre.</translation>
    </message>
    <message>
        <source>Update every controller present at the same time.</source>
        <translation>Actualizar todos los mandos conectados a la vez.</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in, until interrupted.</source>
        <translation>Actualizar cada mando en cuanto se conecta, hasta que se interrumpa.</translation>
    </message>
    <message>
        <source>Update also a controller that already runs the image&apos;s version.</source>
        <translation>Actualizar también un mando que ya tiene la versión de la imagen.</translation>
    </message>
    <message>
        <source>Write the keep block of the journal file NAME (as &apos;journal&apos; lists it) onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Escribir el bloque de conservación del archivo del diario NAME (como lo lista &apos;journal&apos;) en el mando de --port, cuyo bloque de conservación debe leerse borrado; lo actualiza aunque ya tenga la versión de la imagen.</translation>
    </message>
    <message>
        <source>Write the keep block recorded for the controller with the serial number SERIAL (as on its label), found in the journal or in the --records files, onto the controller at --port, whose keep block must read erased; updates it even when it runs the image&apos;s version.</source>
        <translation>Escribir el bloque de conservación registrado para el mando con el número de serie SERIAL (como en su etiqueta), hallado en el diario o en los archivos de --records, en el mando de --port, cuyo bloque de conservación debe leerse borrado; lo actualiza aunque ya tenga la versión de la imagen.</translation>
    </message>
    <message>
        <source>With --keep-block-for: results files (of any station) to search too; --records may be given more than once, and the names after it are records files as well.</source>
        <translation>Con --keep-block-for: archivos de resultados (de cualquier estación) donde buscar también; --records se puede dar más de una vez, y los nombres que le siguen también son archivos de resultados.</translation>
    </message>
    <message>
        <source>Where the 14,336 bytes go.</source>
        <translation>Dónde van los 14.336 bytes.</translation>
    </message>
    <message>
        <source>
While any update runs, sleep and shutdown are held off (a logind inhibitor lock
that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)
is taken like SIGTERM: the running updates end first. When the reader of stdout
goes away, only the output stops.
</source>
        <translation>
Mientras corre alguna actualización, la suspensión y el apagado quedan retenidos
(un bloqueo inhibidor de logind que nombra los puertos USB), y se liberan cuando
termina la última. Un cuelgue (SIGHUP) se toma como SIGTERM: las actualizaciones
en curso terminan primero. Si el lector de stdout se va, solo se detiene la
salida.
</translation>
    </message>
    <message>
        <source>No command given. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>No se dio ninguna orden. Ejecute &apos;quelmar-d115-cli --help&apos; para ver la lista de órdenes.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. Run &apos;quelmar-d115-cli --help&apos; for the list of commands.</source>
        <translation>Orden desconocida &apos;%1&apos;. Ejecute &apos;quelmar-d115-cli --help&apos; para ver la lista de órdenes.</translation>
    </message>
    <message>
        <source>Run &apos;quelmar-d115-cli %1 --help&apos;.</source>
        <translation>Ejecute &apos;quelmar-d115-cli %1 --help&apos;.</translation>
    </message>
    <message>
        <source>dump needs exactly one FILE to write to.</source>
        <translation>dump necesita exactamente un ARCHIVO donde escribir.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. Run &apos;quelmar-d115-cli %2 --help&apos;.</source>
        <translation>Argumento inesperado &apos;%1&apos;. Ejecute &apos;quelmar-d115-cli %2 --help&apos;.</translation>
    </message>
    <message>
        <source>--%1 is given more than once. %2</source>
        <translation>--%1 se da más de una vez. %2</translation>
    </message>
    <message>
        <source>--wait is given more than once. %1</source>
        <translation>--wait se da más de una vez. %1</translation>
    </message>
    <message>
        <source>--trace needs a file name.</source>
        <translation>--trace necesita un nombre de archivo.</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE.</source>
        <translation>--trace-limit necesita --trace FILE.</translation>
    </message>
    <message>
        <source>--port needs a port as &apos;list&apos; shows it, e.g. 1-2.3.</source>
        <translation>--port necesita un puerto como lo muestra &apos;list&apos;, p. ej. 1-2.3.</translation>
    </message>
    <message>
        <source>--results needs a file name.</source>
        <translation>--results necesita un nombre de archivo.</translation>
    </message>
    <message>
        <source>--wait takes a whole number of seconds from 0 to %1, not &apos;%2&apos;; --wait alone waits for ever.</source>
        <translation>--wait admite un número entero de segundos de 0 a %1, no &apos;%2&apos;; --wait solo espera para siempre.</translation>
    </message>
    <message>
        <source>--json and --quiet cannot be used together.</source>
        <translation>--json y --quiet no se pueden usar juntos.</translation>
    </message>
    <message>
        <source>--all and --port cannot be used together.</source>
        <translation>--all y --port no se pueden usar juntos.</translation>
    </message>
    <message>
        <source>--wait and --loop cannot be used together: --loop waits until it is stopped.</source>
        <translation>--wait y --loop no se pueden usar juntos: --loop espera hasta que se detiene.</translation>
    </message>
    <message>
        <source>--keep-block-from needs --port PORT, and no --loop.</source>
        <translation>--keep-block-from necesita --port PORT, y sin --loop.</translation>
    </message>
    <message>
        <source>--keep-block-from needs a NAME as &apos;journal&apos; lists it.</source>
        <translation>--keep-block-from necesita un NAME como lo lista &apos;journal&apos;.</translation>
    </message>
    <message>
        <source>--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.</source>
        <translation>--keep-block-for necesita --port PORT, y ni --loop ni --keep-block-from.</translation>
    </message>
    <message>
        <source>--keep-block-for needs the serial number on the controller&apos;s label.</source>
        <translation>--keep-block-for necesita el número de serie de la etiqueta del mando.</translation>
    </message>
    <message>
        <source>--records needs --keep-block-for SERIAL.</source>
        <translation>--records necesita --keep-block-for SERIAL.</translation>
    </message>
    <message>
        <source>--records needs a file name.</source>
        <translation>--records necesita un nombre de archivo.</translation>
    </message>
    <message>
        <source>--metrics needs --loop: it serves a line&apos;s metrics.</source>
        <translation>--metrics necesita --loop: sirve las métricas de una línea.</translation>
    </message>
</context>
<context>
    <name>cli/reporter</name>
    <message>
        <source>  %1 s left</source>
        <translation>  quedan %1 s</translation>
    </message>
    <message>
        <source>%1: %2 controller %3%4</source>
        <translation>%1: mando %2 %3%4</translation>
    </message>
    <message>
        <source>, firmware %1</source>
        <translation>, firmware %1</translation>
    </message>
    <message>
        <source>%1: %2 %3%, %4 s left</source>
        <translation>%1: %2 %3%, quedan %4 s</translation>
    </message>
    <message>
        <source>%1: back in normal mode with firmware %2</source>
        <translation>%1: de vuelta en modo normal con firmware %2</translation>
    </message>
    <message>
        <source> (journal entry kept as %1)</source>
        <translation> (entrada del diario guardada como %1)</translation>
    </message>
    <message>
        <source>, %1 keep-block-missing</source>
        <translation>, %1 falta-bloque</translation>
    </message>
    <message>
        <source>, %1 busy</source>
        <translation>, %1 ocupado</translation>
    </message>
    <message>
        <source>tally: %1 units: %2 ok, %3 up-to-date, %4 failed, %5 not-back, %6 no-access%7 in %8 s</source>
        <translation>recuento: %1 unidades: %2 ok, %3 al-día, %4 fallido, %5 no-volvió, %6 sin-acceso%7 en %8 s</translation>
    </message>
</context>
<context>
    <name>cli/run_files</name>
    <message>
        <source>Choose a regular file in a directory you can write to.</source>
        <translation>Elija un archivo normal en un directorio donde pueda escribir.</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the trace to %1: %2. %3</source>
        <translation>quelmar-d115-cli: no se puede escribir la traza en %1: %2. %3</translation>
    </message>
    <message>
        <source>Cannot write the results to %1: %2. %3</source>
        <translation>No se pueden escribir los resultados en %1: %2. %3</translation>
    </message>
    <message>
        <source>quelmar-d115-cli: cannot write the dump to %1: %2. %3</source>
        <translation>quelmar-d115-cli: no se puede escribir el volcado en %1: %2. %3</translation>
    </message>
    <message>
        <source>Cannot use %1: %2. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>No se puede usar %1: %2. &apos;quelmar-d115-cli journal&apos; lista los nombres.</translation>
    </message>
    <message>
        <source>Cannot use %1: its keep block is erased, so it holds nothing to write back. &apos;quelmar-d115-cli journal&apos; lists the names.</source>
        <translation>No se puede usar %1: su bloque de conservación está borrado, así que no tiene nada que restaurar. &apos;quelmar-d115-cli journal&apos; lista los nombres.</translation>
    </message>
</context>
<context>
    <name>cli/update_report</name>
    <message>
        <source>loader</source>
        <translation>cargador</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Waiting for a controller...</source>
        <translation>Esperando un mando...</translation>
    </message>
</context>
<context>
    <name>cli/update_words</name>
    <message>
        <source>a report could not be sent</source>
        <translation>no se pudo enviar un informe</translation>
    </message>
    <message>
        <source>the controller was let go during a wait</source>
        <translation>el mando se soltó durante una espera</translation>
    </message>
    <message>
        <source>a reply of only %1 bytes came</source>
        <translation>llegó una respuesta de solo %1 bytes</translation>
    </message>
    <message>
        <source>the loader stopped answering</source>
        <translation>el cargador dejó de responder</translation>
    </message>
    <message>
        <source>the controller was unplugged</source>
        <translation>el mando se desconectó</translation>
    </message>
    <message>
        <source>a reply could not be read</source>
        <translation>no se pudo leer una respuesta</translation>
    </message>
    <message>
        <source>the loader kept sending reports nobody asked for</source>
        <translation>el cargador siguió enviando informes que nadie pidió</translation>
    </message>
    <message>
        <source>the loader did not answer WRITE within %1 s</source>
        <translation>el cargador no respondió a WRITE en %1 s</translation>
    </message>
    <message>
        <source>a byte read back differs from the image</source>
        <translation>un byte leído de vuelta difiere de la imagen</translation>
    </message>
    <message>
        <source>the keep block read differently each time</source>
        <translation>el bloque de conservación se leyó distinto cada vez</translation>
    </message>
    <message>
        <source>its keep block is erased and its journal entry is unreadable (set aside as %1)</source>
        <translation>su bloque de conservación está borrado y su entrada del diario es ilegible (apartada como %1)</translation>
    </message>
    <message>
        <source>its keep block holds its own bytes, so the named entry was not written over them; nothing was erased</source>
        <translation>su bloque de conservación tiene sus propios bytes, así que la entrada indicada no se escribió encima; no se borró nada</translation>
    </message>
    <message>
        <source>the named keep block was read from another loader (%1), so it was not written; nothing was erased</source>
        <translation>el bloque de conservación indicado se leyó de otro cargador (%1), así que no se escribió; no se borró nada</translation>
    </message>
    <message>
        <source>the </source>
        <translation>la fase </translation>
    </message>
    <message>
        <source> of block %1 at %2</source>
        <translation> del bloque %1 en %2</translation>
    </message>
    <message>
        <source>the journal folder %1 cannot be written</source>
        <translation>no se puede escribir en la carpeta del diario %1</translation>
    </message>
    <message>
        <source>its old journal entry could not be moved aside (%1)</source>
        <translation>su entrada antigua del diario no se pudo apartar (%1)</translation>
    </message>
    <message>
        <source>the journal could not be written (%1)</source>
        <translation>no se pudo escribir el diario (%1)</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 stopped before anything was erased: %2. Make the journal folder writable (it is $XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then run the update again; the controller waits in its loader.</source>
        <translation>La actualización del mando del puerto %1 se detuvo antes de borrar nada: %2. Haga que se pueda escribir en la carpeta del diario (es $XDG_STATE_HOME/quelmar-d115, o ~/.local/state/quelmar-d115) y vuelva a ejecutar la actualización; el mando espera en su cargador.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>otro programa</translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation>%1 (pid %2)</translation>
    </message>
    <message>
        <source>The controller at port %1 is being updated by %2; it was left alone. Let that update end, then run this one again if it is still needed.</source>
        <translation>El mando del puerto %1 lo está actualizando %2; no se tocó. Deje que esa actualización termine y luego ejecute esta de nuevo si aún hace falta.</translation>
    </message>
    <message>
        <source>No journal entry here might hold them; if the controller failed on another port, under another user or on another PC, run the update there again.</source>
        <translation>Ninguna entrada del diario de aquí puede tenerlos; si el mando falló en otro puerto, con otro usuario o en otro PC, vuelva a ejecutar la actualización allí.</translation>
    </message>
    <message>
        <source>Journal entries that might hold them: %1.</source>
        <translation>Entradas del diario que pueden tenerlos: %1.</translation>
    </message>
    <message>
        <source>The controller at port %1 has its new firmware, but its keep block (serial number and calibration) was found erased and no journal entry of this controller was there to restore it. %2 &apos;quelmar-d115-cli journal&apos; lists them; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; writes one back, and &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; the one that the results FILE of the station where it failed holds for the serial number on its label.</source>
        <translation>El mando del puerto %1 tiene su firmware nuevo, pero su bloque de conservación (número de serie y calibración) se encontró borrado y no había ninguna entrada del diario de este mando para restaurarlo. %2 &apos;quelmar-d115-cli journal&apos; las lista; &apos;quelmar-d115-cli update --port %1 --keep-block-from NAME&apos; restaura una, y &apos;quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records FILE&apos; la que el archivo de resultados FILE de la estación donde falló guarda para el número de serie de su etiqueta.</translation>
    </message>
    <message>
        <source>The controller at port %1 is held by another program%2. Close it, then run the update again.</source>
        <translation>El mando del puerto %1 lo tiene otro programa%2. Ciérrelo y vuelva a ejecutar la actualización.</translation>
    </message>
    <message>
        <source>The controller at port %1 restarted into its loader, but the loader cannot be opened. </source>
        <translation>El mando del puerto %1 se reinició en su cargador, pero el cargador no se puede abrir. </translation>
    </message>
    <message>
        <source>The controller at port %1 came back but cannot be opened to read its version. </source>
        <translation>El mando del puerto %1 volvió, pero no se puede abrir para leer su versión. </translation>
    </message>
    <message>
        <source>The controller at port %1 is present but cannot be opened. </source>
        <translation>El mando del puerto %1 está conectado, pero no se puede abrir. </translation>
    </message>
    <message>
        <source>keep block restored from the journal</source>
        <translation>bloque de conservación restaurado desde el diario</translation>
    </message>
    <message>
        <source>keep block found erased and no journal entry of this controller to restore it from: written as read, so it is missing</source>
        <translation>bloque de conservación encontrado borrado y sin entrada del diario de este mando para restaurarlo: escrito tal como se leyó, así que falta</translation>
    </message>
    <message>
        <source>journal entry unreadable: kept as %1</source>
        <translation>entrada del diario ilegible: guardada como %1</translation>
    </message>
    <message>
        <source>journal entry from another loader: kept as %1</source>
        <translation>entrada del diario de otro cargador: guardada como %1</translation>
    </message>
    <message>
        <source>journal entry of another serial number: kept as %1</source>
        <translation>entrada del diario de otro número de serie: guardada como %1</translation>
    </message>
    <message>
        <source>journal entry holds other bytes than the ones named: kept as %1</source>
        <translation>la entrada del diario tiene otros bytes que los indicados: guardada como %1</translation>
    </message>
    <message>
        <source>keep block differs from the journal: entry kept as %1</source>
        <translation>el bloque de conservación difiere del diario: entrada guardada como %1</translation>
    </message>
    <message>
        <source>a set-aside journal copy of this keep block is needless now: retired to %1</source>
        <translation>una copia apartada en el diario de este bloque de conservación ya no hace falta: retirada a %1</translation>
    </message>
    <message>
        <source>already runs firmware %1; left alone (--force updates it anyway)</source>
        <translation>ya tiene el firmware %1; no se toca (--force lo actualiza igualmente)</translation>
    </message>
    <message>
        <source>The controller at port %1 was updated and reset but did not come back in normal mode within %2 s. Unplug it and plug it in again; &apos;quelmar-d115-cli list&apos; shows its version.</source>
        <translation>El mando del puerto %1 se actualizó y reinició, pero no volvió en modo normal en %2 s. Desconéctelo y vuelva a conectarlo; &apos;quelmar-d115-cli list&apos; muestra su versión.</translation>
    </message>
    <message>
        <source>The controller at port %1 did not restart into its loader within %2 s. Unplug it, plug it in again and run the update again.</source>
        <translation>El mando del puerto %1 no se reinició en su cargador en %2 s. Desconéctelo, vuelva a conectarlo y ejecute de nuevo la actualización.</translation>
    </message>
    <message>
        <source>The controller at port %1 came back with firmware %2, not %3. Run the update again with --force.</source>
        <translation>El mando del puerto %1 volvió con el firmware %2, no %3. Vuelva a ejecutar la actualización con --force.</translation>
    </message>
    <message>
        <source>The controller at port %1 holds its own keep block (it does not read erased), so the named keep block was not written over it; nothing was erased.</source>
        <translation>El mando del puerto %1 tiene su propio bloque de conservación (no se lee borrado), así que el bloque indicado no se escribió encima; no se borró nada.</translation>
    </message>
    <message>
        <source>The named keep block was read from a loader of other IDs than the controller&apos;s at port %1 (%2), so it was not written; nothing was erased.</source>
        <translation>El bloque de conservación indicado se leyó de un cargador con otros ID que los del mando del puerto %1 (%2), así que no se escribió; no se borró nada.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader, and its keep block is kept in %4: plug it into the same port (%1) and run the update again as the same user on this PC, which writes it back.</source>
        <translation>La actualización del mando del puerto %1 falló en %2: %3. Se queda en su cargador, y su bloque de conservación se guarda en %4: conéctelo al mismo puerto (%1) y vuelva a ejecutar la actualización con el mismo usuario en este PC, que lo restaura.</translation>
    </message>
    <message>
        <source> On another PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, with a copy of this results file, writes it back.</source>
        <translation> En otro PC, &apos;quelmar-d115-cli update --port PORT --keep-block-for %1 --records %2&apos;, con una copia de este archivo de resultados, lo restaura.</translation>
    </message>
    <message>
        <source>The update of the controller at port %1 failed in %2: %3. It stays in its loader: plug it in again and run the update again.</source>
        <translation>La actualización del mando del puerto %1 falló en %2: %3. Se queda en su cargador: vuelva a conectarlo y ejecute de nuevo la actualización.</translation>
    </message>
    <message>
        <source>%1 controllers are present (ports %2): pick one with --port PORT, or update them all with --all.</source>
        <translation>Hay %1 mandos conectados (puertos %2): elija uno con --port PORT, o actualícelos todos con --all.</translation>
    </message>
    <message>
        <source>No controller found. Plug one in, or give it time with --wait SECONDS.</source>
        <translation>No se encontró ningún mando. Conecte uno, o dele tiempo con --wait SECONDS.</translation>
    </message>
    <message>
        <source>No controller was plugged in within %1 s. Check the cable and the hub, or wait longer with --wait.</source>
        <translation>No se conectó ningún mando en %1 s. Revise el cable y el hub, o espere más con --wait.</translation>
    </message>
    <message>
        <source>the controller %1</source>
        <translation>el mando %1</translation>
    </message>
    <message>
        <source>No keep block of %1 is recorded in the journal (%2) or in the --records files given: name the results files of the station where it failed with --records FILE.</source>
        <translation>No hay ningún bloque de conservación de %1 registrado en el diario (%2) ni en los archivos de --records dados: indique con --records FILE los archivos de resultados de la estación donde falló.</translation>
    </message>
    <message>
        <source>Different keep blocks are recorded for %1 (%2), so none was written: name only the records of the station where it failed with --records, or one journal file with --keep-block-from NAME.</source>
        <translation>Hay bloques de conservación distintos registrados para %1 (%2), así que no se escribió ninguno: indique con --records solo los resultados de la estación donde falló, o un archivo del diario con --keep-block-from NAME.</translation>
    </message>
    <message>
        <source>The keep block recorded for %1 (%2) is erased itself, so it holds nothing to write back: name the records of the station where it failed first with --records.</source>
        <translation>El bloque de conservación registrado para %1 (%2) está borrado, así que no tiene nada que restaurar: indique primero con --records los resultados de la estación donde falló.</translation>
    </message>
    <message>
        <source>Cannot read the records file %1: %2. Name regular files with --records.</source>
        <translation>No se puede leer el archivo de resultados %1: %2. Indique archivos normales con --records.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>no se puede llegar al bus del sistema</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind rechazó el bloqueo</translation>
    </message>
    <message>
        <source>sleep is not held off: %1</source>
        <translation>la suspensión no está retenida: %1</translation>
    </message>
    <message>
        <source>The firmware image built into this program is damaged: its SHA-256 is %1, where the build made it %2. No controller is updated; install the program again.</source>
        <translation>La imagen de firmware integrada en este programa está dañada: su SHA-256 es %1, donde la compilación dio %2. No se actualiza ningún mando; vuelva a instalar el programa.</translation>
    </message>
    <message>
        <source>The controller at port %1 was unplugged before it could be opened. Plug it in again to update it.</source>
        <translation>El mando del puerto %1 se desconectó antes de poder abrirse. Vuelva a conectarlo para actualizarlo.</translation>
    </message>
</context>
<context>
    <name>launch/close_on_stop</name>
    <message>
        <source>: interrupted.
</source>
        <translation>: interrumpido.
</translation>
    </message>
</context>
<context>
    <name>launch/engine_words</name>
    <message>
        <source>write failed</source>
        <translation>falló la escritura</translation>
    </message>
    <message>
        <source>device released during a wait</source>
        <translation>dispositivo soltado durante una espera</translation>
    </message>
    <message>
        <source>short reply: %1 bytes</source>
        <translation>respuesta corta: %1 bytes</translation>
    </message>
    <message>
        <source>loader stopped answering</source>
        <translation>el cargador dejó de responder</translation>
    </message>
    <message>
        <source>device gone</source>
        <translation>dispositivo desaparecido</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>falló la lectura</translation>
    </message>
    <message>
        <source>loader sends reports unasked</source>
        <translation>el cargador envía informes sin pedirlos</translation>
    </message>
    <message>
        <source>no echo within %1 s of WRITE</source>
        <translation>sin eco en %1 s tras WRITE</translation>
    </message>
    <message>
        <source>byte differs</source>
        <translation>byte distinto</translation>
    </message>
    <message>
        <source>keep block reads differ</source>
        <translation>las lecturas del bloque de conservación difieren</translation>
    </message>
    <message>
        <source>journal folder cannot be written</source>
        <translation>no se puede escribir en la carpeta del diario</translation>
    </message>
    <message>
        <source>journal entry not set aside</source>
        <translation>entrada del diario no apartada</translation>
    </message>
    <message>
        <source>keep block erased and its journal entry unreadable, kept as</source>
        <translation>bloque de conservación borrado y su entrada del diario ilegible, guardada como</translation>
    </message>
    <message>
        <source>journal not written</source>
        <translation>diario no escrito</translation>
    </message>
    <message>
        <source>keep block not erased: named entry not written</source>
        <translation>bloque de conservación no borrado: entrada indicada no escrita</translation>
    </message>
    <message>
        <source>named keep block read from another loader</source>
        <translation>bloque de conservación indicado leído de otro cargador</translation>
    </message>
    <message>
        <source>did not restart into its loader</source>
        <translation>no se reinició en su cargador</translation>
    </message>
    <message>
        <source>came back with another version</source>
        <translation>volvió con otra versión</translation>
    </message>
    <message>
        <source>gone before it could be opened</source>
        <translation>desapareció antes de poder abrirse</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>no se puede abrir</translation>
    </message>
    <message>
        <source>held by another program</source>
        <translation>lo tiene otro programa</translation>
    </message>
    <message>
        <source>keep block</source>
        <translation>bloque de conservación</translation>
    </message>
    <message>
        <source>erase</source>
        <translation>borrado</translation>
    </message>
    <message>
        <source>write</source>
        <translation>escritura</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>eco</translation>
    </message>
    <message>
        <source>data</source>
        <translation>datos</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>verificación</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>reinicio</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>rearranque</translation>
    </message>
    <message>
        <source>dump</source>
        <translation>volcado</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>up-to-date</source>
        <translation>al-día</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <source>not-back</source>
        <translation>no-volvió</translation>
    </message>
    <message>
        <source>no-access</source>
        <translation>sin-acceso</translation>
    </message>
    <message>
        <source>keep-block-missing</source>
        <translation>falta-bloque</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>ocupado</translation>
    </message>
</context>
<context>
    <name>launch/metrics_option</name>
    <message>
        <source>Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is an IP address (default 127.0.0.1, loopback only).</source>
        <translation>Servir métricas de Prometheus en http://ADDRESS:PORT/metrics; ADDRESS es una dirección IP (por omisión 127.0.0.1, solo loopback).</translation>
    </message>
    <message>
        <source>--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP address such as 0.0.0.0 or [::1] where one is given, not &apos;%1&apos;</source>
        <translation>--metrics admite [ADDRESS:]PORT: un puerto de 1 a 65535, tras una dirección IP como 0.0.0.0 o [::1] si se da una, no &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>launch/simulate_option</name>
    <message>
        <source>count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for &apos;line&apos;, which runs until stopped with a new controller on each port MS after the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 to 100, default %5), seed=N; race=N (1 and up) for a device list that races as a real one, its timing drawn from N; unit only for a scenario with a fault (not &apos;line&apos;), and none of these for &apos;absent&apos;</source>
        <translation>count=N (1 a %1), unit=K (1 a N), speed=S (1 a %2); para &apos;line&apos;, que corre hasta que se detiene, con un mando nuevo en cada puerto MS después de que se fue el anterior: gap=MS (0 a %3, por omisión %4), faults=P (por ciento, 0 a 100, por omisión %5), seed=N; race=N (1 o más) para una lista de dispositivos con carreras como una real, con tiempos sacados de N; unit solo para un escenario con fallo (no &apos;line&apos;), y ninguna de estas para &apos;absent&apos;</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>Unknown scenario &apos;%1&apos;; known scenarios: %2</source>
        <translation>Escenario desconocido &apos;%1&apos;; escenarios conocidos: %2</translation>
    </message>
    <message>
        <source>an empty option (a comma too many); options are %1</source>
        <translation>una opción vacía (una coma de más); las opciones son %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; options are %2</source>
        <translation>opción desconocida &apos;%1&apos;; las opciones son %2</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3</source>
        <translation>%1 debe ser de %2 a %3</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 se da dos veces</translation>
    </message>
    <message>
        <source>%1 is not an option of &apos;%2&apos;, which takes %3</source>
        <translation>%1 no es una opción de &apos;%2&apos;, que admite %3</translation>
    </message>
    <message>
        <source>unit must be %1 to the count (%2)</source>
        <translation>unit debe ser de %1 a la cantidad (%2)</translation>
    </message>
    <message>
        <source>In scenario &apos;%1&apos;: %2</source>
        <translation>En el escenario &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>launch/trace_option</name>
    <message>
        <source>Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing an older one) and a new FILE starts (1 to %1; default %2).</source>
        <translation>Mantener la traza por debajo de MIB mebibytes: FILE pasa entonces a FILE.1 (reemplazando uno anterior) y empieza un FILE nuevo (1 a %1; por omisión %2).</translation>
    </message>
    <message>
        <source>--trace-limit takes a whole number of MiB from 1 to %1, not &apos;%2&apos;</source>
        <translation>--trace-limit admite un número entero de MiB de 1 a %1, no &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The trace %1 is incomplete: %2. The update goes on without it.</source>
        <translation>La traza %1 está incompleta: %2. La actualización sigue sin ella.</translation>
    </message>
</context>
<context>
    <name>launch/window_options</name>
    <message>
        <source>%1: cannot write the trace to %2: %3
</source>
        <translation>%1: no se puede escribir la traza en %2: %3
</translation>
    </message>
    <message>
        <source>Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.</source>
        <translation>Usar mandos simulados en lugar de dispositivos reales. SCENARIO es NAME[,count=N][,unit=K][,speed=S]: NAME es uno de %1 (por omisión: %2); %3.</translation>
    </message>
    <message>
        <source>Write every exchange with a claimed device to FILE.</source>
        <translation>Escribir en FILE cada intercambio con un dispositivo tomado.</translation>
    </message>
    <message>
        <source>Append each controller&apos;s result to FILE as one JSON line (default: results-DATE.jsonl in the state folder).</source>
        <translation>Añadir a FILE el resultado de cada mando como una línea JSON (por omisión: results-DATE.jsonl en la carpeta de estado).</translation>
    </message>
    <message>
        <source>Unexpected argument: %1 (a scenario is given as --simulate=SCENARIO)</source>
        <translation>Argumento inesperado: %1 (un escenario se da como --simulate=SCENARIO)</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 se da más de una vez</translation>
    </message>
    <message>
        <source>--trace needs a file name</source>
        <translation>--trace necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>--results needs a file name</source>
        <translation>--results necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>--trace-limit needs --trace FILE</source>
        <translation>--trace-limit necesita --trace FILE</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: no se pueden escribir los resultados en %2: %3
</translation>
    </message>
    <message>
        <source>Name the shift&apos;s operator in every record the station writes (New shift changes it).</source>
        <translation>Indica el operador del turno en cada línea que escribe la estación («Nuevo turno» lo cambia).</translation>
    </message>
    <message>
        <source>Name the shift&apos;s lot in every record likewise.</source>
        <translation>Indica igualmente el lote del turno en cada línea.</translation>
    </message>
    <message>
        <source>Name the shift&apos;s work order in every record likewise.</source>
        <translation>Indica igualmente la orden de trabajo del turno en cada línea.</translation>
    </message>
</context>
<context>
    <name>sequence/window_words</name>
    <message>
        <source>reading the keep block</source>
        <translation>se leía el bloque de conservación</translation>
    </message>
    <message>
        <source>erasing</source>
        <translation>se borraba</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>se escribía</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>se verificaba</translation>
    </message>
    <message>
        <source>resetting</source>
        <translation>se reiniciaba</translation>
    </message>
    <message>
        <source>restarting</source>
        <translation>se rearrancaba</translation>
    </message>
    <message>
        <source>reading the memory</source>
        <translation>se leía la memoria</translation>
    </message>
    <message>
        <source>Busy: another program is updating this controller</source>
        <translation>Ocupado: otro programa está actualizando este mando</translation>
    </message>
    <message>
        <source>Busy: %1 (pid %2) is updating this controller</source>
        <translation>Ocupado: %1 (pid %2) está actualizando este mando</translation>
    </message>
    <message>
        <source>Controller did not restart into its loader: re-plug it, then press DOWNLOAD again</source>
        <translation>El mando no se reinició en su cargador: vuelva a conectarlo y pulse DOWNLOAD otra vez</translation>
    </message>
    <message>
        <source>No access to the controller: install the udev rules</source>
        <translation>Sin acceso al mando: instale las reglas de udev</translation>
    </message>
    <message>
        <source>Firmware written, but the keep block was found erased and no journal entry of this controller was found: its serial number and calibration are missing. &apos;quelmar-d115-cli journal&apos; lists the entries; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; writes one back.</source>
        <translation>Firmware escrito, pero el bloque de conservación se encontró borrado y no se halló ninguna entrada del diario de este mando: faltan su número de serie y su calibración. &apos;quelmar-d115-cli journal&apos; lista las entradas; &apos;quelmar-d115-cli update --port PORT --keep-block-from NAME&apos; restaura una.</translation>
    </message>
    <message>
        <source>Update failed while %1</source>
        <translation>La actualización falló mientras %1</translation>
    </message>
    <message>
        <source>, block %1 at 0x%2</source>
        <translation>, bloque %1 en 0x%2</translation>
    </message>
    <message>
        <source>. Its keep block is saved: unplug and re-plug the controller to update it again.</source>
        <translation>. Su bloque de conservación está guardado: desconecte y vuelva a conectar el mando para actualizarlo de nuevo.</translation>
    </message>
    <message>
        <source>. Unplug and re-plug the controller to try again.</source>
        <translation>. Desconecte y vuelva a conectar el mando para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>Firmware image in this program damaged: install the program again</source>
        <translation>Imagen de firmware de este programa dañada: vuelva a instalar el programa</translation>
    </message>
</context>
<context>
    <name>station/failure_panel</name>
    <message>
        <source>Acknowledge the selected open failure, or the oldest (Alt+A); Enter on a tile acknowledges its port&apos;s</source>
        <translation>Confirmar el fallo pendiente seleccionado, o el más antiguo (Alt+C); Intro en un mosaico confirma el de su puerto</translation>
    </message>
    <message>
        <source>&amp;Acknowledge</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Open failures</source>
        <translation>Fallos pendientes</translation>
    </message>
</context>
<context>
    <name>station/log_export</name>
    <message>
        <source>Cannot write %1: %2. Choose a file in a folder you can write to.</source>
        <translation>No se puede escribir %1: %2. Elija un archivo en una carpeta donde pueda escribir.</translation>
    </message>
</context>
<context>
    <name>station/log_table_model</name>
    <message>
        <source>, keep block restored</source>
        <translation>, bloque de conservación restaurado</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>shift ended</source>
        <translation>turno terminado</translation>
    </message>
</context>
<context>
    <name>station/main</name>
    <message>
        <source>Results are not recorded: cannot write %1: %2.</source>
        <translation>Los resultados no se registran: no se puede escribir %1: %2.</translation>
    </message>
    <message>
        <source>Results are recorded in %1</source>
        <translation>Los resultados se registran en %1</translation>
    </message>
    <message>
        <source>The result of port %1 is not in %2: %3. The line goes on.</source>
        <translation>El resultado del puerto %1 no está en %2: %3. La línea sigue.</translation>
    </message>
    <message>
        <source>%1: cannot write the results to %2: %3
</source>
        <translation>%1: no se pueden escribir los resultados en %2: %3
</translation>
    </message>
    <message>
        <source>%1: cannot serve the metrics on %2: %3. Choose another port with --metrics.
</source>
        <translation>%1: no se pueden servir las métricas en %2: %3. Elija otro puerto con --metrics.
</translation>
    </message>
    <message>
        <source>The metrics cannot be served.</source>
        <translation>Las métricas no se pueden servir.</translation>
    </message>
    <message>
        <source>%1: %2 cannot be used: %3
</source>
        <translation>%1: no se puede usar %2: %3
</translation>
    </message>
</context>
<context>
    <name>station/new_shift_dialog</name>
    <message>
        <source>not set</source>
        <translation>sin indicar</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Nuevo turno</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Work order</source>
        <translation>Orden de trabajo</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>&amp;Operador:</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>&amp;Lote:</translation>
    </message>
    <message>
        <source>&amp;Work order:</source>
        <translation>Orden de &amp;trabajo:</translation>
    </message>
    <message>
        <source>&amp;Start new shift</source>
        <translation>&amp;Iniciar turno nuevo</translation>
    </message>
    <message>
        <source>This shift ends: %1

Its summary goes into the log and the results file, and the counts start again. Updates under way go on.</source>
        <translation>Este turno termina: %1

Su resumen va al registro y al archivo de resultados, y los recuentos empiezan de nuevo. Las actualizaciones en curso continúan.</translation>
    </message>
</context>
<context>
    <name>station/port_table_model</name>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Need a hand</source>
        <translation>Requieren atención</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Rendimiento</translation>
    </message>
</context>
<context>
    <name>station/session_end</name>
    <message>
        <source>Stopped at once: the controllers being updated stay in their loaders and will be updated when they are run again.</source>
        <translation>Detenido de inmediato: los mandos en actualización se quedan en sus cargadores y se actualizarán cuando se vuelva a ejecutar.</translation>
    </message>
    <message>
        <source>quelmar-d115-station: the running updates go on to their end, then the station closes. Press Ctrl-C again to stop at once.
</source>
        <translation>quelmar-d115-station: las actualizaciones en curso siguen hasta su fin y luego la estación se cierra. Pulse Ctrl-C otra vez para detenerla de inmediato.
</translation>
    </message>
</context>
<context>
    <name>station/shift_panel</name>
    <message>
        <source>New s&amp;hift…</source>
        <translation>Nuevo t&amp;urno…</translation>
    </message>
    <message>
        <source>New shift</source>
        <translation>Nuevo turno</translation>
    </message>
    <message>
        <source>End this shift, record its summary and start the counts again (Alt+H)</source>
        <translation>Terminar este turno, guardar su resumen y empezar los recuentos de nuevo (Alt+U)</translation>
    </message>
    <message>
        <source>Results by USB port this shift</source>
        <translation>Resultados por puerto USB en este turno</translation>
    </message>
</context>
<context>
    <name>station/shift_words</name>
    <message>
        <source>1 unit</source>
        <translation>1 unidad</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 unidades</translation>
    </message>
    <message>
        <source>ok %1, up to date %2, failed %3, keep block missing %4, did not come back %5, not opened %6, busy %7</source>
        <translation>ok %1, al día %2, fallido %3, falta el bloque de conservación %4, no volvió %5, no abierto %6, ocupado %7</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Operador %1</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>lote %1</translation>
    </message>
    <message>
        <source>work order %1</source>
        <translation>orden de trabajo %1</translation>
    </message>
    <message>
        <source>Shift since %1: %2, yield %3</source>
        <translation>Turno desde %1: %2, rendimiento %3</translation>
    </message>
    <message>
        <source>%1 to %2: %3, yield %4: %5</source>
        <translation>%1 a %2: %3, rendimiento %4: %5</translation>
    </message>
    <message>
        <source>Shift ended: %1, yield %2 (its summary is in the log). A new shift started at %3.</source>
        <translation>Turno terminado: %1, rendimiento %2 (su resumen está en el registro). Un turno nuevo empezó a las %3.</translation>
    </message>
    <message>
        <source>The summary of the shift that ended is not in %1: %2.</source>
        <translation>El resumen del turno terminado no está en %1: %2.</translation>
    </message>
    <message>
        <source>not valid text</source>
        <translation>no es un texto válido</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>más de %1 caracteres</translation>
    </message>
    <message>
        <source>holds a control character (U+%1)</source>
        <translation>contiene un carácter de control (U+%1)</translation>
    </message>
</context>
<context>
    <name>station/station_model</name>
    <message>
        <source>loader</source>
        <translation>cargador</translation>
    </message>
</context>
<context>
    <name>station/station_window</name>
    <message>
        <source>Controllers</source>
        <translation>Mandos</translation>
    </message>
    <message>
        <source>Controllers by USB port</source>
        <translation>Mandos por puerto USB</translation>
    </message>
    <message>
        <source>Firmware %1   checksum %2%3</source>
        <translation>Firmware %1   suma %2%3</translation>
    </message>
    <message>
        <source>   DAMAGED</source>
        <translation>   DAÑADA</translation>
    </message>
    <message>
        <source>SHA-256 %1</source>
        <translation>SHA-256 %1</translation>
    </message>
    <message>
        <source>&amp;Start line</source>
        <translation>&amp;Iniciar línea</translation>
    </message>
    <message>
        <source>Start line</source>
        <translation>Iniciar línea</translation>
    </message>
    <message>
        <source>Update every controller as it is plugged in (Alt+S)</source>
        <translation>Actualizar cada mando en cuanto se conecta (Alt+I)</translation>
    </message>
    <message>
        <source>S&amp;top line</source>
        <translation>&amp;Detener línea</translation>
    </message>
    <message>
        <source>Stop line</source>
        <translation>Detener línea</translation>
    </message>
    <message>
        <source>Take no new controllers; running updates finish (Alt+T)</source>
        <translation>No tomar mandos nuevos; las actualizaciones en curso terminan (Alt+D)</translation>
    </message>
    <message>
        <source>&amp;Update all now</source>
        <translation>&amp;Actualizar todos ya</translation>
    </message>
    <message>
        <source>Update all now</source>
        <translation>Actualizar todos ya</translation>
    </message>
    <message>
        <source>Update the controllers plugged in now (Alt+U)</source>
        <translation>Actualizar los mandos conectados ahora (Alt+A)</translation>
    </message>
    <message>
        <source>Export log</source>
        <translation>Exportar registro</translation>
    </message>
    <message>
        <source>Write the log as CSV or JSON lines (Alt+E)</source>
        <translation>Escribir el registro como CSV o líneas JSON (Alt+E)</translation>
    </message>
    <message>
        <source>Log of results</source>
        <translation>Registro de resultados</translation>
    </message>
    <message>
        <source>Line stopped</source>
        <translation>Línea detenida</translation>
    </message>
    <message>
        <source>Line running: plug controllers in</source>
        <translation>Línea en marcha: conecte mandos</translation>
    </message>
    <message>
        <source>Updating the controllers present</source>
        <translation>Actualizando los mandos conectados</translation>
    </message>
    <message>
        <source>Stopping: no new controllers</source>
        <translation>Deteniendo: sin mandos nuevos</translation>
    </message>
    <message>
        <source> (%1 running)</source>
        <translation> (%1 en curso)</translation>
    </message>
    <message>
        <source>; closes when they end</source>
        <translation>; se cierra cuando terminen</translation>
    </message>
    <message>
        <source>Export the log</source>
        <translation>Exportar el registro</translation>
    </message>
    <message>
        <source>CSV (*.csv);;JSON lines (*.jsonl)</source>
        <translation>CSV (*.csv);;Líneas JSON (*.jsonl)</translation>
    </message>
    <message>
        <source>The latest %1 of %2 results written to %3</source>
        <translation>Los últimos %1 de %2 resultados escritos en %3</translation>
    </message>
    <message>
        <source>%1 results written to %2</source>
        <translation>%1 resultados escritos en %2</translation>
    </message>
    <message>
        <source>%1 running. Running updates are never cut: the window can close once they end (about %2 s).</source>
        <translation>%1 en curso. Las actualizaciones en curso nunca se cortan: la ventana puede cerrarse cuando terminen (unos %2 s).</translation>
    </message>
    <message>
        <source>One update is</source>
        <translation>Una actualización está</translation>
    </message>
    <message>
        <source>%1 updates are</source>
        <translation>%1 actualizaciones están</translation>
    </message>
    <message>
        <source>&amp;Close when done</source>
        <translation>&amp;Cerrar al terminar</translation>
    </message>
    <message>
        <source>&amp;Keep open</source>
        <translation>&amp;Mantener abierta</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportar…</translation>
    </message>
    <message>
        <source>No update is</source>
        <translation>Ninguna actualización está</translation>
    </message>
    <message>
        <source>Only &amp;failures</source>
        <translation>Solo &amp;fallos</translation>
    </message>
    <message>
        <source>Show only failures</source>
        <translation>Mostrar solo los fallos</translation>
    </message>
    <message>
        <source>Show only the results that need a hand in the log (Alt+F)</source>
        <translation>Mostrar en el registro solo los resultados que requieren atención (Alt+F)</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <source>&amp;Keep it</source>
        <translation>&amp;Conservarlo</translation>
    </message>
</context>
<context>
    <name>station/station_words</name>
    <message>
        <source>Keep block restored from the journal</source>
        <translation>Bloque de conservación restaurado desde el diario</translation>
    </message>
    <message>
        <source>Keep block found erased, none of this unit in the journal: written as read</source>
        <translation>Bloque de conservación encontrado borrado, ninguno de esta unidad en el diario: escrito tal como se leyó</translation>
    </message>
    <message>
        <source>Old journal entry set aside as %1</source>
        <translation>Entrada antigua del diario apartada como %1</translation>
    </message>
    <message>
        <source>Its set-aside keep block copy is needless now: retired to %1</source>
        <translation>Su copia apartada del bloque de conservación ya no hace falta: retirada a %1</translation>
    </message>
    <message>
        <source>Already runs firmware %1; left alone</source>
        <translation>Ya tiene el firmware %1; no se toca</translation>
    </message>
    <message>
        <source>Journal folder %1 cannot be written: make it writable, then re-plug</source>
        <translation>No se puede escribir en la carpeta del diario %1: hágala escribible y vuelva a conectar</translation>
    </message>
    <message>
        <source>Journal not written (%1): make its folder writable, then re-plug</source>
        <translation>Diario no escrito (%1): haga escribible su carpeta y vuelva a conectar</translation>
    </message>
    <message>
        <source>, block %1 at %2</source>
        <translation>, bloque %1 en %2</translation>
    </message>
    <message>
        <source> at %1</source>
        <translation> en %1</translation>
    </message>
    <message>
        <source>, or on another PC with its results record (--keep-block-for %1)</source>
        <translation>, o en otro PC con su registro de resultados (--keep-block-for %1)</translation>
    </message>
    <message>
        <source>. Plug it into the same port and run again as the same user%1; its keep block is in %2</source>
        <translation>. Conéctelo al mismo puerto y ejecute de nuevo con el mismo usuario%1; su bloque de conservación está en %2</translation>
    </message>
    <message>
        <source>no journal entry here might hold them</source>
        <translation>ninguna entrada del diario de aquí puede tenerlos</translation>
    </message>
    <message>
        <source>entries that might hold them: %1</source>
        <translation>entradas que pueden tenerlos: %1</translation>
    </message>
    <message>
        <source>Updated, but its keep block was erased and no entry of this unit was found: serial number and calibration missing; %1</source>
        <translation>Actualizado, pero su bloque de conservación estaba borrado y no se halló ninguna entrada de esta unidad: faltan número de serie y calibración; %1</translation>
    </message>
    <message>
        <source>Unplugged before it could be opened</source>
        <translation>Desconectado antes de poder abrirse</translation>
    </message>
    <message>
        <source>Held by another program: close it, then re-plug</source>
        <translation>Lo tiene otro programa: ciérrelo y vuelva a conectar</translation>
    </message>
    <message>
        <source>Held by %1: close it, then re-plug</source>
        <translation>Lo tiene %1: ciérrelo y vuelva a conectar</translation>
    </message>
    <message>
        <source>Another program is updating it; left alone</source>
        <translation>Otro programa lo está actualizando; no se toca</translation>
    </message>
    <message>
        <source>%1 (pid %2) is updating it; left alone</source>
        <translation>%1 (pid %2) lo está actualizando; no se toca</translation>
    </message>
    <message>
        <source>Journal: its folder cannot be read, so the copies set aside there cannot be counted (quelmar-d115-cli journal says why)</source>
        <translation>Diario: su carpeta no se puede leer, así que las copias apartadas ahí no se pueden contar (quelmar-d115-cli journal dice por qué)</translation>
    </message>
    <message>
        <source>Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal lists it)</source>
        <translation>Diario: 1 copia apartada espera a su unidad (quelmar-d115-cli journal la lista)</translation>
    </message>
    <message>
        <source>Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli journal lists them)</source>
        <translation>Diario: %1 copias apartadas esperan a su unidad (quelmar-d115-cli journal las lista)</translation>
    </message>
    <message>
        <source>No controller is plugged in. Plug controllers in and press Update all now, or start the line.</source>
        <translation>No hay ningún mando conectado. Conecte mandos y pulse Actualizar todos ya, o inicie la línea.</translation>
    </message>
    <message>
        <source>the system bus cannot be reached</source>
        <translation>no se puede llegar al bus del sistema</translation>
    </message>
    <message>
        <source>logind refused the lock</source>
        <translation>logind rechazó el bloqueo</translation>
    </message>
    <message>
        <source>Sleep is not held off: %1. Keep the computer awake until the updates end.</source>
        <translation>La suspensión no está retenida: %1. Mantenga el equipo despierto hasta que terminen las actualizaciones.</translation>
    </message>
    <message>
        <source>The firmware image built into this station is damaged (SHA-256 %1, built as %2): no update starts. Install the program again.</source>
        <translation>La imagen de firmware integrada en esta estación está dañada (SHA-256 %1, compilada como %2): no empieza ninguna actualización. Vuelva a instalar el programa.</translation>
    </message>
    <message>
        <source>Cannot be opened, though the udev rules are in place (%1): re-plug it; a session without a local seat needs the group rule (docs/building.md, remote and kiosk sessions)</source>
        <translation>No se puede abrir, aunque las reglas de udev están instaladas (%1): vuelva a conectarlo; una sesión sin puesto (seat) local necesita la regla de grupo (docs/building.md, remote and kiosk sessions)</translation>
    </message>
    <message>
        <source>Cannot be opened: the package&apos;s udev rules are missing; put them back (%1), then re-plug it</source>
        <translation>No se puede abrir: faltan las reglas de udev del paquete; restáurelas (%1) y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>Cannot be opened: the udev rules are not installed; in the source folder run %1, then re-plug it</source>
        <translation>No se puede abrir: las reglas de udev no están instaladas; en la carpeta de fuentes ejecute %1 y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>%1 per hour</source>
        <translation>%1 por hora</translation>
    </message>
    <message>
        <source>- per hour</source>
        <translation>- por hora</translation>
    </message>
    <message>
        <source>Units %1   OK %2   up to date %3   %4</source>
        <translation>Unidades %1   OK %2   al día %3   %4</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>fallido %1</translation>
    </message>
    <message>
        <source>keep block missing %1</source>
        <translation>falta el bloque de conservación %1</translation>
    </message>
    <message>
        <source>did not come back %1</source>
        <translation>no volvió %1</translation>
    </message>
    <message>
        <source>not opened %1</source>
        <translation>no abierto %1</translation>
    </message>
    <message>
        <source>busy %1</source>
        <translation>ocupado %1</translation>
    </message>
    <message>
        <source>Needs a hand: none</source>
        <translation>Requieren atención: ninguno</translation>
    </message>
    <message>
        <source>Needs a hand: %1</source>
        <translation>Requieren atención: %1</translation>
    </message>
    <message>
        <source>OPEN FAILURE: %1 at %2</source>
        <translation>FALLO PENDIENTE: %1 a las %2</translation>
    </message>
    <message>
        <source>%1 OPEN FAILURES, latest: %2 at %3</source>
        <translation>%1 FALLOS PENDIENTES, el último: %2 a las %3</translation>
    </message>
    <message>
        <source>Open failures: none</source>
        <translation>Fallos pendientes: ninguno</translation>
    </message>
    <message>
        <source>Open failures: %1</source>
        <translation>Fallos pendientes: %1</translation>
    </message>
    <message>
        <source>%1   Port %2   %3</source>
        <translation>%1   Puerto %2   %3</translation>
    </message>
    <message>
        <source>failure acknowledged</source>
        <translation>fallo confirmado</translation>
    </message>
    <message>
        <source>%1 failures acknowledged</source>
        <translation>%1 fallos confirmados</translation>
    </message>
    <message>
        <source>no open failure left</source>
        <translation>no queda ningún fallo pendiente</translation>
    </message>
    <message>
        <source>1 open failure left</source>
        <translation>queda 1 fallo pendiente</translation>
    </message>
    <message>
        <source>%1 open failures left</source>
        <translation>quedan %1 fallos pendientes</translation>
    </message>
    <message>
        <source>Port %1: %2; %3.</source>
        <translation>Puerto %1: %2; %3.</translation>
    </message>
    <message>
        <source>%1 is there already, perhaps an earlier export. Replace it?</source>
        <translation>%1 ya existe, quizá de una exportación anterior. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>Nothing exported: %1 is kept as it was</source>
        <translation>No se exportó nada: %1 se conserva como estaba</translation>
    </message>
    <message>
        <source>Nothing was erased, but this station cannot keep its data: leave it in port %1 and call a technician</source>
        <translation>No se borró nada, pero esta estación no puede guardar sus datos: déjelo en el puerto %1 y llame a un técnico</translation>
    </message>
    <message>
        <source>It came back with firmware %1: take it to rework</source>
        <translation>Volvió con el firmware %1: llévelo a retrabajo</translation>
    </message>
    <message>
        <source>Put it back into port %1 to update it again; if it fails again, take it to rework</source>
        <translation>Vuelva a conectarlo al puerto %1 para actualizarlo otra vez; si vuelve a fallar, llévelo a retrabajo</translation>
    </message>
    <message>
        <source>It was pulled out during the update: put it back into port %1</source>
        <translation>Se desconectó durante la actualización: vuelva a conectarlo al puerto %1</translation>
    </message>
    <message>
        <source>Unplug it and put it back into port %1; if it fails again, take it to rework</source>
        <translation>Desconéctelo y vuelva a conectarlo al puerto %1; si vuelve a fallar, llévelo a retrabajo</translation>
    </message>
    <message>
        <source>Pulled out before it could be opened: put it back into port %1</source>
        <translation>Desconectado antes de poder abrirse: vuelva a conectarlo al puerto %1</translation>
    </message>
    <message>
        <source>Cannot be opened: unplug it and put it back into port %1; if it stays so, call a technician</source>
        <translation>No se puede abrir: desconéctelo y vuelva a conectarlo al puerto %1; si sigue así, llame a un técnico</translation>
    </message>
    <message>
        <source>Cannot be opened: this computer lacks the udev rules; call a technician</source>
        <translation>No se puede abrir: a este equipo le faltan las reglas de udev; llame a un técnico</translation>
    </message>
    <message>
        <source>Updated, but its serial number and calibration are missing: take it to rework</source>
        <translation>Actualizado, pero le faltan el número de serie y la calibración: llévelo a retrabajo</translation>
    </message>
    <message>
        <source>Updated, but it did not come back: unplug it and put it back into port %1</source>
        <translation>Actualizado, pero no volvió: desconéctelo y vuelva a conectarlo al puerto %1</translation>
    </message>
</context>
<context>
    <name>station/tile_look</name>
    <message>
        <source>KEEP BLOCK RESTORED</source>
        <translation>BLOQUE RESTAURADO</translation>
    </message>
    <message>
        <source>Updated; its own data came from the journal</source>
        <translation>Actualizado; sus propios datos vinieron del diario</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Updated and verified in %1 s</source>
        <translation>Actualizado y verificado en %1 s</translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <translation>AL DÍA</translation>
    </message>
    <message>
        <source>Already runs this firmware; left alone</source>
        <translation>Ya tiene este firmware; no se toca</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FALLÓ</translation>
    </message>
    <message>
        <source>DID NOT COME BACK</source>
        <translation>NO VOLVIÓ</translation>
    </message>
    <message>
        <source>NO ACCESS</source>
        <translation>SIN ACCESO</translation>
    </message>
    <message>
        <source>KEEP BLOCK MISSING</source>
        <translation>FALTA EL BLOQUE</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>OCUPADO</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>quedan %1 s</translation>
    </message>
    <message>
        <source>PLUGGED IN</source>
        <translation>CONECTADO</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>ACTUALIZANDO</translation>
    </message>
    <message>
        <source>Port %1, %2</source>
        <translation>Puerto %1, %2</translation>
    </message>
    <message>
        <source>UNPLUGGED</source>
        <translation>DESCONECTADO</translation>
    </message>
    <message>
        <source>waiting for Start</source>
        <translation>esperando a Iniciar</translation>
    </message>
</context>
<context>
    <name>station/tile_widget</name>
    <message>
        <source>loader</source>
        <translation>cargador</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Percent done</source>
        <translation>Porcentaje hecho</translation>
    </message>
    <message>
        <source>Progress of port %1</source>
        <translation>Progreso del puerto %1</translation>
    </message>
    <message>
        <source>Click, or press Enter on the tile, to acknowledge</source>
        <translation>Haga clic o pulse Intro en el mosaico para confirmar</translation>
    </message>
</context>
<context>
    <name>windowstart/program</name>
    <message>
        <source>Production-line window of the QUELMAR D115 firmware updater: every controller plugged in is updated, one tile per USB port. While updates run, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for them.</source>
        <translation>Ventana de línea de producción del actualizador de firmware QUELMAR D115: cada mando conectado se actualiza, un mosaico por puerto USB. Mientras corren actualizaciones, la suspensión y el apagado quedan retenidos (un bloqueo inhibidor de logind); un cierre de sesión las espera.</translation>
    </message>
    <message>
        <source>QUELMAR D115 station</source>
        <translation>Estación QUELMAR D115</translation>
    </message>
</context>
</TS>
