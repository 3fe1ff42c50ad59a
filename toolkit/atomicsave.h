#pragma once
// Saving a whole file so that it either arrives complete, checked to the last byte,
// or the file that was there before stays as it was. The bytes go to a new file
// beside the target; every write's count, the flush, the sync to the disk and the
// close are checked, and only then is the new file renamed onto the target.
// QSaveFile is not used: with Qt 6.4 it renames a file cut short by a full disk and
// reports success (a partial write returns a short count without an error, and
// commit() ignores a failed flush).

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <functional>

// The system calls the save makes, one per step, so that a test can make any of them
// fail. Each reports failure as the C library does, with the reason in errno.
struct TFileCalls
{
    // Creates `path`, which must not exist yet, for writing: with the permission bits
    // `mode`, or with 0666 less the umask where `mode` is -1. Null on failure.
    std::function<std::FILE *(const QByteArray &path, int mode)> Create;
    // Writes up to `size` bytes; returns how many it took (fewer only on an error).
    std::function<std::size_t(const char *data, std::size_t size, std::FILE *file)> Write;
    std::function<int(std::FILE *file)> Flush; // 0, or EOF on failure
    std::function<int(std::FILE *file)> Sync;  // to the disk; 0, or -1 on failure
    // Closes and frees `file` even when it fails; 0, or EOF on failure.
    std::function<int(std::FILE *file)> Close;
    // Replaces `to` with `from` in one step; 0, or -1 on failure.
    std::function<int(const QByteArray &from, const QByteArray &to)> Rename;
    std::function<int(const QByteArray &path)> Remove; // 0, or -1 on failure

    // The calls of the C library and the operating system.
    static TFileCalls System();
};

// Writes `data` as the whole content of `path`, through a temporary file in the same
// folder that replaces the target only once every byte of it has been written, flushed
// and synced. A target that is a symbolic link is replaced where the link points, and
// a target that exists keeps its permission bits. Returns the reason of a failure, as
// the system words it ("No space left on device"), or an empty string on success.
// After a failure the target is as it was and no temporary file is left.
QString SaveAtomically(const QString &path, const QByteArray &data,
                       const TFileCalls &calls = TFileCalls::System());
