#include "atomicsave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int CREATE_ATTEMPTS = 100;         // temporary names tried before giving up
constexpr std::size_t WRITE_CHUNK = 1 << 20; // bytes handed to one write call

QString Reason(int error)
{
    // A call that failed without saying why still failed.
    return qt_error_string(error != 0 ? error : EIO);
}

// A name for the temporary file beside `target`: hidden, and unlikely to be taken.
QString TemporaryName(const QFileInfo &target)
{
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix +=
            QLatin1Char(LETTERS[QRandomGenerator::global()->bounded(int(sizeof LETTERS) - 1)]);
    return target.dir().filePath(QStringLiteral(".%1.%2.part").arg(target.fileName(), suffix));
}

// Makes sure the rename is on the disk too; some file systems cannot sync a folder,
// and the content is safe by then, so a failure here changes nothing.
void SyncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all of `data`; a short count is tried again with the rest, and the first
// call that takes nothing ends it. Returns 0 or the reason's errno.
int WriteAll(const TFileCalls &calls, std::FILE *file, const QByteArray &data)
{
    const char *next = data.constData();
    std::size_t left = std::size_t(data.size());
    while (left > 0) {
        const std::size_t size = std::min(left, WRITE_CHUNK);
        errno = 0;
        const std::size_t written = calls.Write(next, size, file);
        if (written == 0 || written > size)
            return errno != 0 ? errno : EIO;
        next += written;
        left -= written;
    }
    return 0;
}

} // namespace

TFileCalls TFileCalls::System()
{
    TFileCalls calls;
    calls.Create = [](const QByteArray &path, int mode) -> std::FILE * {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              mode < 0 ? 0666 : mode & 07777);
        if (fd < 0)
            return nullptr;
        // The umask may have taken bits away from an older file's permissions; the
        // file is still ours alone, so a refusal only leaves the narrower bits.
        if (mode >= 0)
            ::fchmod(fd, mode & 07777);
        std::FILE *file = ::fdopen(fd, "wb");
        if (!file) {
            const int error = errno;
            ::close(fd);
            errno = error;
        }
        return file;
    };
    calls.Write = [](const char *data, std::size_t size, std::FILE *file) {
        return std::fwrite(data, 1, size, file);
    };
    calls.Flush = [](std::FILE *file) { return std::fflush(file); };
    calls.Sync = [](std::FILE *file) { return ::fsync(::fileno(file)); };
    calls.Close = [](std::FILE *file) { return std::fclose(file); };
    calls.Rename = [](const QByteArray &from, const QByteArray &to) {
        return ::rename(from.constData(), to.constData());
    };
    calls.Remove = [](const QByteArray &path) { return ::unlink(path.constData()); };
    return calls;
}

QString SaveAtomically(const QString &path, const QByteArray &data, const TFileCalls &calls)
{
    QFileInfo target(path);
    // Through a link, the file it points to is replaced, not the link.
    if (target.isSymLink() && !target.canonicalFilePath().isEmpty())
        target = QFileInfo(target.canonicalFilePath());
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    int mode = -1;
    struct stat older = {};
    if (::stat(targetName.constData(), &older) == 0) {
        if (S_ISDIR(older.st_mode))
            return Reason(EISDIR);
        mode = int(older.st_mode & 07777);
    }

    QByteArray temporaryName;
    std::FILE *file = nullptr;
    for (int attempt = 0; !file && attempt < CREATE_ATTEMPTS; ++attempt) {
        temporaryName = QFile::encodeName(TemporaryName(target));
        errno = 0;
        file = calls.Create(temporaryName, mode);
        if (!file && errno != EEXIST)
            return Reason(errno);
    }
    if (!file)
        return Reason(EEXIST);

    // Each step runs only when the ones before it succeeded; the first failure's
    // reason is the one reported.
    int error = WriteAll(calls, file, data);
    if (error == 0) {
        errno = 0;
        if (calls.Flush(file) != 0)
            error = errno != 0 ? errno : EIO;
    }
    if (error == 0 && std::ferror(file))
        error = EIO;
    if (error == 0) {
        errno = 0;
        if (calls.Sync(file) != 0)
            error = errno != 0 ? errno : EIO;
    }
    // Closed in any case; a close that fails may be the first word of a lost write.
    errno = 0;
    if (calls.Close(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0) {
        errno = 0;
        if (calls.Rename(temporaryName, targetName) != 0)
            error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        calls.Remove(temporaryName);
        return Reason(error);
    }
    SyncFolder(target.absolutePath());
    return {};
}
