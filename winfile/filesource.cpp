// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filesource.h"

#include <QFileInfo>
#include <algorithm>

namespace plat::res {

FileSource::FileSource(const QString& path) : m_file(path)
{
    // A directory or a device is not a file that can hold resources.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;
    m_open = m_file.open(QIODevice::ReadOnly);
    if (m_open)
        m_size = std::uint64_t(std::max<qint64>(0, m_file.size()));
}

bool FileSource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    if (!m_open || offset > m_size || count > m_size - offset)
        return false;
    if (count == 0)
        return true;
    if (!m_file.seek(qint64(offset)))
        return false;
    return m_file.read(static_cast<char*>(dst), qint64(count)) == qint64(count);
}

} // namespace plat::res
