/*
 * Inserts the prefix at the start of each line written and passes the text straight to stderr,
 * flushing every write.
 */
#include "cli/NamedStderr.h"

#include <cstdio>

NamedStderr::NamedStderr(QByteArray prefix)
    : m_prefix(std::move(prefix))
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 NamedStderr::writeData(const char *data, qint64 size)
{
    QByteArray text;
    text.reserve(size + m_prefix.size());
    for (qint64 i = 0; i < size; ++i) {
        if (m_atLineStart)
            text += m_prefix;
        text += data[i];
        // The flag persists across calls, so a line split over two writes gets only one prefix.
        m_atLineStart = data[i] == '\n';
    }
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
    return size;
}
