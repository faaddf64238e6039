#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Helpers the fuzz targets share.
namespace Fuzz {

// The input as bytes (no copy of the fuzzer's buffer outlives the call).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of this process for files the readers take by path (made once).
QString scratchFolder();

// Writes data to scratchFolder()/name and gives the path.
QString putFile(const QString &name, const QByteArray &data);

} // namespace Fuzz
