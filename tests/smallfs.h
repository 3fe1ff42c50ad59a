#pragma once
// A small file system that a test program may fill up on purpose: a tmpfs mounted in
// a mount namespace of the program's own, so that nobody else sees it and it goes
// with the program. Mounting needs the superuser (the tests run so in CI); where it
// is refused, the tests that need it skip and say why.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class TSmallFilesystem
{
public:
    // Mounts it. Call first thing in main(): a mount namespace belongs to the thread
    // that makes it and to the threads it starts later, so none may run yet.
    explicit TSmallFilesystem(qint64 bytes)
    {
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/grd-smallfs-XXXXXX";
        if (geteuid() != 0) {
            FWhyNot = QStringLiteral("mounting a small file system needs the superuser");
            return;
        }
        if (!mkdtemp(folder.data()))
            FWhyNot = Failed("mkdtemp");
        else if (unshare(CLONE_NEWNS) != 0)
            FWhyNot = Failed("unshare(CLONE_NEWNS)");
        else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            FWhyNot = Failed("making the mounts private");
        else if (mount(
                     "tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                     QByteArray("size=" + QByteArray::number(bytes) + ",mode=0777").constData()) !=
                 0)
            FWhyNot = Failed("mount -t tmpfs");
        else
            FPath = QString::fromLocal8Bit(folder);
        if (FPath.isEmpty() && !folder.endsWith("XXXXXX"))
            rmdir(folder.constData());
    }
    ~TSmallFilesystem()
    {
        if (FPath.isEmpty())
            return;
        const QByteArray folder = FPath.toLocal8Bit();
        umount2(folder.constData(), MNT_DETACH);
        rmdir(folder.constData());
    }
    TSmallFilesystem(const TSmallFilesystem &) = delete;
    TSmallFilesystem &operator=(const TSmallFilesystem &) = delete;

    // The mount point; empty when there is none.
    QString Path() const { return FPath; }
    // Why there is none.
    QString WhyNot() const { return FWhyNot; }

    // Empties it, then fills it with a file of filler so that `free` bytes stay free
    // (rounded down to whole pages). Returns false when that does not come out.
    bool LeaveFree(qint64 free) const
    {
        const QDir dir(FPath);
        for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot)) {
            const bool removed = entry.isDir() && !entry.isSymLink()
                                     ? QDir(entry.filePath()).removeRecursively()
                                     : QFile::remove(entry.filePath());
            if (!removed)
                return false;
        }
        const qint64 fill = Available() - free;
        if (fill > 0) {
            QFile filler(dir.filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly))
                return false;
            const QByteArray page(4096, '\0');
            for (qint64 written = 0; written < fill; written += page.size())
                if (filler.write(page) != page.size())
                    return false;
            if (!filler.flush())
                return false;
        }
        const qint64 available = Available();
        return available <= free && available > free - 8192;
    }

    qint64 Available() const
    {
        struct statvfs stats = {};
        if (statvfs(FPath.toLocal8Bit().constData(), &stats) != 0)
            return -1;
        return qint64(stats.f_bavail) * qint64(stats.f_frsize);
    }

private:
    static QString Failed(const char *what)
    {
        return QStringLiteral("%1 failed (%2), so the small file system is missing")
            .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    }

    QString FPath;
    QString FWhyNot;
};
