// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A file on disk as the readers' byte source, through Qt's file access; a missing file,
// a directory or a device gives a source that is not open.
#include "resourcefile.h"

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace plat::res {

class FileSource final : public ByteSource {
public:
    explicit FileSource(const QString& path);
    bool IsOpen() const { return m_open; }
    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, void* dst, std::size_t count) override;

private:
    QFile m_file;
    std::uint64_t m_size = 0;
    bool m_open = false;
};

} // namespace plat::res
