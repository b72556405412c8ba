#include "sequence/service_files.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::sequence {

QString dumpFilePath() {
    return QStringLiteral("11.bin");
}

QString vidFilePath() {
    return qEnvironmentVariable("Temp") + QStringLiteral("/V31419.tmp");
}

int openOwnRegularFile(const QString& name, bool& unopenable) {
    unopenable = false;
    // Non-blocking: a FIFO without a reader fails at once instead of hanging.
    const int fd =
        ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        unopenable = errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace quelmar::sequence
