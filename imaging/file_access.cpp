#include "file_access.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moon {
namespace {

constexpr char16_t escapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there
// starts none (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
int sequenceLength(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

}  // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = sequenceLength(bytes, at);
        if (length == 0) {
            name += QChar(escapeBase + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            name += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return name;
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        const bool paired = at + 1 < name.size() && QChar::isHighSurrogate(unit) && name[at + 1].isLowSurrogate();
        if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            bytes += static_cast<char>(unit - escapeBase);
        } else {
            bytes += name.mid(at, paired ? 2 : 1).toUtf8();
            at += paired;
        }
    }
    return bytes;
}

QByteArray fileIdentity(const QString& name)
{
    const QByteArray bytes = fileNameBytes(name);
    struct stat status {};
    if (stat(bytes.constData(), &status) == 0)
        return QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino));
    // The nearest folder on the way that exists, resolved, and the missing
    // rest after it, which no link can be part of.
    QByteArray folder = bytes;
    QByteArray rest;
    char resolved[PATH_MAX];
    do {
        if (folder == "." || folder == "/")
            return {};
        const qsizetype slash = folder.lastIndexOf('/');
        rest = '/' + folder.mid(slash + 1) + rest;
        folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : folder.left(slash);
    } while (!realpath(folder.constData(), resolved) && errno == ENOENT);
    if (!realpath(folder.constData(), resolved))
        return {};
    return fileNameBytes(QDir::cleanPath(fileNameFromBytes(QByteArray(resolved) + rest)));
}

FileError fileErrorOf(int error, const QString& name, FileFailure otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {FileFailure::notFound, name};
    case ELOOP:
        return {FileFailure::linkLoop, name};
    case ENAMETOOLONG:
        return {FileFailure::nameTooLong, name};
    case EACCES:
    case EPERM:
    case EROFS:
        return {FileFailure::noPermission, name};
    case EISDIR:
        return {FileFailure::isFolder, name};
    case ENOSPC:
    case EDQUOT:
        return {FileFailure::diskFull, name};
    case EFBIG:
        return {FileFailure::fileSizeLimit, name};
    case ENOMEM:
        return {FileFailure::outOfMemory, name};
    default:
        return {otherwise, name, QString::fromLocal8Bit(std::strerror(error))};
    }
}

std::optional<FileError> writeErrorOf(int error, const QString& name)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG || error == ENOMEM)
        return fileErrorOf(error, name, FileFailure::cannotWrite);
    return std::nullopt;
}

bool shortOfAddressSpace()
{
    constexpr std::size_t room = std::size_t(256) << 20;
    void* reserved = mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return true;
    munmap(reserved, room);
    return false;
}

bool memoryIsLimited()
{
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY)
            return true;
    }
    return false;
}

bool fileExists(const QString& name)
{
    struct stat status {};
    return stat(fileNameBytes(name).constData(), &status) == 0;
}

bool isWriteProtected(const QString& name)
{
    const QByteArray bytes = fileNameBytes(name);
    struct stat status {};
    if (stat(bytes.constData(), &status) != 0)
        return false;
    if ((status.st_mode & 0222) == 0)
        return true;
    return faccessat(AT_FDCWD, bytes.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

QByteArray descriptorFileName(int descriptor)
{
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

ReadableFile openForReading(const QString& name)
{
    if (name.isEmpty())
        return {-1, 0, FileError{FileFailure::noName, name}};
    const int descriptor = open(fileNameBytes(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {-1, 0, fileErrorOf(errno, name, FileFailure::cannotOpen)};
    struct stat status {};
    const bool known = fstat(descriptor, &status) == 0;
    const int error = errno;
    if (!known || !S_ISREG(status.st_mode)) {
        close(descriptor);
        if (!known)
            return {-1, 0, fileErrorOf(error, name, FileFailure::cannotOpen)};
        return {-1, 0, FileError{S_ISDIR(status.st_mode) ? FileFailure::isFolder : FileFailure::notRegularFile, name}};
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return {descriptor, static_cast<qint64>(status.st_size), std::nullopt};
}

}  // namespace moon
